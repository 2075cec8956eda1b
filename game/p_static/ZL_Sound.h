#pragma once
#include <memory>

namespace qp {
class SoundChannel;
}

// The volume setting a playback runs with.
struct ZL_SoundTransform {
    explicit ZL_SoundTransform(double volume = 1) : volume(volume) {}
    double volume;
};

// Background music that rotates through four tracks with a fade between
// them, the one-shot effects, and the player's two volume levels.
class ZL_Sound {
public:
    inline static double musicLevel = 0.5;
    inline static double sfxLevel = 0.7;
    inline static std::shared_ptr<qp::SoundChannel> musicChannel;
    inline static std::shared_ptr<ZL_SoundTransform> musicTransform;
    inline static std::shared_ptr<ZL_SoundTransform> sfxTransform = std::make_shared<ZL_SoundTransform>(0.7);
    inline static int musicChoice = 0;

    static void playBackgroundMusic();
    static void update(int elapsedTime);

    static void playClickSfx();
    static void playDigSfx();
    static void playBuildSfx();
    static void playExplosionSfx();
    static void playPopupSfx();
    static void playCoinSfx();
    static void playBuySfx();
    static void playDeniedSfx();
    static void playEnchanceMoveSfx();
    static void playEnchanceMove2Sfx();
    static void playEnchanceCompleteSfx();
    static void playCringSfx();

    static void saveSfxVolume();
    static void loadSfxVolume();

    // Applies musicTransform's volume to the playing music, when both exist.
    static void applyMusicTransform();
};

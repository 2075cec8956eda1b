#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace qp {
class SoundChannel;
class SoundSystem;
}  // namespace qp

// The volume setting a playback runs with.
struct ZL_SoundTransform {
    explicit ZL_SoundTransform(double volume = 1) : volume(volume) {}
    double volume;
};

// Background music that rotates through four tracks with a fade between
// them, the one-shot effects, and the player's two volume levels.
//
// Everything plays through qp::SoundSystem::current(), looked up at each
// call; with no system installed every operation does nothing. The sounds
// are loaded by name at program start (the tracks as SoundKind::Music).
class ZL_Sound {
public:
    // Track indices 0 to 3 play these assets.
    static constexpr int TRACK_COUNT = 4;
    static constexpr const char* TRACK_NAMES[TRACK_COUNT] = {"Music1", "Music2", "Music3", "Music4"};
    // How long the opening of a track takes to fade out before the next one.
    static constexpr int32_t FADE_LENGTH = 3000;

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

    // True from the end of a track's second play until the next track starts.
    static bool isFading() { return m_fading; }

    // Back to the state at program start: the music stopped and forgotten,
    // both levels and the effects setting at their defaults, no fade, nothing
    // remembered by saveSfxVolume. For tests, which share the statics.
    static void reset();

private:
    // Plays the current track twice in a row and listens for its end.
    static void playTrackTwice(qp::SoundSystem& system);
    static void onTrackPlayedTwice(qp::SoundChannel* channel);
    static void playEffect(const std::string& name);

    inline static bool m_fading = false;
    inline static int32_t m_fadeElapsed = 0;
    inline static double m_fadeStartVolume = 0;
    inline static double m_fadeStep = 0;
    inline static double m_savedSfxLevel = 0;
};

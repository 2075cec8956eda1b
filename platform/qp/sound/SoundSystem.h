#pragma once
#include <memory>
#include <string>

#include "qp/sound/SoundChannel.h"

namespace qp {

// Effects play on a shared pool of channels; music has channels of its own,
// so a burst of effects can never leave the music without one.
enum class SoundKind { Effect, Music };

// The playback service: sounds are loaded once under a name, then played by
// name with a volume and a repeat count. Every playback is held in memory and
// mixed as a whole, so a playback repeated n times lasts exactly n times the
// sound's length and raises its completion notice once, after the last
// repeat. Completion notices arrive on the game thread, between frames, in
// the order the playbacks ended.
//
// Implementations: SdlMixerSoundSystem (the real output, silent timing when
// there is no device) and VirtualSoundSystem (no output; time moves only by
// update(), for tests and scripted runs).
class SoundSystem {
public:
    // Channels available at once for each kind of sound.
    static constexpr int EFFECT_CHANNELS = 64;
    static constexpr int MUSIC_CHANNELS = 2;

    SoundSystem() = default;
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;
    virtual ~SoundSystem() = default;

    // Reads a WAV file into memory under the name; a name loaded again is
    // replaced, and its running playbacks are stopped (without notices).
    // False with a message when the file cannot be read.
    virtual bool loadSound(const std::string& name, const std::string& path, std::string* error,
                           SoundKind kind = SoundKind::Effect) = 0;
    virtual bool hasSound(const std::string& name) const = 0;
    // Length of one play in milliseconds; -1 for a name not loaded.
    virtual double soundLength(const std::string& name) const = 0;

    // Starts the sound from its beginning, `loops` times in a row (values
    // below 1 play it once). Null when it could not start: the name is not
    // loaded, or every channel of its kind is busy.
    virtual std::shared_ptr<SoundChannel> play(const std::string& name, double volume, int loops) = 0;

    // Stops every playback, without notices.
    virtual void stopAll() = 0;
    // Holds every playback that is running now where it is; playbacks
    // started while paused play normally.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    // Playbacks that have not ended.
    virtual int activeCount() const = 0;

    // Called once per frame on the game thread with the frame's milliseconds:
    // the virtual mixer moves its time by it, the real one delivers the
    // notices that came in since the last call.
    virtual void update(double elapsedMs) = 0;

    // The process-wide system, or null when none is installed. See also
    // installSoundSystem() (SoundSetup.h), which routes other platform
    // parts to it as well.
    static SoundSystem* current();
    static void install(std::shared_ptr<SoundSystem> system);
};

}  // namespace qp

#pragma once
#include <functional>
#include <string>

namespace qp {

// One playback of a sound, from SoundSystem::play(). The sound system keeps
// a playback alive while it plays, so whoever started it may drop the
// pointer ("fire and forget"); holding it is only needed to change, stop or
// listen to it. All calls belong to the game thread.
class SoundChannel {
public:
    SoundChannel() = default;
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;
    virtual ~SoundChannel() = default;

    virtual const std::string& soundName() const = 0;

    // 0 (silent) to 1 (as recorded); values outside are clamped. Takes
    // effect at once while the playback runs.
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;

    // Ends the playback now. An explicit stop never raises the completion
    // notice, not even when the sound had already reached its end and the
    // notice was still on its way. Stopping twice, or after the end, does
    // nothing.
    virtual void stop() = 0;

    // True from the start until the playback is stopped or its completion
    // has been delivered.
    virtual bool isPlaying() const = 0;

    // Milliseconds into the repeat being played. After the end: where it
    // ended (the sound's length after a completion).
    virtual double position() const = 0;

    // Called once on the game thread when every repeat has played to its
    // end. Replaces an earlier listener; an empty function removes it. The
    // listener is released once it has run or the playback was stopped, so
    // it may hold the channel without making a cycle.
    virtual void onComplete(std::function<void()> listener) = 0;
};

}  // namespace qp

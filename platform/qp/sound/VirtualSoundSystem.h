#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "qp/sound/SoundLogEntry.h"
#include "qp/sound/SoundSystem.h"

namespace qp {

// A mixer with no output whose time moves only by update(): each playback
// ends after exactly its sound's length times its repeats of mixer time,
// however the updates cut that time up. Sounds need only their WAV header,
// so a test can run minutes of music in microseconds, and a scripted run
// driven by a manual clock hears the same thing at the same moments every
// time.
//
// Within one update, playbacks end in time order and each notice runs at the
// moment its playback ended: a playback started from a notice starts there
// and is advanced by the rest of the update. Playbacks that end at the same
// moment are notified in the order they started.
//
// Channel limits are those of the real mixer, so a burst that the device
// could not play is refused here as well.
class VirtualSoundSystem final : public SoundSystem {
public:
    VirtualSoundSystem();
    ~VirtualSoundSystem() override;

    bool loadSound(const std::string& name, const std::string& path, std::string* error,
                   SoundKind kind = SoundKind::Effect) override;
    // A sound known only by its length, with no file behind it.
    void defineSound(const std::string& name, double lengthMs, SoundKind kind = SoundKind::Effect);
    bool hasSound(const std::string& name) const override;
    double soundLength(const std::string& name) const override;

    std::shared_ptr<SoundChannel> play(const std::string& name, double volume, int loops) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;
    int activeCount() const override;
    void update(double elapsedMs) override;

    // The mixer's time: the sum of every update.
    double nowMs() const;

    // What played, oldest first. Only the latest logLimit() entries are kept
    // so that a long scripted run does not grow without end.
    const std::deque<SoundLogEntry>& log() const;
    void clearLog();
    std::size_t logLimit() const;
    void setLogLimit(std::size_t entries);

private:
    class Channel;
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace qp

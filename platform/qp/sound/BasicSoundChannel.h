#pragma once
#include <functional>
#include <string>

#include "qp/sound/SoundChannel.h"

namespace qp {

// The bookkeeping every mixer's playback shares: what it plays, its volume,
// whether it is still running, and its one completion listener. A mixer
// adds how the volume reaches its output, how a stop reaches it, and where
// the playback is.
class BasicSoundChannel : public SoundChannel {
public:
    enum class Status { Playing, Completed, Stopped };

    // Volumes outside 0..1 (NaN included) are brought into it.
    static double clampVolume(double volume);

    BasicSoundChannel(std::string name, double lengthMs, int loops, double volume);

    const std::string& soundName() const override { return m_name; }
    double volume() const override { return m_volume; }
    void setVolume(double volume) override;
    bool isPlaying() const override { return m_status == Status::Playing; }
    void onComplete(std::function<void()> listener) override;

    Status status() const { return m_status; }
    double lengthMs() const { return m_lengthMs; }
    int loops() const { return m_loops; }
    double totalMs() const { return m_lengthMs * m_loops; }

    // Playing -> Stopped, dropping the listener unheard. False when it had
    // already ended.
    bool markStopped();
    // Playing -> Completed, then runs the listener (released first, so the
    // listener may drop the last hold on this channel). Nothing for a
    // playback that has ended.
    void complete();

protected:
    // The stored volume changed while playing; pass it on to the output.
    virtual void applyVolume() {}

private:
    const std::string m_name;
    const double m_lengthMs;
    const int m_loops;
    double m_volume;
    Status m_status = Status::Playing;
    std::function<void()> m_listener;
};

}  // namespace qp

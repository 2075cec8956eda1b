#pragma once
#include <memory>
#include <string>

#include "qp/sound/SoundSystem.h"

namespace qp {

class VirtualSoundSystem;

// Sound through SDL_mixer. Every sound, music included, is decoded into
// memory and played on a mixer channel: the mixer's own repeat count then
// gives back-to-back repeats with no gap, and its channel-finished notice
// comes once after the last one. Music plays on reserved channels, effects
// on the rest.
//
// The mixer reports a finished channel on the audio thread; the report is
// queued and turned into the playback's completion notice on the game thread
// (by drainMainThreadQueue(), which the runtime runs before each event poll,
// or by update(), whichever comes first). Reports are matched to playbacks
// per channel in the order the playbacks started there, so a channel that
// is reused before the report arrives still notifies the right playback;
// a playback stopped explicitly is marked stopped before the mixer is told,
// and its report is dropped.
//
// With no audio device (none present, or the device cannot be opened) the
// system plays silently on the virtual mixer's timing, moved by update():
// every call still succeeds and completion notices still arrive, in order.
// Only one instance drives the device at a time; another one made while it
// is open plays silently.
class SdlMixerSoundSystem final : public SoundSystem {
public:
    SdlMixerSoundSystem();
    ~SdlMixerSoundSystem() override;

    bool hasDevice() const;
    // The device's rate in Hz; 0 without a device.
    int deviceRate() const;

    bool loadSound(const std::string& name, const std::string& path, std::string* error,
                   SoundKind kind = SoundKind::Effect) override;
    bool hasSound(const std::string& name) const override;
    double soundLength(const std::string& name) const override;

    std::shared_ptr<SoundChannel> play(const std::string& name, double volume, int loops) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;
    int activeCount() const override;
    void update(double elapsedMs) override;

    // Turns the finished-channel reports received so far into notices. Game
    // thread only; the main-thread queue calls it.
    void deliverCompletions();

private:
    class Channel;
    struct Device;
    std::shared_ptr<Device> m_device;           // null when silent
    std::unique_ptr<VirtualSoundSystem> m_silent;  // set when silent
};

}  // namespace qp

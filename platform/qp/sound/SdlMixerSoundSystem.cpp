#include "qp/sound/SdlMixerSoundSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "qp/core/Log.h"
#include "qp/core/MainThreadQueue.h"
#include "qp/sound/BasicSoundChannel.h"
#include "qp/sound/VirtualSoundSystem.h"

namespace qp {

namespace {

constexpr int TOTAL_CHANNELS = SoundSystem::MUSIC_CHANNELS + SoundSystem::EFFECT_CHANNELS;

int mixerVolume(double v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

struct MixerSound {
    Mix_Chunk* chunk = nullptr;
    double lengthMs = 0;
    SoundKind kind = SoundKind::Effect;
};

// Channels the audio thread reported finished, oldest first. Written by the
// audio thread (and by the game thread when it halts a channel), read by
// the game thread.
std::mutex g_finishedMutex;
std::vector<int> g_finished;

// The instance that owns the device. Game thread only.
SdlMixerSoundSystem* g_owner = nullptr;

void SDLCALL onChannelFinished(int channel) {
    {
        std::lock_guard<std::mutex> lock(g_finishedMutex);
        g_finished.push_back(channel);
    }
    // The task finds the owner when it runs, so a system closed in between
    // is never touched.
    postToMainThread([] {
        if (g_owner) g_owner->deliverCompletions();
    });
}

std::vector<int> takeFinished() {
    std::vector<int> out;
    std::lock_guard<std::mutex> lock(g_finishedMutex);
    out.swap(g_finished);
    return out;
}

}  // namespace

class SdlMixerSoundSystem::Channel final : public BasicSoundChannel {
public:
    Channel(std::weak_ptr<Device> device, int index, std::string name, const MixerSound& sound, double volume,
            int loops)
        : BasicSoundChannel(std::move(name), sound.lengthMs, loops, volume), m_device(std::move(device)),
          m_index(index), m_chunk(sound.chunk), m_startTicks(SDL_GetTicks64()) {}

    void stop() override;
    double position() const override {
        switch (status()) {
            case Status::Completed: return lengthMs();
            case Status::Stopped: return m_stopPosition;
            case Status::Playing: break;
        }
        return positionNow();
    }

    double positionNow() const {
        if (lengthMs() <= 0) return 0;
        Uint64 now = m_pausedAt ? m_pausedAt : SDL_GetTicks64();
        double played = static_cast<double>(now - m_startTicks - m_pausedTotal);
        // Past the end but not yet reported: stay at the end.
        if (played >= totalMs()) return lengthMs();
        return std::fmod(played, lengthMs());
    }
    void pause(Uint64 now) {
        if (isPlaying() && !m_pausedAt) m_pausedAt = now;
    }
    void resume(Uint64 now) {
        if (!m_pausedAt) return;
        m_pausedTotal += now - m_pausedAt;
        m_pausedAt = 0;
    }
    bool stopHere() {
        if (!isPlaying()) return false;
        m_stopPosition = positionNow();
        return markStopped();
    }

    std::weak_ptr<Device> m_device;
    const int m_index;
    const Mix_Chunk* const m_chunk;
    const Uint64 m_startTicks;
    Uint64 m_pausedAt = 0;
    Uint64 m_pausedTotal = 0;
    double m_stopPosition = 0;

protected:
    void applyVolume() override;
};

struct SdlMixerSoundSystem::Device {
    int rate = 0;
    int bytesPerFrame = 4;
    std::map<std::string, MixerSound> sounds;
    // Per mixer channel: the playbacks started there whose finish has not
    // been reported yet, oldest first. The mixer reports each playback's end
    // exactly once (natural end, halt, or replacement), in this order.
    std::vector<std::deque<std::shared_ptr<Channel>>> started = std::vector<std::deque<std::shared_ptr<Channel>>>(
        TOTAL_CHANNELS);

    // The playback the mixer is running (or has just finished) on a channel.
    Channel* newest(int index) {
        auto& q = started[static_cast<std::size_t>(index)];
        return q.empty() ? nullptr : q.back().get();
    }

    template <class F>
    void forEachPlaying(F&& f) {
        for (auto& q : started)
            for (auto& c : q)
                if (c->isPlaying()) f(*c);
    }

    void stop(Channel& c) {
        if (!c.stopHere()) return;
        // Only while it is still the channel's playback: the channel may
        // already play something newer once this one ended unreported.
        if (newest(c.m_index) == &c) Mix_HaltChannel(c.m_index);
    }

    void deliver() {
        for (int index : takeFinished()) {
            if (index < 0 || index >= TOTAL_CHANNELS) continue;
            auto& q = started[static_cast<std::size_t>(index)];
            if (q.empty()) continue;
            std::shared_ptr<Channel> c = std::move(q.front());
            q.pop_front();
            c->complete();  // does nothing for a stopped one
        }
    }
};

void SdlMixerSoundSystem::Channel::applyVolume() {
    if (auto d = m_device.lock())
        if (d->newest(m_index) == this) Mix_Volume(m_index, mixerVolume(volume()));
}

void SdlMixerSoundSystem::Channel::stop() {
    if (auto d = m_device.lock()) d->stop(*this);
    else
        stopHere();
}

SdlMixerSoundSystem::SdlMixerSoundSystem() {
    auto goSilent = [this](const std::string& why) {
        logInfo("sound: " + why + "; playing silently");
        m_silent = std::make_unique<VirtualSoundSystem>();
    };
    if (g_owner) {
        goSilent("the audio device is in use by another sound system");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        goSilent(std::string("no audio: ") + SDL_GetError());
        return;
    }
    // CD rate first; some devices only take the half rate.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0 && Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string why = std::string("cannot open the audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        goSilent(why);
        return;
    }
    m_device = std::make_shared<Device>();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0) {
        m_device->rate = rate;
        m_device->bytesPerFrame = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels);
    }
    Mix_AllocateChannels(TOTAL_CHANNELS);
    // Channels 0..MUSIC_CHANNELS-1 are never handed out for "any channel".
    Mix_ReserveChannels(MUSIC_CHANNELS);
    takeFinished();  // nothing from an earlier device belongs to this one
    Mix_ChannelFinished(onChannelFinished);
    g_owner = this;
}

SdlMixerSoundSystem::~SdlMixerSoundSystem() {
    if (!m_device) return;
    m_device->forEachPlaying([](Channel& c) { c.stopHere(); });
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [name, sound] : m_device->sounds) Mix_FreeChunk(sound.chunk);
    m_device->sounds.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    takeFinished();
    g_owner = nullptr;
}

bool SdlMixerSoundSystem::hasDevice() const { return m_device != nullptr; }

int SdlMixerSoundSystem::deviceRate() const { return m_device ? m_device->rate : 0; }

bool SdlMixerSoundSystem::loadSound(const std::string& name, const std::string& path, std::string* error,
                                    SoundKind kind) {
    if (m_silent) return m_silent->loadSound(name, path, error, kind);
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        if (error) *error = path + ": " + Mix_GetError();
        return false;
    }
    Device& d = *m_device;
    auto it = d.sounds.find(name);
    if (it != d.sounds.end()) {
        const Mix_Chunk* old = it->second.chunk;
        d.forEachPlaying([&](Channel& c) {
            if (c.m_chunk == old) d.stop(c);
        });
        Mix_FreeChunk(it->second.chunk);
    }
    // The chunk is in the device's format, so its length is exact.
    double frames = static_cast<double>(chunk->alen) / d.bytesPerFrame;
    d.sounds[name] = MixerSound{chunk, d.rate > 0 ? frames * 1000.0 / d.rate : 0.0, kind};
    return true;
}

bool SdlMixerSoundSystem::hasSound(const std::string& name) const {
    return m_silent ? m_silent->hasSound(name) : m_device->sounds.count(name) > 0;
}

double SdlMixerSoundSystem::soundLength(const std::string& name) const {
    if (m_silent) return m_silent->soundLength(name);
    auto it = m_device->sounds.find(name);
    return it == m_device->sounds.end() ? -1.0 : it->second.lengthMs;
}

std::shared_ptr<SoundChannel> SdlMixerSoundSystem::play(const std::string& name, double volume, int loops) {
    if (m_silent) return m_silent->play(name, volume, loops);
    Device& d = *m_device;
    auto it = d.sounds.find(name);
    if (it == d.sounds.end()) {
        logError("no sound named '" + name + "' is loaded");
        return nullptr;
    }
    const MixerSound& sound = it->second;
    if (sound.lengthMs <= 0) return nullptr;
    // The channel is picked here rather than by the mixer so its volume can
    // be set before the first sample is mixed.
    const int first = sound.kind == SoundKind::Music ? 0 : MUSIC_CHANNELS;
    const int last = sound.kind == SoundKind::Music ? MUSIC_CHANNELS : TOTAL_CHANNELS;
    int index = -1;
    for (int i = first; i < last && index < 0; ++i)
        if (!Mix_Playing(i)) index = i;
    if (index < 0) return nullptr;

    auto channel = std::make_shared<Channel>(m_device, index, name, sound, volume, loops);
    Mix_Volume(index, mixerVolume(channel->volume()));
    if (Mix_PlayChannel(index, sound.chunk, channel->loops() - 1) < 0) {
        logError("cannot play '" + name + "': " + Mix_GetError());
        return nullptr;
    }
    d.started[static_cast<std::size_t>(index)].push_back(channel);
    return channel;
}

void SdlMixerSoundSystem::stopAll() {
    if (m_silent) return m_silent->stopAll();
    m_device->forEachPlaying([](Channel& c) { c.stopHere(); });
    Mix_HaltChannel(-1);
}

void SdlMixerSoundSystem::pauseAll() {
    if (m_silent) return m_silent->pauseAll();
    Uint64 now = SDL_GetTicks64();
    m_device->forEachPlaying([now](Channel& c) { c.pause(now); });
    Mix_Pause(-1);
}

void SdlMixerSoundSystem::resumeAll() {
    if (m_silent) return m_silent->resumeAll();
    Mix_Resume(-1);
    Uint64 now = SDL_GetTicks64();
    m_device->forEachPlaying([now](Channel& c) { c.resume(now); });
}

int SdlMixerSoundSystem::activeCount() const {
    if (m_silent) return m_silent->activeCount();
    int n = 0;
    m_device->forEachPlaying([&n](Channel&) { ++n; });
    return n;
}

void SdlMixerSoundSystem::update(double elapsedMs) {
    if (m_silent) return m_silent->update(elapsedMs);
    deliverCompletions();
}

void SdlMixerSoundSystem::deliverCompletions() {
    if (!m_device) return;
    // A notice may uninstall and destroy this system; the device state
    // stays valid until the loop is done.
    std::shared_ptr<Device> keep = m_device;
    keep->deliver();
}

}  // namespace qp

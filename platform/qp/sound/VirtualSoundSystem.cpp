/*
 * Simulates playback in plain arithmetic: time is a number that update() moves, and a log records
 * what would have been heard. play() creates a Channel, keeps it in the shared State's active list
 * and opens its log entry. update() steps from one playback's end to the next; there it closes the
 * entry, takes the channel off the list and raises its notice, in that order. An explicit stop
 * goes through State::stop() and raises none.
 */
#include "qp/sound/VirtualSoundSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "qp/core/Log.h"
#include "qp/sound/BasicSoundChannel.h"
#include "qp/sound/WavInfo.h"

namespace qp {

namespace {

// Float sums of the update steps may fall a hair short of a sound's end;
// anything this close counts as there.
constexpr double EPSILON_MS = 1e-6;

struct VirtualSound {
    double lengthMs = 0;
    SoundKind kind = SoundKind::Effect;
};

}  // namespace

class VirtualSoundSystem::Channel final : public BasicSoundChannel {
public:
    Channel(std::weak_ptr<State> state, int64_t id, std::string name, const VirtualSound& sound, double volume,
            int loops)
        : BasicSoundChannel(std::move(name), sound.lengthMs, loops, volume), m_state(std::move(state)), m_id(id),
          m_kind(sound.kind) {}

    void stop() override;
    // Played time runs over all repeats, so the remainder gives the place in the current one: 600
    // ms into three plays of 250 ms is position 100. At the full 750 the remainder would fall back
    // to 0, so the end is caught first and answers 250.
    double position() const override {
        if (lengthMs() <= 0) return 0;
        if (status() == Status::Completed || m_playedMs >= totalMs() - EPSILON_MS) return lengthMs();
        return std::fmod(m_playedMs, lengthMs());
    }

    double remainingMs() const { return std::max(0.0, totalMs() - m_playedMs); }

    // Weak because the State owns the running channels: a strong pointer back would keep both
    // alive in a cycle.
    std::weak_ptr<State> m_state;
    const int64_t m_id;
    const SoundKind m_kind;
    double m_playedMs = 0;
    bool m_paused = false;

protected:
    void applyVolume() override;
};

struct VirtualSoundSystem::State {
    std::map<std::string, VirtualSound> sounds;
    // Running playbacks in start order; they stay alive here while they play.
    std::vector<std::shared_ptr<Channel>> active;
    double now = 0;
    int64_t nextId = 1;
    std::deque<SoundLogEntry> log;
    std::size_t logLimit = 4096;

    // Ids are handed out without gaps and entries leave from the front, so the id gives the index
    // directly: in a log holding 5 to 9, id 7 is at index 2. A playback whose entry was trimmed or
    // cleared gets null, and the callers skip the record.
    SoundLogEntry* entry(int64_t id) {
        if (log.empty() || id < log.front().id || id > log.back().id) return nullptr;
        return &log[static_cast<std::size_t>(id - log.front().id)];
    }

    void trimLog() {
        while (log.size() > logLimit) log.pop_front();
    }

    void detach(Channel& c) {
        auto it = std::find_if(active.begin(), active.end(), [&](const auto& p) { return p.get() == &c; });
        if (it != active.end()) active.erase(it);
    }

    void end(Channel& c, SoundLogEntry::End how) {
        if (SoundLogEntry* e = entry(c.m_id)) {
            e->endMs = now;
            e->end = how;
        }
    }

    void stop(Channel& c) {
        if (!c.markStopped()) return;
        end(c, SoundLogEntry::End::Stopped);
        detach(c);  // may release the last reference to c: touch nothing after
    }

    void stopWhere(const std::function<bool(const Channel&)>& which) {
        // stop() erases from the active list, which would break a loop running over it, so the
        // matches are copied first. The copies also keep each channel alive until its stop() has
        // returned.
        std::vector<std::shared_ptr<Channel>> victims;
        for (const auto& c : active)
            if (which(*c)) victims.push_back(c);
        for (const auto& c : victims) stop(*c);
    }
};

void VirtualSoundSystem::Channel::applyVolume() {
    if (auto state = m_state.lock())
        if (SoundLogEntry* e = state->entry(m_id)) e->finalVolume = volume();
}

void VirtualSoundSystem::Channel::stop() {
    if (auto state = m_state.lock()) state->stop(*this);
    else
        markStopped();
}

VirtualSoundSystem::VirtualSoundSystem() : m_state(std::make_shared<State>()) {}

VirtualSoundSystem::~VirtualSoundSystem() {
    // Whoever still holds a playback sees it stopped, not playing forever.
    for (const auto& c : m_state->active) c->markStopped();
}

bool VirtualSoundSystem::loadSound(const std::string& name, const std::string& path, std::string* error,
                                   SoundKind kind) {
    WavInfo info;
    if (!readWavInfo(path, info, error)) return false;
    defineSound(name, info.lengthMs(), kind);
    return true;
}

void VirtualSoundSystem::defineSound(const std::string& name, double lengthMs, SoundKind kind) {
    // Playbacks of the old sound end before its length is replaced. A negative length becomes 0,
    // which play() refuses.
    m_state->stopWhere([&](const Channel& c) { return c.soundName() == name; });
    m_state->sounds[name] = VirtualSound{std::max(0.0, lengthMs), kind};
}

bool VirtualSoundSystem::hasSound(const std::string& name) const { return m_state->sounds.count(name) > 0; }

double VirtualSoundSystem::soundLength(const std::string& name) const {
    auto it = m_state->sounds.find(name);
    return it == m_state->sounds.end() ? -1.0 : it->second.lengthMs;
}

std::shared_ptr<SoundChannel> VirtualSoundSystem::play(const std::string& name, double volume, int loops) {
    State& s = *m_state;
    auto it = s.sounds.find(name);
    if (it == s.sounds.end()) {
        logError("no sound named '" + name + "' is loaded");
        return nullptr;
    }
    // An empty sound has no end to notify: refused as the real mixer refuses it.
    if (it->second.lengthMs <= 0) return nullptr;
    const SoundKind kind = it->second.kind;
    const int limit = kind == SoundKind::Music ? MUSIC_CHANNELS : EFFECT_CHANNELS;
    // Paused playbacks are still in the list, so they keep occupying a channel.
    const auto busy = std::count_if(s.active.begin(), s.active.end(), [&](const auto& c) { return c->m_kind == kind; });
    if (busy >= limit) return nullptr;

    auto channel = std::make_shared<Channel>(m_state, s.nextId++, name, it->second, volume, loops);
    s.active.push_back(channel);
    SoundLogEntry e;
    e.id = channel->m_id;
    e.name = name;
    e.volume = e.finalVolume = channel->volume();
    e.loops = channel->loops();
    e.startMs = s.now;
    s.log.push_back(std::move(e));
    s.trimLog();
    return channel;
}

void VirtualSoundSystem::stopAll() {
    m_state->stopWhere([](const Channel&) { return true; });
}

void VirtualSoundSystem::pauseAll() {
    for (const auto& c : m_state->active) c->m_paused = true;
}

void VirtualSoundSystem::resumeAll() {
    for (const auto& c : m_state->active) c->m_paused = false;
}

int VirtualSoundSystem::activeCount() const { return static_cast<int>(m_state->active.size()); }

void VirtualSoundSystem::update(double elapsedMs) {
    if (!(elapsedMs > 0)) return;  // also refuses NaN
    // Keeps the state alive even if a notice uninstalls and drops this system.
    std::shared_ptr<State> keep = m_state;
    State& s = *keep;
    double remaining = elapsedMs;
    // Each round goes to the nearest end. With sounds of 100 and 250 ms and update(300), the first
    // ends at 100; if its notice starts a 50 ms sound, the next rounds stop at 150 and 250, and
    // the last 50 ms pass with nothing ending.
    for (;;) {
        double step = std::numeric_limits<double>::infinity();
        for (const auto& c : s.active)
            if (!c->m_paused) step = std::min(step, c->remainingMs());
        // With nothing running, or all of it paused, the step is infinite and only the clock
        // moves. A step equal to the rest goes on below, so a sound ending exactly at the update's
        // end completes in this call.
        if (step > remaining) {
            for (const auto& c : s.active)
                if (!c->m_paused) c->m_playedMs += remaining;
            s.now += remaining;
            return;
        }
        // Ends are gathered before any notice runs, since a notice may start or stop playbacks and
        // so change the active list.
        std::vector<std::shared_ptr<Channel>> ending;
        for (const auto& c : s.active) {
            if (c->m_paused) continue;
            if (c->remainingMs() <= step + EPSILON_MS) {
                c->m_playedMs = c->totalMs();
                ending.push_back(c);
            } else {
                c->m_playedMs += step;
            }
        }
        s.now += step;
        remaining -= step;
        for (const auto& c : ending) {
            // An earlier notice of this same moment may have stopped it.
            if (!c->isPlaying()) continue;
            s.end(*c, SoundLogEntry::End::Completed);
            // Off the list before the notice, so a listener that plays another sound finds this
            // channel's place already free; `ending` keeps the object alive meanwhile.
            s.detach(*c);
            c->complete();
        }
    }
}

double VirtualSoundSystem::nowMs() const { return m_state->now; }

const std::deque<SoundLogEntry>& VirtualSoundSystem::log() const { return m_state->log; }

void VirtualSoundSystem::clearLog() { m_state->log.clear(); }

std::size_t VirtualSoundSystem::logLimit() const { return m_state->logLimit; }

void VirtualSoundSystem::setLogLimit(std::size_t entries) {
    m_state->logLimit = std::max<std::size_t>(1, entries);
    m_state->trimLog();
}

}  // namespace qp

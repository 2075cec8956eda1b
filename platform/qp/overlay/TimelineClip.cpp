/*
 * Moves the playhead one frame per frame event and poses the layers at once, while the new frame's
 * sounds and scripts wait behind m_entryPending. Both a normal advance and a goto set that flag,
 * and runPendingEntries is the one place that clears it and runs the actions. The sound player is
 * shared by all clips of the process.
 */
#include "qp/overlay/TimelineClip.h"

#include <algorithm>

namespace qp {

namespace {

TimelineClip::SoundPlayer& soundPlayerSlot() {
    static TimelineClip::SoundPlayer player;
    return player;
}

}  // namespace

void TimelineClip::setSoundPlayer(SoundPlayer player) { soundPlayerSlot() = std::move(player); }

TimelineClip::TimelineClip() {
    // The listener belongs to the clip itself, so capturing `this` is safe.
    addEventListener(Event::ENTER_FRAME, [this](Event&) { onEnterFrame(); });
}

int TimelineClip::totalFrames() const {
    // A set length wins even over longer content: with 10 set and a keyframe at 20, the playhead
    // ends at 10. Otherwise the maps' last keys are their highest frames.
    if (m_totalFrames > 0) return m_totalFrames;
    int last = 1;
    for (const auto& layer : m_layers) last = std::max(last, layer->lastKeyFrame());
    if (!m_scripts.empty()) last = std::max(last, m_scripts.rbegin()->first);
    if (!m_sounds.empty()) last = std::max(last, m_sounds.rbegin()->first);
    return last;
}

void TimelineClip::gotoAndPlay(int frame) {
    moveTo(frame);
    m_playing = true;
}

void TimelineClip::gotoAndStop(int frame) {
    moveTo(frame);
    m_playing = false;
}

TimelineLayer& TimelineClip::addLayer(std::shared_ptr<DisplayObject> object) {
    addChild(object);
    m_layers.push_back(std::make_unique<TimelineLayer>(*this, std::move(object)));
    return *m_layers.back();
}

void TimelineClip::addFrameScript(int frame, FrameScript script) {
    if (frame >= 1 && script) m_scripts[frame].push_back(std::move(script));
}

void TimelineClip::addFrameSound(int frame, std::string soundName) {
    if (frame >= 1) m_sounds[frame].push_back(std::move(soundName));
}

void TimelineClip::onEnterFrame() {
    // A clip reached by a broadcast of a container off the stage is not
    // being shown, so its time does not pass.
    if (!stage()) return;
    // Scripts and complete handlers may drop the last outside reference.
    auto keep = weak_from_this().lock();
    // A pending entry holds the playhead for this event: a new clip enters frame 1 on its first
    // event and moves to 2 on its second.
    if (!m_entryPending && m_playing) advance();
    runPendingEntries();
}

void TimelineClip::advance() {
    const int total = totalFrames();
    if (m_current < total) {
        ++m_current;
        m_entryPending = true;
        poseLayers();
        return;
    }
    if (m_loop) {
        m_current = 1;
        m_entryPending = true;
        poseLayers();
    } else {
        m_current = total;
        m_playing = false;
        poseLayers();
    }
    // Sent after the playhead has settled but before frame 1's actions run: a handler that calls
    // gotoAndStop(3) makes frame 3 the one entered instead.
    dispatchEventWith(Event::COMPLETE);
}

void TimelineClip::moveTo(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    // The flag is left as it is for the same frame, so a goto to 1 on a new clip does not lose
    // frame 1's first entry.
    if (frame != m_current) {
        m_current = frame;
        m_entryPending = true;
    }
    poseLayers();
}

void TimelineClip::runPendingEntries() {
    for (int n = 0; m_entryPending && n < MAX_ENTRIES_PER_FRAME && stage(); ++n) {
        // Cleared before the actions run, so that a goto inside them can set it again and the loop
        // enters the new frame.
        m_entryPending = false;
        enter(m_current);
    }
}

void TimelineClip::enter(int frame) {
    // Copies: an action may add actions, which count from the next entry on.
    if (auto it = m_sounds.find(frame); it != m_sounds.end()) {
        // A copy, so a player that calls setSoundPlayer does not destroy the function being run.
        const SoundPlayer player = soundPlayerSlot();
        if (player)
            for (const std::string& name : std::vector<std::string>(it->second)) player(name);
    }
    if (auto it = m_scripts.find(frame); it != m_scripts.end()) {
        const std::vector<FrameScript> scripts = it->second;
        for (const FrameScript& script : scripts) script();
    }
}

void TimelineClip::poseLayers() const {
    for (const auto& layer : m_layers) layer->apply(m_current);
}

}  // namespace qp

#include "qp/events/EventDispatcher.h"

#include <algorithm>
#include <atomic>

namespace qp {

namespace {
std::atomic<ListenerId> g_nextId{1};
}

void EventDispatcher::noteListeners(const std::string& type, bool any) {
    uint8_t bit = 0;
    if (type == Event::ADDED) bit = ADDED_BIT;
    else if (type == Event::ADDED_TO_STAGE) bit = ADDED_TO_STAGE_BIT;
    else if (type == Event::REMOVED) bit = REMOVED_BIT;
    else if (type == Event::REMOVED_FROM_STAGE) bit = REMOVED_FROM_STAGE_BIT;
    if (any) m_treeEvents |= bit;
    else m_treeEvents &= static_cast<uint8_t>(~bit);
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    ListenerId id = g_nextId++;
    m_listeners[type].push_back(std::make_shared<Entry>(Entry{id, std::move(listener), true}));
    noteListeners(type, true);
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& [type, list] : m_listeners) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                list.erase(it);
                noteListeners(type, !list.empty());
                return;
            }
        }
    }
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    auto it = m_listeners.find(type);
    if (it == m_listeners.end()) return;
    for (auto& e : it->second) e->alive = false;
    m_listeners.erase(it);
    noteListeners(type, false);
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [type, list] : m_listeners)
        for (auto& e : list) e->alive = false;
    m_listeners.clear();
    m_treeEvents = 0;
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    // Most display objects listen to nothing: no hashing for them.
    if (m_listeners.empty()) return false;
    auto it = m_listeners.find(type);
    return it != m_listeners.end() && !it->second.empty();
}

void EventDispatcher::invokeListeners(Event& event) {
    auto it = m_listeners.find(event.type());
    if (it == m_listeners.end() || it->second.empty()) return;
    // Snapshot: the handlers may change the list (or destroy this object,
    // which the caller guards against by holding a reference).
    std::vector<std::shared_ptr<Entry>> snapshot = it->second;
    event.m_currentTarget = this;
    for (auto& entry : snapshot) {
        if (!entry->alive) continue;
        entry->fn(event);
        if (event.m_stopsImmediate) break;
    }
}

bool EventDispatcher::anyListenerOnPath(const std::string& type, bool bubbles) const {
    for (const EventDispatcher* d = this; d; d = bubbles ? d->bubbleParent() : nullptr)
        if (d->hasEventListener(type)) return true;
    return false;
}

void EventDispatcher::dispatchEvent(Event& event) {
    // Nobody on the path listens: no handler can run, nothing to do. (Adding
    // and removing children sends events that seldom have a listener.)
    if (!anyListenerOnPath(event.type(), event.bubbles())) return;
    // The bubbling chain is fixed before any handler runs, and every link is
    // held so handlers may remove or destroy nodes along it.
    std::vector<std::shared_ptr<EventDispatcher>> keep;
    std::vector<EventDispatcher*> chain;
    for (EventDispatcher* d = this; d; d = event.bubbles() ? d->bubbleParent() : nullptr) {
        chain.push_back(d);
        if (auto sp = d->weak_from_this().lock()) keep.push_back(std::move(sp));
    }
    EventDispatcher* previousTarget = event.m_target;
    event.m_target = this;
    event.m_stopsPropagation = event.m_stopsImmediate = false;
    for (EventDispatcher* d : chain) {
        d->invokeListeners(event);
        if (event.m_stopsPropagation) break;
    }
    event.m_currentTarget = nullptr;
    event.m_target = previousTarget;
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    if (!anyListenerOnPath(type, bubbles)) return;
    Event e(type, bubbles, std::move(data));
    dispatchEvent(e);
}

}  // namespace qp

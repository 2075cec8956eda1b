#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "qp/events/Event.h"

namespace qp {

using ListenerId = uint64_t;
using Listener = std::function<void(Event&)>;

// Named events with listeners that are removable by handle. Adding or
// removing listeners while an event is being dispatched is safe: a listener
// removed during dispatch is not called afterwards, one added is called from
// the next dispatch on. A dispatcher owned by a shared_ptr is kept alive for
// the length of its own dispatch, so a handler may drop the last reference.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    ListenerId addEventListener(const std::string& type, Listener listener);
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;

    // Dispatches to this object, then (for bubbling events) up the chain of
    // bubbleParent()s as it stood when the dispatch began.
    void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

protected:
    // Next object on the bubbling path; display objects return their parent.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Calls this object's own listeners for the event (no bubbling).
    void invokeListeners(Event& event);
    // Whether this object, or for a bubbling event one on its path up,
    // listens to `type`.
    bool anyListenerOnPath(const std::string& type, bool bubbles) const;

    // The four events of the display tree, as bits: the tree asks whether
    // anyone listens to them on every child it adds or removes, and a bit
    // test answers that without a look into the listener table.
    enum TreeEvent : uint8_t { ADDED_BIT = 1, ADDED_TO_STAGE_BIT = 2, REMOVED_BIT = 4, REMOVED_FROM_STAGE_BIT = 8 };
    // The tree events this object has listeners for, as hasEventListener
    // would answer for each.
    uint8_t treeEventListeners() const { return m_treeEvents; }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool alive = true;
    };
    // Sets or clears the tree event bit of `type` (none for other types) by
    // whether its list has a listener.
    void noteListeners(const std::string& type, bool any);

    std::unordered_map<std::string, std::vector<std::shared_ptr<Entry>>> m_listeners;
    uint8_t m_treeEvents = 0;
};

}  // namespace qp

/*
 * Carries one notification to its listeners: a type string they are looked up by, an optional
 * payload and the flags that steer its way. EventDispatcher, as a friend, sets the targets and
 * clears the stop flags before the first handler runs, so one event object can be dispatched
 * again. Handlers read it, may stop it, and reach a subclass's fields through as().
 */
#pragma once
#include <any>
#include <cstdint>
#include <string>

namespace qp {

// Declared only, because EventDispatcher.h includes this header.
class EventDispatcher;

// A named event with a small payload. Display events bubble from the target
// up through its ancestors when `bubbles` is set.
class Event {
public:
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* TOUCH = "touch";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* HOVER_OUT = "hoverOut";

    explicit Event(std::string type, bool bubbles = false, std::any data = {})
        : m_type(std::move(type)), m_bubbles(bubbles), m_data(std::move(data)) {}
    virtual ~Event() = default;

    const std::string& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    const std::any& data() const { return m_data; }
    // The type must match exactly, otherwise the result is null: a payload stored as int is not
    // found as double. The pointer refers into the event and must not outlive it.
    template <class T>
    const T* dataAs() const { return std::any_cast<T>(&m_data); }

    // Valid only while the event is being dispatched.
    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }

    // The current object's remaining listeners still run; only the objects further up are skipped.
    void stopPropagation() { m_stopsPropagation = true; }
    void stopImmediatePropagation() { m_stopsPropagation = m_stopsImmediate = true; }

    // Unchecked cast: the event must really be a T. A plain Event named "enterFrame" has no
    // elapsed time to read.
    template <class T>
    T& as() { return static_cast<T&>(*this); }

private:
    friend class EventDispatcher;
    std::string m_type;
    bool m_bubbles;
    std::any m_data;
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
    bool m_stopsPropagation = false;
    bool m_stopsImmediate = false;
};

// Broadcast to every display object on stage once per frame.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(int64_t elapsedMs) : Event(ENTER_FRAME), m_elapsedMs(elapsedMs) {}
    int64_t elapsedMs() const { return m_elapsedMs; }
    // Seconds, from milliseconds: 16 gives 0.016.
    double passedTime() const { return static_cast<double>(m_elapsedMs) / 1000.0; }

private:
    int64_t m_elapsedMs;
};

class ResizeEvent : public Event {
public:
    ResizeEvent(int width, int height) : Event(RESIZE), m_width(width), m_height(height) {}
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width, m_height;
};

}  // namespace qp

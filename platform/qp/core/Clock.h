#pragma once
#include <cstdint>
#include <memory>

namespace qp {

// Local calendar fields of the wall clock, as a device's date reports them.
struct CalendarFields {
    int date = 1;          // day of month 1..31
    int month = 0;         // 0..11
    int fullYear = 1970;
    int hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
};

// The one time source of the whole program. Nothing else reads the system
// time: tweens, clips, scroll momentum, stand-in delays and touch stamps all
// follow this, so a scripted run with a manual clock repeats exactly.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the program started; monotonic.
    virtual int64_t millis() const = 0;
    // Wall clock, milliseconds since the Unix epoch.
    virtual int64_t wallMillis() const = 0;
    // Offset of local time from UTC in minutes, for the calendar fields.
    virtual int utcOffsetMinutes() const = 0;

    CalendarFields calendar() const;
    static CalendarFields calendarOf(int64_t wallMillis, int utcOffsetMinutes);
};

// Real time, read from std::chrono once per call.
class SystemClock final : public Clock {
public:
    SystemClock();
    int64_t millis() const override;
    int64_t wallMillis() const override;
    int utcOffsetMinutes() const override;

private:
    int64_t m_startSteady;
};

// Time that moves only when told to: tests and the headless driver.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t wallStart = 1767225600000LL /* 2026-01-01T00:00Z */, int utcOffsetMinutes = 0)
        : m_wall(wallStart), m_offset(utcOffsetMinutes) {}
    int64_t millis() const override { return m_millis; }
    int64_t wallMillis() const override { return m_wall; }
    int utcOffsetMinutes() const override { return m_offset; }
    void advance(int64_t ms) { m_millis += ms; m_wall += ms; }
    void setWall(int64_t wall) { m_wall = wall; }
    void setUtcOffsetMinutes(int m) { m_offset = m; }

private:
    int64_t m_millis = 0;
    int64_t m_wall;
    int m_offset;
};

// Process-wide access. The runtime installs its clock at start; tests swap it.
Clock& clock();
void setClock(std::shared_ptr<Clock> c);

}  // namespace qp

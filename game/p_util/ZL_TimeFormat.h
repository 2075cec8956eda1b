#pragma once
#include <cstdint>
#include <string>

// The game's one clock text for durations: hours, minutes and seconds, two
// digits each (more hour digits when there are more hours), joined by
// colons, "00:05:00". The shift timers, the worker list's shift lengths
// and the boost list all write it.
class ZL_TimeFormat {
public:
    // A millisecond count cut to a whole number toward zero; NaN gives 0
    // and a value beyond what 64 bits hold is held at the limit.
    static int64_t wholeMillis(double ms);
    // Whole milliseconds; a negative span reads as 0. Hours are not capped.
    static std::string hoursMinutesSeconds(int64_t ms);
    static std::string hoursMinutesSeconds(double ms) { return hoursMinutesSeconds(wholeMillis(ms)); }
};

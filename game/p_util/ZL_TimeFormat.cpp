/*
 * Turns a millisecond count into clock text by integer division, so a started second is dropped,
 * not rounded up.
 */
#include "p_util/ZL_TimeFormat.h"

#include <cmath>

namespace {

std::string twoDigits(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

int64_t ZL_TimeFormat::wholeMillis(double ms) {
    if (std::isnan(ms)) return 0;
    // Just under 2^63 (about 9.22e18), because casting a double outside the range of int64_t is
    // undefined.
    constexpr double LIMIT = 9.2e18;
    if (ms >= LIMIT) return static_cast<int64_t>(LIMIT);
    if (ms <= -LIMIT) return -static_cast<int64_t>(LIMIT);
    return static_cast<int64_t>(std::trunc(ms));
}

std::string ZL_TimeFormat::hoursMinutesSeconds(int64_t ms) {
    if (ms < 0) ms = 0;
    // 3725999 gives 1, 2 and 5, so "01:02:05".
    const int64_t hours = ms / 3600000;
    const int64_t minutes = (ms % 3600000) / 60000;
    const int64_t seconds = (ms % 60000) / 1000;
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
}

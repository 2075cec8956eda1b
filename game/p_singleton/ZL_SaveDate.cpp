// The saved game's date: written from the device clock, read back as the
// time away.
#include <algorithm>

#include "p_singleton/ZL_SaveKeys.h"
#include "p_singleton/ZL_SaveSections.h"
#include "qp/core/Clock.h"

namespace K = ZL_SaveKeys::date;
using namespace ZL_SaveRead;

namespace {
constexpr int64_t DAY = 24LL * 60 * 60 * 1000;
}

void ZL_SaveSections::writeDate(const ZL_SaveSnapshot& s, qp::StoreText& out) {
    const qp::CalendarFields now = qp::Clock::calendarOf(s.wallMillis, s.utcOffsetMinutes);
    out.beginObject();
    out.member(K::DATE, static_cast<double>(now.date));
    out.member(K::MONTH, static_cast<double>(now.month));
    out.member(K::YEAR, static_cast<double>(now.fullYear));
    out.member(K::HOURS, static_cast<double>(now.hours));
    out.member(K::MINUTES, static_cast<double>(now.minutes));
    out.member(K::SECONDS, static_cast<double>(now.seconds));
    out.member(K::MILLISECONDS, static_cast<double>(now.milliseconds));
    // The calendar arithmetic counts every month as 30 days; with the epoch
    // time on both sides the time away is exact.
    out.member(K::EPOCH_MS, s.wallMillis);
    out.endObject();
}

// Milliseconds from a saved date to now. With the epoch time on both sides,
// their difference, never below 0 (a clock set back credits nothing); for an
// older save without it, the calendar formula, which counts every month as
// 30 days and so can be off by days, or negative, around a month's end.
std::optional<int64_t> ZL_SaveSections::readElapsedSince(const ZL_SaveTree* date) {
    if (!date || !date->is_object()) return std::nullopt;
    const qp::Clock& clock = qp::clock();
    const int64_t wall = clock.wallMillis();
    if (const std::optional<double> epoch = numberAt(date, K::EPOCH_MS, 0, WHOLE_MAX, true))
        return std::max<int64_t>(0, wall - static_cast<int64_t>(*epoch));

    const std::optional<double> day = numberAt(date, K::DATE, 1, 31, true),
                                month = numberAt(date, K::MONTH, 0, 11, true),
                                year = numberAt(date, K::YEAR, 0, 275760, true),
                                hours = numberAt(date, K::HOURS, 0, 23, true),
                                minutes = numberAt(date, K::MINUTES, 0, 59, true),
                                seconds = numberAt(date, K::SECONDS, 0, 60, true),
                                millis = numberAt(date, K::MILLISECONDS, 0, 999, true);
    if (!day || !month || !year || !hours || !minutes || !seconds || !millis) return std::nullopt;
    const qp::CalendarFields now = qp::Clock::calendarOf(wall, clock.utcOffsetMinutes());
    const auto diff = [](int a, double b) { return static_cast<int64_t>(a) - static_cast<int64_t>(b); };
    return diff(now.date, *day) * DAY + diff(now.month, *month) * 30 * DAY + diff(now.fullYear, *year) * 12 * 30 * DAY +
           diff(now.hours, *hours) * 3600000 + diff(now.minutes, *minutes) * 60000 + diff(now.seconds, *seconds) * 1000 +
           diff(now.milliseconds, *millis);
}

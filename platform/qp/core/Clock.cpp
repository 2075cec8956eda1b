/*
 * Holds the process-wide clock and turns wall time into calendar fields. calendar() passes the
 * clock's own wall time and UTC offset to calendarOf(), which shifts to local time, splits it into
 * whole days and a rest, and leaves the date to civilFromDays(). SystemClock measures elapsed time
 * on the steady clock, so adjusting the system time moves wallMillis() but not millis().
 */
#include "qp/core/Clock.h"

#include <chrono>
#include <ctime>

namespace qp {

namespace {
// Created on first use, so it is ready even if another static's initializer asks for the clock.
std::shared_ptr<Clock>& slot() {
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}

// Days from civil date (proleptic Gregorian), after H. Hinnant's algorithm.
void civilFromDays(int64_t z, int& y, int& m, int& d) {
    // Counts from 0000-03-01 instead of 1970-01-01: with years starting in March, the leap day
    // comes last and month lengths follow one formula.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, so 10 and 11 belong to the next calendar year. For z = 0: doy is
    // 306, mp is 10, giving January 1, and yy goes from 1969 to 1970.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

Clock& clock() { return *slot(); }
void setClock(std::shared_ptr<Clock> c) {
    // Null is ignored, which keeps clock() free to dereference the slot. A swap drops this owner
    // of the old clock, so do not hold a reference from clock() across it.
    if (c) slot() = std::move(c);
}

CalendarFields Clock::calendar() const { return calendarOf(wallMillis(), utcOffsetMinutes()); }

CalendarFields Clock::calendarOf(int64_t wall, int offsetMinutes) {
    int64_t local = wall + static_cast<int64_t>(offsetMinutes) * 60000;
    // Rounds down, also before 1970, so msOfDay is never negative: local = -1 gives day -1 and
    // 86399999 ms, the last millisecond of 1969-12-31.
    int64_t days = local >= 0 ? local / 86400000 : -((-local + 86399999) / 86400000);
    int64_t msOfDay = local - days * 86400000;
    CalendarFields f;
    int y, m, d;
    civilFromDays(days, y, m, d);
    f.fullYear = y;
    f.month = m - 1;
    f.date = d;
    f.hours = static_cast<int>(msOfDay / 3600000);
    f.minutes = static_cast<int>(msOfDay / 60000 % 60);
    f.seconds = static_cast<int>(msOfDay / 1000 % 60);
    f.milliseconds = static_cast<int>(msOfDay % 1000);
    return f;
}

SystemClock::SystemClock()
    : m_startSteady(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count()) {}

int64_t SystemClock::millis() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
               .count() -
           m_startSteady;
}

int64_t SystemClock::wallMillis() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int SystemClock::utcOffsetMinutes() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving, so the offset can change
    // during a run.
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace qp

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "qp/core/Clock.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"

namespace {

struct ToInt32Case {
    double in;
    int32_t out;
};

TEST(Numbers, ToInt32FollowsEcmaScript) {
    const double inf = std::numeric_limits<double>::infinity();
    const ToInt32Case cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {1.9, 1},
        {-1.9, -1},
        {2147483647.0, 2147483647},
        {2147483648.0, -2147483647 - 1},     // wraps
        {4294967296.0, 0},                    // 2^32
        {4294967297.5, 1},
        {-2147483649.0, 2147483647},
        {1e20, 1661992960},                   // ECMAScript: (1e20 | 0)
        {-1e20, -1661992960},
        {std::nan(""), 0},
        {inf, 0},
        {-inf, 0},
        {9007199254740993.0, 0},              // 2^53 + 1 rounds to 2^53
        {2147483647.9, 2147483647},           // the edges of the range that needs no wrap
        {-2147483648.0, -2147483647 - 1},
        {-2147483648.9, -2147483647 - 1},
        {-2147483649.5, 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(qp::toInt32(c.in), c.out) << "toInt32(" << c.in << ")";
}

struct ToStringCase {
    double in;
    const char* out;
};

TEST(Numbers, ShortestRoundTripTextAsEcmaScript) {
    const double inf = std::numeric_limits<double>::infinity();
    const ToStringCase cases[] = {
        {0.1 + 0.1 + 0.1, "0.30000000000000004"},
        {0.4 * 100, "40"},
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-1.5, "-1.5"},
        {123456789.0, "123456789"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {1.5e21, "1.5e+21"},
        {-1e25, "-1e+25"},
        {0.000001, "0.000001"},
        {0.0000001, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {123.456, "123.456"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::nan(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(qp::numberToString(c.in), c.out);
}

TEST(Clock, CalendarFieldsFromWallClock) {
    // 2026-03-01T23:59:58.250Z, across a leap-free February.
    const int64_t wall = 1772409598250LL;
    auto f = qp::Clock::calendarOf(wall, 0);
    EXPECT_EQ(f.fullYear, 2026);
    EXPECT_EQ(f.month, 2);  // March, counted from 0
    EXPECT_EQ(f.date, 1);
    EXPECT_EQ(f.hours, 23);
    EXPECT_EQ(f.minutes, 59);
    EXPECT_EQ(f.seconds, 58);
    EXPECT_EQ(f.milliseconds, 250);
    // Two hours east of UTC it is already the next day.
    auto east = qp::Clock::calendarOf(wall, 120);
    EXPECT_EQ(east.date, 2);
    EXPECT_EQ(east.hours, 1);
    // Before the epoch.
    auto old = qp::Clock::calendarOf(-1, 0);
    EXPECT_EQ(old.fullYear, 1969);
    EXPECT_EQ(old.month, 11);
    EXPECT_EQ(old.date, 31);
    EXPECT_EQ(old.milliseconds, 999);
}

TEST(Clock, ManualClockMovesBothClocksTogether) {
    qp::ManualClock c(1000, 0);
    c.advance(250);
    EXPECT_EQ(c.millis(), 250);
    EXPECT_EQ(c.wallMillis(), 1250);
}

TEST(Random, SeededSequenceRepeatsAndStaysInRange) {
    qp::Random::seed(42);
    double first[8];
    for (double& v : first) {
        v = qp::Random::next();
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    qp::Random::seed(42);
    for (double v : first) EXPECT_EQ(qp::Random::next(), v);
    qp::Random::seed(43);
    EXPECT_NE(qp::Random::next(), first[0]);
}

TEST(Random, ScriptedDrawsComeFirstThenTheSequenceGoesOn) {
    qp::Random::seed(42);
    const double a = qp::Random::next(), b = qp::Random::next();
    qp::Random::seed(42);
    qp::Random::next();
    qp::Random::script({0.94, 0.5});
    EXPECT_EQ(qp::Random::next(), 0.94);
    EXPECT_EQ(qp::Random::next(), 0.5);
    EXPECT_EQ(qp::Random::next(), b);
    // A new seed drops what is left of a script.
    qp::Random::script({0.25});
    qp::Random::seed(42);
    EXPECT_EQ(qp::Random::next(), a);
}

TEST(Random, ATakenStateDrawsWhatNextWouldAndGoesBackWhereItLeft) {
    qp::Random::seed(7);
    double want[6];
    for (double& v : want) v = qp::Random::next();
    qp::Random::seed(7);
    qp::Random::State st{};
    ASSERT_TRUE(qp::Random::take(st));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(qp::Random::draw(st), want[i]);
    qp::Random::put(st);
    EXPECT_EQ(qp::Random::next(), want[4]);
    EXPECT_EQ(qp::Random::next(), want[5]);
    // The bits of a draw, and a draw in its two halves, are the same draws.
    qp::Random::seed(7);
    ASSERT_TRUE(qp::Random::take(st));
    EXPECT_EQ(static_cast<double>(qp::Random::drawBits(st)) * 0x1p-53, want[0]);
    EXPECT_EQ(static_cast<double>(qp::Random::nextBits(st)) * 0x1p-53, want[1]);
    EXPECT_EQ(static_cast<double>(qp::Random::nextBits(st)) * 0x1p-53, want[1]) << "a look changes nothing";
    qp::Random::advance(st);
    EXPECT_EQ(qp::Random::draw(st), want[2]);
    qp::Random::put(st);
    EXPECT_EQ(qp::Random::next(), want[3]);
    // Scripted draws are not given away: they come through next().
    qp::Random::script({0.125});
    EXPECT_FALSE(qp::Random::take(st));
    EXPECT_EQ(qp::Random::next(), 0.125);
}

// The sequence a seed gives is part of what a scripted run and its goldens
// repeat: xoshiro256** seeded by splitmix64, the 53 high bits of each step.
// It stays the same whether next() draws at once or passes a script first,
// and an empty script changes nothing.
TEST(Random, ASeedGivesItsKnownSequenceWithOrWithoutAScript) {
    const double seed42[] = {0x1.5780b2e0c2ec0p-4, 0x1.84136619b444ep-2, 0x1.5c2ea66473c93p-1,
                             0x1.d9715a8e0766cp-1, 0x1.fbcdb8ffc5d8bp-1, 0x1.8a1b4a6202f2ap-1};
    struct Case {
        const char* name;
        std::vector<double> script;
        size_t scriptAfter;
    };
    const Case cases[] = {
        {"no script", {}, SIZE_MAX},
        {"a script before the first draw", {0.5, 0.25}, 0},
        {"a script between draws", {0.75}, 3},
        {"an empty script", {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qp::Random::seed(42);
        for (size_t i = 0; i < std::size(seed42); ++i) {
            if (i == c.scriptAfter) {
                qp::Random::script(c.script);
                for (double v : c.script) EXPECT_EQ(qp::Random::next(), v);
            }
            EXPECT_EQ(qp::Random::next(), seed42[i]) << "draw " << i;
        }
    }
}

}  // namespace

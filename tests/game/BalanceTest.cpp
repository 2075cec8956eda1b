// The balance of the shipped content: a greedy player on the real rules and
// rate totals, buying through the purchases the worker screens make (the
// list's multiples included), digs to the Earth's centre in a playable time. A player who
// taps five times a second gets there in 2 to 12 hours, buying every worker
// on the way, spending no diamonds, and never waits more than 30 minutes for
// a purchase that gold covers and that raises its damage by 1 % or more. A
// player who never taps (past the few taps that start a game) gets there
// too, later. The goals hold for a player who saves up for 5, 10 or 20
// minutes of income, so they do not hang on one way of playing. Each run
// prints its timeline, the numbers to tune the tables by.
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "BalanceSim.h"
#include "TableFixture.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_ground/ZL_InGameStateSlots.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "support/GameReset.h"

namespace {

using balance::BalanceSim;

constexpr double HOUR_MS = 3600000;
constexpr double MINUTE_MS = 60000;

class Balance : public ::testing::Test {
protected:
    void SetUp() override {
        clear();
        ASSERT_EQ(tablefixture::loadShippedTables(), "");
    }
    void TearDown() override { clear(); }

    static void clear() {
        qtest::resetGameSingletons();
        ZL_InGameStateSlots::buildingSlots.clear();
        tablefixture::clearRegistry();
        ZL_Status::upgrades.clear();
        ZL_Status::achievements.clear();
        ZL_Status::reset();
    }

    // The full timeline for the player of the default patience, one line
    // for the others.
    static BalanceSim::Result play(double tapsPerSecond, double savingMinutes) {
        BalanceSim::Options options;
        options.tapsPerSecond = tapsPerSecond;
        options.savingMinutes = savingMinutes;
        BalanceSim sim(options);
        const BalanceSim::Result result = sim.run();
        const std::string title = std::string(tapsPerSecond > 0 ? "tapping 5 times a second" : "never tapping") +
                                  ", saving up for " + std::to_string(static_cast<int>(savingMinutes)) + " minutes";
        const bool full = savingMinutes == BalanceSim::Options{}.savingMinutes;
        std::cout << (full ? BalanceSim::timeline(result, title) : BalanceSim::summary(result, title));
        return result;
    }
};

TEST_F(Balance, ReachesTheCentreInAPlayableTime) {
    for (double savingMinutes : {5.0, 10.0, 20.0}) {
        SCOPED_TRACE("saving up for " + std::to_string(static_cast<int>(savingMinutes)) + " minutes");

        const BalanceSim::Result tapping = play(5, savingMinutes);
        EXPECT_TRUE(tapping.reachedCentre);
        EXPECT_GE(tapping.timeMs, 2 * HOUR_MS);
        EXPECT_LE(tapping.timeMs, 12 * HOUR_MS);
        EXPECT_EQ(static_cast<int32_t>(tapping.unlocks.size()), tapping.workers) << "every worker on the way";
        EXPECT_EQ(tapping.diamondsSpent, 0);
        EXPECT_EQ(tapping.refusedPurchases, 0) << "a purchase the sim found affordable was refused";
        EXPECT_LE(tapping.longestWaitMs, 30 * MINUTE_MS)
            << "from " << BalanceSim::clockText(tapping.longestWaitStartMs);

        const BalanceSim::Result idle = play(0, savingMinutes);
        EXPECT_TRUE(idle.reachedCentre);
        EXPECT_GT(idle.timeMs, tapping.timeMs);
        EXPECT_EQ(idle.diamondsSpent, 0);
        EXPECT_EQ(idle.refusedPurchases, 0);
    }
}

}  // namespace

// The save's completion notices: one per saveGame and backupSave call, on
// the frame thread once the write is on the device or has failed, with the
// stores' failure injection for the failures; and the writer thread itself.
#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "p_singleton/ZL_SaveWriter.h"
#include "p_singleton/ZL_Status.h"
#include "qp/core/MainThreadQueue.h"
#include "qp/storage/StoreWriteFault.h"
#include "save/SaveTestFixture.h"

namespace {

using Fault = qp::StoreWriteFault;
using Kind = Fault::Kind;
using Notice = std::pair<uint64_t, bool>;

class SaveNotice : public savetest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        qp::drainMainThreadQueue();  // nothing left over from other tests
        ZL_Status::setSaveNoticeListener([this](const ZL_Status::SaveNotice& n) {
            m_notices.emplace_back(n.ticket, n.ok);
            m_onFrameThread = m_onFrameThread && std::this_thread::get_id() == m_frameThread;
        });
    }
    void TearDown() override {
        ZL_Status::setSaveNoticeListener({});
        ZL_Status::finishSaves();
        qp::drainMainThreadQueue();
        SaveTest::TearDown();
    }

    // The notices of what was asked so far, as the frame thread sees them.
    std::vector<Notice> delivered() {
        ZL_Status::finishSaves();
        EXPECT_TRUE(m_notices.empty()) << "delivered before the frame thread drained its queue";
        qp::drainMainThreadQueue();
        EXPECT_TRUE(m_onFrameThread);
        return std::exchange(m_notices, {});
    }

    std::vector<Notice> m_notices;
    const std::thread::id m_frameThread = std::this_thread::get_id();
    bool m_onFrameThread = true;
};

TEST_F(SaveNotice, EachSaveAndBackupIsToldOnceWithWhetherItReachedTheDevice) {
    enterPlay();
    struct Case {
        const char* name;
        Fault main, backup;
        bool mainOk, backupOk;
    };
    const Case cases[] = {
        {"both written", {}, {}, true, true},
        {"the main write fails at the rename", {Kind::FailAtRename, 0}, {}, false, false},
        {"the main store's disk is full", {Kind::DiskFullAfter, 100}, {}, false, false},
        {"only the backup's folder is read-only", {}, {Kind::ReadOnlyFolder, 0}, true, false},
        {"both written again", {}, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZL_Status::setStoreWriteFaultsForTesting(c.main, c.backup);
        const uint64_t save = ZL_Status::saveGame();
        const uint64_t backup = ZL_Status::backupSave();
        EXPECT_LT(save, backup);
        EXPECT_EQ(delivered(), (std::vector<Notice>{{save, c.mainOk}, {backup, c.backupOk}}));
        // A notice that says so means the bytes are there.
        if (c.mainOk) {
            EXPECT_EQ(readTree(mainPath())["allData"]["statistic"]["gold"], ZL_Status::gold());
        }
        if (c.backupOk) {
            EXPECT_EQ(readFile(backupPath()), readFile(mainPath()));
        }
    }

    // Both asked together: the same two writes, told in the same order.
    ZL_Status::setStoreWriteFaultsForTesting({}, {});
    ZL_Status::diamondIncrease(7);
    const ZL_Status::SaveTickets both = ZL_Status::saveGameAndBackup();
    EXPECT_LT(both.main, both.backup);
    EXPECT_EQ(delivered(), (std::vector<Notice>{{both.main, true}, {both.backup, true}}));
    EXPECT_EQ(readTree(mainPath())["allData"]["statistic"]["diamond"], ZL_Status::diamond());
    EXPECT_EQ(readFile(backupPath()), readFile(mainPath()));
}

TEST_F(SaveNotice, ARefusedSaveIsToldAsNotWrittenInTheOrderOfTheCalls) {
    enterPlay();
    const uint64_t first = ZL_Status::saveGame();
    ZL_Status::ableToSave = false;
    const uint64_t refused = ZL_Status::saveGame();
    const uint64_t backup = ZL_Status::backupSave();
    EXPECT_EQ(delivered(), (std::vector<Notice>{{first, true}, {refused, false}, {backup, true}}));

    // Before any store was opened, too; the tickets go on from those of the
    // stores closed before.
    ZL_Status::closeStores();
    const uint64_t unopened = ZL_Status::saveGame();
    EXPECT_GT(unopened, backup);
    EXPECT_EQ(delivered(), (std::vector<Notice>{{unopened, false}}));
    enterPlay();
    const uint64_t reopened = ZL_Status::saveGame();
    EXPECT_GT(reopened, unopened);
    EXPECT_EQ(delivered(), (std::vector<Notice>{{reopened, true}}));
}

TEST(SaveWriter, RunsJobsInOrderAndReportsEachBeforeFinishReturns) {
    std::vector<Notice> reported;
    std::vector<int> ran;
    {
        ZL_SaveWriter writer([&reported](uint64_t ticket, bool ok) { reported.emplace_back(ticket, ok); });
        const uint64_t slow = writer.ask([&ran] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ran.push_back(1);
            return true;
        });
        const uint64_t failing = writer.ask([&ran] {
            ran.push_back(2);
            return false;
        });
        const uint64_t throwing = writer.ask([]() -> bool { throw std::bad_alloc(); });
        writer.finish();
        EXPECT_EQ(ran, (std::vector<int>{1, 2}));
        EXPECT_EQ(reported, (std::vector<Notice>{{slow, true}, {failing, false}, {throwing, false}}));

        // What is still queued when the writer goes is run first.
        writer.ask([&ran] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ran.push_back(3);
            return true;
        });
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(reported.size(), 4u);
}

TEST(SaveWriter, JobsAskedWithoutAWakeRunOnTheWakeOrWhenFinishIsAwaited) {
    std::vector<int> ran;
    std::mutex m;
    auto job = [&ran, &m](int n) {
        return [&ran, &m, n] {
            std::lock_guard<std::mutex> lock(m);
            ran.push_back(n);
            return true;
        };
    };
    ZL_SaveWriter writer([](uint64_t, bool) {});
    writer.ask(job(1), false);
    writer.ask(job(2), false);
    writer.wake();
    writer.finish();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // finish() never waits for a job nobody woke the writer for.
    writer.ask(job(3), false);
    writer.finish();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace

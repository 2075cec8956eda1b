// The saved game survives a process killed at any moment of its saves: a
// child saves a rich late game over and over (both copies each time) and is
// killed with SIGKILL at random moments; after every kill the next load must
// get the last save the child completed, or the one it was writing, never a
// damaged file or a fresh game.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "p_singleton/ZL_Status.h"
#include "save/SaveTestFixture.h"

extern char** environ;

namespace {

#ifdef QUARVEL_SAVE_PROGRAM

// The child saving generation `first` on; its pid, or -1. `out` gets the
// read end of its standard output, where it reports each completed save.
pid_t spawnSaver(const std::string& dataDir, int64_t first, int& out) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string gen = std::to_string(first);
    char* argv[] = {const_cast<char*>(QUARVEL_SAVE_PROGRAM), const_cast<char*>("crash-child"),
                    const_cast<char*>(dataDir.c_str()), gen.data(), nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, QUARVEL_SAVE_PROGRAM, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return -1;
    }
    out = fds[0];
    return pid;
}

// Everything the child printed until it died.
std::string drain(int fd) {
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) text.append(buf, static_cast<size_t>(n));
    return text;
}

// The last whole line as a generation, or `none`.
int64_t lastReported(const std::string& text, int64_t none) {
    const auto end = text.find_last_of('\n');
    if (end == std::string::npos) return none;
    const auto before = end == 0 ? std::string::npos : text.find_last_of('\n', end - 1);
    const size_t start = before == std::string::npos ? 0 : before + 1;
    return std::stoll(text.substr(start, end - start));
}

class SaveCrash : public savetest::SaveTest {
protected:
    int temporaryFiles() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(storesDir()))
            if (e.path().filename().string().find(".tmp-") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(SaveCrash, AKilledSaveLeavesTheLastCompletedSaveOrTheOneBeingWritten) {
    constexpr int KILLS = 200;
    using Clock = std::chrono::steady_clock;
    const auto micros = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::microseconds>(d).count(); };

    // The child's start-up and one whole save, timed, so the kills spread over
    // the last of the start-up and a few saves on machines fast and slow.
    int64_t startMicros = 0, saveMicros = 0;
    {
        int out = -1;
        const auto t0 = Clock::now();
        const pid_t pid = spawnSaver(m_dir, 1, out);
        ASSERT_GT(pid, 0) << "cannot run " << QUARVEL_SAVE_PROGRAM;
        int lines = 0;
        char c = 0;
        auto t1 = t0;
        while (lines < 2 && ::read(out, &c, 1) == 1)
            if (c == '\n' && ++lines == 1) t1 = Clock::now();
        const auto t2 = Clock::now();
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(out);
        ASSERT_EQ(lines, 2) << "the child did not save";
        startMicros = micros(t1 - t0);
        saveMicros = micros(t2 - t1);
    }
    std::mt19937 rng(20260101);
    std::uniform_int_distribution<int64_t> delay(std::max<int64_t>(0, startMicros - saveMicros), startMicros + 3 * saveMicros);

    loadInNewRun();
    int64_t saved = static_cast<int64_t>(ZL_Status::clickTime);
    ASSERT_GE(saved, 1);
    int64_t backupSaved = 0;
    int keptLast = 0, gotNewer = 0, interrupted = 0;
    const auto begun = Clock::now();
    for (int k = 0; k < KILLS; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        int out = -1;
        const pid_t pid = spawnSaver(m_dir, saved + 1, out);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
        const int64_t reported = lastReported(drain(out), saved);
        ::close(out);
        if (temporaryFiles() > 0) ++interrupted;

        // The next start of the game.
        loadInNewRun();
        ASSERT_EQ(asideFiles(), std::vector<std::string>{}) << "a store was damaged";
        ASSERT_EQ(temporaryFiles(), 0) << "opening the stores takes stale temporary files away";
        ASSERT_EQ(ZL_Status::foundItems.size(), 300u) << "a fresh game";
        const int64_t g = static_cast<int64_t>(ZL_Status::clickTime);
        ASSERT_TRUE(g == reported || g == reported + 1) << "loaded " << g << ", last reported " << reported;
        // The backup is whole too, and never newer than the main copy nor
        // older than before.
        const savetest::Tree backup = readTree(backupPath());
        ASSERT_TRUE(backup.is_object()) << "the backup was damaged";
        const auto b = static_cast<int64_t>(backup["allData"]["statistic"]["clickTime"].get<double>());
        ASSERT_TRUE(b <= g && b >= backupSaved) << "backup " << b << ", main " << g << ", backup before " << backupSaved;
        backupSaved = b;
        (g == saved ? keptLast : gotNewer)++;
        saved = g;
    }
    std::printf("[          ] %d kills in %.1f s: %d kept the last save, %d found a newer one, %d left a temporary "
                "file\n",
                KILLS, static_cast<double>(micros(Clock::now() - begun)) / 1e6, keptLast, gotNewer, interrupted);
    // Without kills that land mid-write the test proves nothing.
    EXPECT_GT(interrupted, 0);
    EXPECT_GT(gotNewer, 0);
}

#endif  // QUARVEL_SAVE_PROGRAM

}  // namespace

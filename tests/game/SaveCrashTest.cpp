// The saved game survives a process killed at any moment of its saves: a
// child saves a rich late game over and over (both copies each time) and is
// killed with SIGKILL at random moments; after every kill the next load must
// get the last save the child completed, or the one it was writing, never a
// damaged file or a fresh game.
#include <fcntl.h>
#include <poll.h>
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

// Reads what the child prints until `deadline`, noting when each line
// arrived, in microseconds since `spawned`.
void watchUntil(int fd, std::chrono::steady_clock::time_point spawned, std::chrono::steady_clock::time_point deadline,
                std::string& text, std::vector<int64_t>& lineMicros) {
    using namespace std::chrono;
    for (;;) {
        const auto now = steady_clock::now();
        if (now >= deadline) return;
        const auto left = duration_cast<nanoseconds>(deadline - now).count();
        const timespec wait{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
        pollfd p{fd, POLLIN, 0};
        const int ready = ::ppoll(&p, 1, &wait, nullptr);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;  // the deadline, checked above
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return;  // the child is gone
        const int64_t at = duration_cast<microseconds>(steady_clock::now() - spawned).count();
        for (ssize_t i = 0; i < n; ++i)
            if (buf[i] == '\n') lineMicros.push_back(at);
        text.append(buf, static_cast<size_t>(n));
    }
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

    // When the kills fall comes from the children themselves: each one's
    // first completed save and the time between its saves, as this build on
    // this machine's present load takes them. A first child is timed over
    // two saves; every killed child then updates the figures with what it
    // reported before the kill, and one killed before its first save, later
    // than the figures said it would save, moves that save later. So the
    // kills keep landing around the first few saves (and so in writes)
    // whether the build is fast or slow and the machine idle or busy.
    double firstSaveMicros = 0, saveMicros = 0;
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
        firstSaveMicros = static_cast<double>(micros(t1 - t0));
        saveMicros = static_cast<double>(micros(t2 - t1));
    }
    // Recent children count most: the load on the machine changes.
    const auto follow = [](double& figure, double seen) { figure = (figure + seen) / 2; };
    std::mt19937 rng(20260101);
    loadInNewRun();
    int64_t saved = static_cast<int64_t>(ZL_Status::clickTime);
    ASSERT_GE(saved, 1);
    int64_t backupSaved = 0;
    int keptLast = 0, gotNewer = 0, interrupted = 0;
    const auto begun = Clock::now();
    for (int k = 0; k < KILLS; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        int out = -1;
        const double from = std::max(0.0, firstSaveMicros - saveMicros);
        const auto delay = static_cast<int64_t>(std::uniform_real_distribution<double>(from, firstSaveMicros + 3 * saveMicros)(rng));
        const auto spawned = Clock::now();
        const pid_t pid = spawnSaver(m_dir, saved + 1, out);
        ASSERT_GT(pid, 0);
        std::string printed;
        std::vector<int64_t> lineMicros;
        watchUntil(out, spawned, spawned + std::chrono::microseconds(delay), printed, lineMicros);
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
        printed += drain(out);
        const int64_t reported = lastReported(printed, saved);
        ::close(out);
        if (!lineMicros.empty()) follow(firstSaveMicros, static_cast<double>(lineMicros.front()));
        else if (static_cast<double>(delay) > firstSaveMicros) follow(firstSaveMicros, static_cast<double>(delay) + saveMicros);
        for (size_t i = 1; i < lineMicros.size(); ++i) follow(saveMicros, static_cast<double>(lineMicros[i] - lineMicros[i - 1]));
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
                "file; a child's first save came after %.0f ms, the next ones every %.0f ms\n",
                KILLS, static_cast<double>(micros(Clock::now() - begun)) / 1e6, keptLast, gotNewer, interrupted,
                firstSaveMicros / 1e3, saveMicros / 1e3);
    // Without kills that land mid-write the test proves nothing.
    EXPECT_GT(interrupted, 0);
    EXPECT_GT(gotNewer, 0);
}

#endif  // QUARVEL_SAVE_PROGRAM

}  // namespace

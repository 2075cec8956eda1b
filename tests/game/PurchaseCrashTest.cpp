// Store packs are credited exactly once however often the process dies: a
// child plays the game and buys the first pack over and over (each bought,
// credited, saved, acknowledged and consumed before the next), and is
// killed with SIGKILL at random moments, a hundred times, each new child
// starting on the same data folder. After a last, quiet start the saved
// game holds the diamonds it began with plus 10 for every order the store's
// stand-in sold (as its log names them), each order once in the ledger, and
// the store owns nothing.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

extern char** environ;

namespace {

#ifdef QUARVEL_PURCHASE_PROGRAM

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr double START_DIAMONDS = 7;
constexpr double PACK_DIAMONDS = 10;

// The child in `mode` on `dir`; its pid, or -1. `out` gets the read end of
// its standard output.
pid_t spawnChild(const char* mode, const std::string& dir, int& out) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    char* argv[] = {const_cast<char*>(QUARVEL_PURCHASE_PROGRAM), const_cast<char*>(mode),
                    const_cast<char*>(dir.c_str()), nullptr};
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, QUARVEL_PURCHASE_PROGRAM, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return -1;
    }
    out = fds[0];
    return pid;
}

// A line the child printed and when it arrived, in microseconds since it
// was started.
struct Said {
    std::string line;
    int64_t micros;
};

// Reads the child's lines until `deadline` (or until it has printed
// `stopAfter` lines, when above 0).
std::vector<Said> watchUntil(int fd, Clock::time_point spawned, Clock::time_point deadline, size_t stopAfter = 0) {
    using namespace std::chrono;
    std::vector<Said> said;
    std::string partial;
    for (;;) {
        if (stopAfter > 0 && said.size() >= stopAfter) return said;
        const auto now = Clock::now();
        if (now >= deadline) return said;
        const auto left = duration_cast<nanoseconds>(deadline - now).count();
        const timespec wait{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
        pollfd p{fd, POLLIN, 0};
        const int ready = ::ppoll(&p, 1, &wait, nullptr);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;  // the deadline, checked above
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return said;  // the child is gone
        const int64_t at = duration_cast<microseconds>(Clock::now() - spawned).count();
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] != '\n') {
                partial += buf[i];
                continue;
            }
            said.push_back({partial, at});
            partial.clear();
        }
    }
}

Json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

class PurchaseCrash : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "quarvel-purchase-crash-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
        std::filesystem::create_directories(m_dir + "/stores");
        std::filesystem::copy_file(std::string(QUARVEL_SOURCE_DIR) + "/tests/drivers/stores/purchase-loop.json",
                                   m_dir + "/stores/quarvellaunch1.json");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Every order id the store's stand-in has named in its log: sold and
    // reported, sold and held, listed, consumed. An order sold by a child
    // killed before it reported the sale is listed by the next one.
    std::set<std::string> ordersInLog() const {
        std::set<std::string> orders;
        std::ifstream in(m_dir + "/services.log");
        for (std::string text; std::getline(in, text);) {
            const Json line = Json::parse(text, nullptr, false);
            if (line.is_discarded() || line.value("service", "") != "billing") continue;
            if (line.contains("orderId") && line["orderId"].is_string()) orders.insert(line["orderId"].get<std::string>());
            if (line.contains("purchases") && line["purchases"].is_array())
                for (const Json& p : line["purchases"])
                    if (p.contains("orderId") && p["orderId"].is_string()) orders.insert(p["orderId"].get<std::string>());
        }
        return orders;
    }
    size_t ownedByStore() const {
        const Json owned = readJson(m_dir + "/stores/standin_billing.json");
        return owned.is_object() && owned.contains("owned") ? owned["owned"].size() : 0;
    }
    Json mainStore() const { return readJson(m_dir + "/stores/quarvellaunch1.json"); }
    static double diamonds(const Json& store) { return store["allData"]["statistic"]["diamond"].get<double>(); }
    static std::vector<std::string> ledger(const Json& store) {
        std::vector<std::string> out;
        if (store.contains("creditedOrders"))
            for (const Json& id : store["creditedOrders"]) out.push_back(id.get<std::string>());
        return out;
    }

    std::string m_dir;
};

TEST_F(PurchaseCrash, EveryOrderSoldIsCreditedOnceThroughAHundredKills) {
    constexpr int KILLS = 100;
    const auto micros = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::microseconds>(d).count(); };

    // When the kills fall comes from the children themselves, as this build
    // on this machine's present load runs them: the moment a child is ready
    // to buy (its start and its own listing done) and the time one pack
    // takes. A first child is timed over two packs; every killed child then
    // updates the figures with what it printed before the kill, and one
    // killed before it was ready, later than the figures said it would be,
    // moves that moment later. So the kills keep landing around the start's
    // listing and the first packs, on a fast build or a sanitizer build, on
    // an idle or a busy machine.
    double readyMicros = 0, packMicros = 0;
    {
        int out = -1;
        const auto spawned = Clock::now();
        const pid_t pid = spawnChild("loop", m_dir, out);
        ASSERT_GT(pid, 0) << "cannot run " << QUARVEL_PURCHASE_PROGRAM;
        const std::vector<Said> said = watchUntil(out, spawned, spawned + std::chrono::seconds(120), 3);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(out);
        ASSERT_EQ(said.size(), 3u) << "the child did not buy";
        ASSERT_EQ(said[0].line, "ready");
        readyMicros = static_cast<double>(said[0].micros);
        packMicros = static_cast<double>(said[2].micros - said[1].micros);
    }
    // Recent children count most: the load on the machine changes.
    const auto follow = [](double& figure, double seen) { figure = (figure + seen) / 2; };
    std::mt19937 rng(20260102);
    int killedStarting = 0, killedBuying = 0, killedOwning = 0;
    const auto begun = Clock::now();
    for (int k = 0; k < KILLS; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        const double from = std::max(0.0, readyMicros - packMicros);
        const auto delay =
            static_cast<int64_t>(std::uniform_real_distribution<double>(from, readyMicros + 3 * packMicros)(rng));
        int out = -1;
        const auto spawned = Clock::now();
        const pid_t pid = spawnChild("loop", m_dir, out);
        ASSERT_GT(pid, 0);
        const std::vector<Said> said = watchUntil(out, spawned, spawned + std::chrono::microseconds(delay));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
        ::close(out);

        bool ready = false;
        int64_t lastSold = -1;
        for (const Said& s : said) {
            if (s.line == "ready") {
                ready = true;
                follow(readyMicros, static_cast<double>(s.micros));
            } else if (s.line == "sold") {
                if (lastSold >= 0) follow(packMicros, static_cast<double>(s.micros - lastSold));
                lastSold = s.micros;
            }
        }
        if (!ready && static_cast<double>(delay) > readyMicros)
            follow(readyMicros, static_cast<double>(delay) + packMicros);
        (ready ? killedBuying : killedStarting)++;
        if (ownedByStore() > 0) ++killedOwning;

        // Whatever moment it died at, nothing was credited twice and nothing
        // the store has not sold.
        const Json store = mainStore();
        ASSERT_TRUE(store.is_object()) << "the main store was damaged";
        const std::set<std::string> sold = ordersInLog();
        const std::vector<std::string> credited = ledger(store);
        const std::set<std::string> creditedOnce(credited.begin(), credited.end());
        ASSERT_EQ(creditedOnce.size(), credited.size()) << "an order is in the ledger twice";
        for (const std::string& order : credited) ASSERT_TRUE(sold.count(order)) << order << " was never sold";
        ASSERT_EQ(diamonds(store), START_DIAMONDS + PACK_DIAMONDS * static_cast<double>(credited.size()));
    }

    // The last start, left alone: it credits what is left and consumes it.
    int out = -1;
    const auto spawned = Clock::now();
    const pid_t pid = spawnChild("settle", m_dir, out);
    ASSERT_GT(pid, 0);
    watchUntil(out, spawned, spawned + std::chrono::seconds(120));
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(out);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the last start did not settle, status " << status;

    const std::set<std::string> sold = ordersInLog();
    const Json store = mainStore();
    const std::vector<std::string> credited = ledger(store);
    const std::set<std::string> creditedOnce(credited.begin(), credited.end());
    std::vector<std::string> lost;
    std::set_difference(sold.begin(), sold.end(), creditedOnce.begin(), creditedOnce.end(), std::back_inserter(lost));
    EXPECT_TRUE(lost.empty()) << lost.size() << " orders sold and never credited, " << lost.front() << " the first";
    EXPECT_EQ(credited.size(), sold.size());
    EXPECT_EQ(diamonds(store), START_DIAMONDS + PACK_DIAMONDS * static_cast<double>(sold.size()));
    EXPECT_EQ(ownedByStore(), 0u);
    std::printf("[          ] %d kills in %.1f s: %d while starting, %d while buying, %d with an order owned; "
                "%zu packs sold; a child was ready after %.0f ms, a pack took %.0f ms\n",
                KILLS, static_cast<double>(micros(Clock::now() - begun)) / 1e6, killedStarting, killedBuying,
                killedOwning, sold.size(), readyMicros / 1e3, packMicros / 1e3);
    // Kills that never fall inside a purchase prove nothing.
    EXPECT_GT(killedOwning, 0);
    EXPECT_GT(killedStarting, 0);
}

#endif  // QUARVEL_PURCHASE_PROGRAM

}  // namespace

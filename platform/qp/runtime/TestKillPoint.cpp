#include "qp/runtime/TestKillPoint.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "qp/runtime/Settings.h"

namespace qp {

bool testKillPointNamed(const std::string& key, std::string_view point) {
    return !point.empty() && Settings::instance().has(key) && Settings::instance().getString(key) == point;
}

void testKillNow(std::string_view what, std::string_view point) {
    std::string line;
    line.append(what).append(" kill point: ").append(point).append("\n");
    // One write, so the line is whole even when another thread logs.
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
    ::kill(::getpid(), SIGKILL);
    std::abort();  // not reached
}

void testKillPoint(const std::string& key, std::string_view what, std::string_view point) {
    if (testKillPointNamed(key, point)) testKillNow(what, point);
}

}  // namespace qp

#pragma once
#include <string>
#include <string_view>

namespace qp {

// Test-only crash points. A crash test names one point in a setting (for
// example test.purchase.killAt=saved); the process then ends with SIGKILL
// at that point, after the line "<what> kill point: <point>" on standard
// error, so a restart on the same data folder can be checked. A setting
// that is not given never kills.

// Whether the setting `key` names `point`. Reads the settings: ask on the
// frame thread.
bool testKillPointNamed(const std::string& key, std::string_view point);
// Kills the process at once; safe from any thread (the settings are not
// read).
[[noreturn]] void testKillNow(std::string_view what, std::string_view point);
// Both: kills when the setting names the point.
void testKillPoint(const std::string& key, std::string_view what, std::string_view point);

}  // namespace qp

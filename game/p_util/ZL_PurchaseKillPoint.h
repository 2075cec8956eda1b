#pragma once
#include <string>
#include <string_view>

#include "qp/runtime/TestKillPoint.h"

// Test-only: the named points of a store purchase where a crash test makes
// the process SIGKILL itself (setting test.purchase.killAt, documented with
// the stand-ins' keys). Never given, they do nothing.
namespace ZL_PurchaseKillPoint {

inline const std::string SETTING = "test.purchase.killAt";

// Whether the setting names `point` (frame thread).
inline bool named(std::string_view point) { return qp::testKillPointNamed(SETTING, point); }
// Kills now (any thread).
[[noreturn]] inline void killNow(std::string_view point) { qp::testKillNow("purchase", point); }
// Kills when the setting names `point` (frame thread).
inline void at(std::string_view point) { qp::testKillPoint(SETTING, "purchase", point); }

}  // namespace ZL_PurchaseKillPoint

#pragma once
#include <string>

#include "qp/image/Bitmap.h"

namespace qtest {

// Compares a rendered picture with tests/golden/<name>.png. A channel may
// differ by `tolerance` and up to `maxDiffPixels` pixels may differ more.
// On a mismatch it writes <name>.actual.png, <name>.expected.png and
// <name>.diff.png into the test output folder and fails the test.
// With QUARVEL_UPDATE_GOLDEN=1 in the environment a missing or differing
// golden is (re)written instead, for reviewing by eye and committing.
void expectMatchesGolden(const qp::Bitmap& actual, const std::string& name, int tolerance = 8,
                         int maxDiffPixels = 0);

// Folder for pictures tests leave behind (created on demand).
std::string testOutputDir();

}  // namespace qtest

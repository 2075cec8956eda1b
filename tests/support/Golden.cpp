/*
 * Compares a picture with its stored PNG and ends in one of three ways: a silent pass, a rewritten
 * golden in update mode, or a failure that leaves pictures in the output folder.
 */
#include "support/Golden.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

namespace qtest {

std::string testOutputDir() {
    std::filesystem::path p(QUARVEL_TEST_OUTPUT_DIR);
    std::error_code ec;
    // With the error code, a folder that cannot be created does not throw, and the path is
    // returned regardless.
    std::filesystem::create_directories(p, ec);
    return p.string();
}

void expectMatchesGolden(const qp::Bitmap& actual, const std::string& name, int tolerance, int maxDiffPixels) {
    const std::string goldenPath = std::string(QUARVEL_SOURCE_DIR) + "/tests/golden/" + name + ".png";
    const char* update = std::getenv("QUARVEL_UPDATE_GOLDEN");
    const bool updating = update && std::string(update) == "1";
    std::string err;
    auto expected = qp::Bitmap::loadPng(goldenPath, &err);
    const std::string out = testOutputDir() + "/" + name;
    if (!expected) {
        if (updating) {
            ASSERT_TRUE(actual.savePng(goldenPath, &err)) << err;
            return;
        }
        actual.savePng(out + ".actual.png");
        FAIL() << "no golden image " << goldenPath << " (" << err << "); actual picture written to " << out
               << ".actual.png";
    }
    int diff = qp::Bitmap::countDiffPixels(actual, *expected, tolerance);
    // Tested before update mode, so a golden that still matches within the limits is not
    // rewritten.
    if (diff <= maxDiffPixels) return;
    if (updating) {
        ASSERT_TRUE(actual.savePng(goldenPath, &err)) << err;
        return;
    }
    actual.savePng(out + ".actual.png");
    expected->savePng(out + ".expected.png");
    if (actual.width() == expected->width() && actual.height() == expected->height()) {
        qp::Bitmap d(actual.width(), actual.height(), 0x000000FF);
        // Marks every unequal pixel, ignoring the tolerance: with tolerance 8, a channel off by 1
        // is marked here though it is not counted in diff.
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                if (actual.pixel(x, y) != expected->pixel(x, y)) d.setPixel(x, y, 0xFF00FFFF);
        d.savePng(out + ".diff.png");
    }
    // Non-fatal, so an enclosing ASSERT_NO_FATAL_FAILURE does not stop on a mismatch, while a
    // missing golden does trip it.
    ADD_FAILURE() << name << ": " << diff << " pixels differ by more than " << tolerance << " (allowed "
                  << maxDiffPixels << "); see " << out << ".{actual,expected,diff}.png";
}

}  // namespace qtest

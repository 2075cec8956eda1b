/*
 * Checks the easing curves against one table, which pairs each curve with its name and its value
 * halfway. The first test samples ease() at the ends, just inside them, at the middle and outside
 * the range; the second sends the names through the lookup in both directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "qp/anim/Transitions.h"

namespace qp {
namespace {

struct CurveCase {
    Transition transition;
    const char* name;
    double atHalf;  // worked out by hand from the curve's formula
};

// An in curve and its out curve are mirror images, so their values at half add up to 1, as
// 0.234375 and 0.765625 do for bounce.
const CurveCase kCurves[] = {
    {Transition::Linear, "linear", 0.5},
    {Transition::EaseIn, "easeIn", 0.25},
    {Transition::EaseOut, "easeOut", 0.75},
    {Transition::EaseInOut, "easeInOut", 0.5},
    {Transition::CubicIn, "cubicIn", 0.125},
    {Transition::CubicOut, "cubicOut", 0.875},
    {Transition::CubicInOut, "cubicInOut", 0.5},
    {Transition::SineIn, "sineIn", 1 - std::sqrt(0.5)},
    {Transition::SineOut, "sineOut", std::sqrt(0.5)},
    {Transition::SineInOut, "sineInOut", 0.5},
    {Transition::CircIn, "circIn", 1 - std::sqrt(0.75)},
    {Transition::CircOut, "circOut", std::sqrt(0.75)},
    {Transition::CircInOut, "circInOut", 0.5},
    {Transition::BounceIn, "bounceIn", 0.234375},
    {Transition::BounceOut, "bounceOut", 0.765625},
    {Transition::ElasticIn, "elasticIn", -std::sqrt(0.5) / 32},
    {Transition::ElasticOut, "elasticOut", 1 + std::sqrt(0.5) / 32},
    {Transition::BackIn, "backIn", -0.0876975},
    {Transition::BackOut, "backOut", 1.0876975},
};

TEST(AnimTransitions, EveryCurveRunsFromExactlyZeroToExactlyOneThroughItsMidpoint) {
    // Ends the test at once on a mismatch, as the loop below would silently pass over a curve
    // missing from the table.
    ASSERT_EQ(std::size(kCurves), allTransitions().size()) << "a curve has no row here";
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ease(c.transition, 0.0), 0.0);
        EXPECT_EQ(ease(c.transition, 1.0), 1.0);
        // The curve itself meets the endpoints, with no jump for the clamp to
        // hide (circular curves are steep there, hence the short distance).
        EXPECT_NEAR(ease(c.transition, 1e-12), 0.0, 1e-5);
        EXPECT_NEAR(ease(c.transition, 1 - 1e-12), 1.0, 1e-5);
        EXPECT_NEAR(ease(c.transition, 0.5), c.atHalf, 1e-6);
        // Out of range ratios hold the ends instead of extrapolating.
        EXPECT_EQ(ease(c.transition, -0.5), 0.0);
        EXPECT_EQ(ease(c.transition, 2.0), 1.0);
        // NaN fails every ordered comparison, so range checks alone may let it through; it has to
        // count as the start.
        EXPECT_EQ(ease(c.transition, std::nan("")), 0.0);
    }
}

TEST(AnimTransitions, NamesRoundTripAndUnknownNamesAreRefused) {
    for (const CurveCase& c : kCurves) {
        EXPECT_EQ(transitionName(c.transition), c.name);
        EXPECT_EQ(transitionFromName(c.name), c.transition) << c.name;
    }
    // Near misses such as wrong case, a hyphen, a family without its direction or a trailing space
    // show that the match has to be exact.
    for (const char* bad : {"", "EaseOut", "ease-out", "bounce", "easeOut "})
        EXPECT_FALSE(transitionFromName(bad).has_value()) << '"' << bad << '"';
    EXPECT_EQ(transitionName(DEFAULT_TRANSITION), "easeOut");
}

}  // namespace
}  // namespace qp

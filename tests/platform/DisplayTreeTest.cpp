/*
 * Checks a display tree by what can be seen from outside: child order, bounds, point mapping, hit
 * tests, events and clipping. Drawing is looked at in two ways. renderInto sends a stage through a
 * Painter to a recording device, whose list of fills shows order, alpha and clip without pixels,
 * while the pixel fixtures render on a software surface and read colours back. Expected numbers
 * are worked out by hand with y pointing down, so a positive rotation turns clockwise: a quarter
 * turn takes (x, y) to (-y, x).
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Image.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/events/Event.h"
#include "qp/image/Bitmap.h"
#include "qp/render/Painter.h"
#include "qp/render/RenderBackend.h"
#include "qp/render/SdlRenderBackend.h"
#include "support/NullRenderBackend.h"
#include "support/RenderStage.h"

namespace {

using qp::DisplayObject;
using qp::Event;
using qp::Point;
using qp::Quad;
using qp::Rect;
using qp::Sprite;
using qp::Stage;

// The name serves as the quad's identity: childNames and the event logs compare names, so an
// expected order can be written as plain strings. The draw-order test uses the colour in the same
// way.
std::shared_ptr<Quad> namedQuad(const std::string& name, double w, double h, uint32_t rgb = 0xFFFFFF) {
    auto q = std::make_shared<Quad>(w, h, rgb);
    q->setName(name);
    return q;
}

// Reads the list from index 0 up, which is also the order of drawing, so the first name belongs to
// the rearmost child.
std::vector<std::string> childNames(const Sprite& s) {
    std::vector<std::string> out;
    for (auto& c : s.children()) out.push_back(c->name());
    return out;
}

// Rotations leave tiny floating-point remainders, so the sides are compared within 1e-9 rather
// than exactly. Each side has its own check, so one run reports every side that is off.
void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

// Remembers what the tree asked the device to do, in order.
class RecordingBackend final : public qtest::NullRenderBackend {
public:
    // One fillQuad call together with the clip in force when it came. topLeft takes whichever
    // corner is passed first.
    struct Fill {
        uint32_t rgb;
        double alpha;
        Point topLeft;
        std::optional<Rect> clip;
    };

    // The tests that read clip rectangles back use a stage of 400 x 400 as well, so one stage unit
    // is one output pixel there and the expected numbers need no scaling.
    RecordingBackend() : NullRenderBackend(400, 400) {}

    // A fill does not carry its clip with it, so the latest value is kept here for fillQuad to
    // read. An empty optional means that nothing is clipped.
    void setClip(const std::optional<Rect>& r) override {
        clip = r;
        clipLog.push_back(r);
    }
    // The clip is copied into the record, so a later setClip cannot change what an earlier fill
    // reports. The blend mode is not recorded.
    void fillQuad(const Point c[4], uint32_t rgb, double alpha, qp::BlendMode) override {
        fills.push_back({rgb, alpha, c[0], clip});
    }

    std::optional<Rect> clip;
    std::vector<std::optional<Rect>> clipLog;
    // A new frame does not empty this list. A test that renders twice clears it in between, or the
    // second picture would be appended to the first.
    std::vector<Fill> fills;
};

// The Painter lives for a single frame, so no state it holds passes from one call to the next. The
// background goes in through beginFrame and adds no entry to a RecordingBackend's fills.
void renderInto(qp::RenderBackend& b, Stage& stage) {
    b.beginFrame(stage.color());
    qp::Painter p(b);
    stage.render(p);
    b.endFrame();
}

// --- the child list ---------------------------------------------------------

TEST(DisplayTree, AddInsertAndRemoveKeepOrderAndParents) {
    Sprite root;
    auto a = namedQuad("a", 1, 1), b = namedQuad("b", 1, 1), c = namedQuad("c", 1, 1), d = namedQuad("d", 1, 1);
    root.addChild(a);
    root.addChild(c);
    root.addChildAt(b, 1);
    root.addChildAt(d, 99);  // past the end: appended
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(b->parent(), &root);

    root.addChildAt(d, 0);  // already a child: moves it
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"d", "a", "b", "c"}));

    // The removed child is handed back as an owning pointer, so a caller with no other reference
    // can keep it alive.
    auto removed = root.removeChild(a.get());
    EXPECT_EQ(removed, a);
    EXPECT_EQ(a->parent(), nullptr);
    c->removeFromParent();
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"d", "b"}));
    // An index past the end and an object that is not a child both give null and leave the list as
    // it was.
    EXPECT_EQ(root.removeChildAt(5), nullptr);
    EXPECT_EQ(root.removeChild(a.get()), nullptr);
    a->removeFromParent();  // no parent: nothing happens

    root.removeChildren();
    EXPECT_EQ(root.numChildren(), 0);
    EXPECT_EQ(b->parent(), nullptr);
}

// The caller does not have to detach the child first: the second addChild takes it out of the old
// list. This keeps the rule that an object has one parent at most and stands in one list.
TEST(DisplayTree, AddingToAnotherParentMovesTheChild) {
    Sprite first, second;
    auto q = namedQuad("q", 1, 1);
    first.addChild(q);
    second.addChild(q);
    EXPECT_EQ(first.numChildren(), 0);
    EXPECT_EQ(second.numChildren(), 1);
    EXPECT_EQ(q->parent(), &second);
}

// Both calls are refused quietly and must leave the existing link alone. Containers own their
// children through shared pointers, so a cycle would never be freed, and a walk down the tree
// would not end.
TEST(DisplayTree, ContainerRefusesItselfAndItsAncestorsAsChildren) {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    outer->addChild(inner);
    inner->addChild(outer);  // would make a cycle
    outer->addChild(outer);
    EXPECT_EQ(outer->parent(), nullptr);
    EXPECT_EQ(inner->parent(), outer.get());
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_EQ(outer->numChildren(), 1);
}

TEST(DisplayTree, ChildByNameIndexAndReordering) {
    Sprite root;
    for (auto n : {"a", "b", "c"}) root.addChild(namedQuad(n, 1, 1));
    DisplayObject* b = root.getChildByName("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "b");
    EXPECT_EQ(root.getChildByName("zz"), nullptr);
    EXPECT_EQ(root.getChildIndex(b), 1);

    // The index is the place b has in the finished list: a, b, c becomes a, c, b.
    root.setChildIndex(b, 2);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "c", "b"}));
    // The two trade places and whatever lies between stays put: a at 0 and b at 2 change over, and
    // c keeps index 1.
    root.swapChildren(root.getChildByName("a"), b);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"b", "c", "a"}));
    root.sortChildren([](const DisplayObject& x, const DisplayObject& y) { return x.name() < y.name(); });
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "b", "c"}));

    auto grand = std::make_shared<Sprite>();
    auto leaf = namedQuad("leaf", 1, 1);
    grand->addChild(leaf);
    root.addChild(grand);
    EXPECT_TRUE(root.contains(leaf.get()));
    // An object counts as containing itself, and the search goes down through grandchildren,
    // unlike the lookup by name below.
    EXPECT_TRUE(root.contains(&root));
    EXPECT_FALSE(grand->contains(b));
    // Only direct children are found by name.
    EXPECT_EQ(root.getChildByName("leaf"), nullptr);
}

// The colours 1 to 6 are serial numbers for the fills. Number 5 is invisible and number 6 has
// alpha 0, and neither may reach the device at all, so the list ends at four entries.
TEST(DisplayTree, ChildrenDrawInListOrderDepthFirst) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto group = std::make_shared<Sprite>();
    stage->addChild(namedQuad("back", 10, 10, 0x000001));
    stage->addChild(group);
    group->addChild(namedQuad("inner1", 10, 10, 0x000002));
    group->addChild(namedQuad("inner2", 10, 10, 0x000003));
    stage->addChild(namedQuad("front", 10, 10, 0x000004));
    auto hidden = namedQuad("hidden", 10, 10, 0x000005);
    hidden->setVisible(false);
    group->addChild(hidden);
    auto clear = namedQuad("clear", 10, 10, 0x000006);
    clear->setAlpha(0);
    stage->addChild(clear);

    RecordingBackend rec;
    renderInto(rec, *stage);
    std::vector<uint32_t> order;
    for (auto& f : rec.fills) order.push_back(f.rgb);
    EXPECT_EQ(order, (std::vector<uint32_t>{1, 2, 3, 4}));

    // Moving a container moves its whole branch in the drawing order: 2 and 3 now come before 1,
    // while their order inside the group stays the same.
    stage->setChildIndex(group.get(), 0);
    rec.fills.clear();
    renderInto(rec, *stage);
    order.clear();
    for (auto& f : rec.fills) order.push_back(f.rgb);
    EXPECT_EQ(order, (std::vector<uint32_t>{2, 3, 1, 4}));
}

// The group has no picture of its own, so there is a single fill, and its alpha is the product
// along the path: 0.5 x 0.5 = 0.25.
TEST(DisplayTree, AlphaMultipliesDownTheTree) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto group = std::make_shared<Sprite>();
    group->setAlpha(0.5);
    auto q = namedQuad("q", 10, 10);
    q->setAlpha(0.5);
    group->addChild(q);
    stage->addChild(group);
    RecordingBackend rec;
    renderInto(rec, *stage);
    ASSERT_EQ(rec.fills.size(), 1u);
    EXPECT_DOUBLE_EQ(rec.fills[0].alpha, 0.25);
}

// --- geometry -----------------------------------------------------------------

struct BoundsCase {
    // Becomes part of the test's name through the lambda at the end of the table, so it must be
    // unique there and hold letters, digits or underscores, as GoogleTest requires.
    const char* what;
    // The table fills these by position, so their order matters. Rotation is in degrees. The pivot
    // is in the quad's own units, before scaling: in "pivotScaled" the left edge is 100 - 2 x 20 =
    // 60.
    double x, y, scaleX, scaleY, rotation, pivotX, pivotY;
    Rect expected;  // of a 40 x 20 quad, in its parent's space
};

class QuadBounds : public ::testing::TestWithParam<BoundsCase> {};

// Asks for the same rectangle in three ways that must agree: the quad's bounds in its parent, its
// width and height, and the bounds of a parent that holds nothing else. Width and height are thus
// the size after the transform, not the 40 x 20 the quad was made with.
TEST_P(QuadBounds, BoundsWidthAndHeightFollowTheTransform) {
    const BoundsCase& c = GetParam();
    Sprite parent;
    auto q = std::make_shared<Quad>(40, 20);
    parent.addChild(q);
    q->setPosition(c.x, c.y);
    q->setScaleX(c.scaleX);
    q->setScaleY(c.scaleY);
    q->setRotation(c.rotation);
    q->setPivotX(c.pivotX);
    q->setPivotY(c.pivotY);
    Rect b = q->bounds();
    expectRect(b, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    EXPECT_NEAR(q->width(), c.expected.width, 1e-9);
    EXPECT_NEAR(q->height(), c.expected.height, 1e-9);
    Rect inParent = parent.bounds(&parent);
    expectRect(inParent, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
}

// A box of w x h turned by 45 degrees is w cos 45 + h sin 45 wide. As sine and cosine are equal
// there, the height comes out the same: 60 / 1.414, about 42.43.
const double HALF_DIAGONAL_45 = (40 + 20) / std::sqrt(2.0);

// Cases can be traced by hand. "rotated90" takes (x, y) to (-y, x), so 0..40 by 0..20 becomes x
// -20..0, y 0..40. "rotated90AboutCentre" puts the pivot (20, 10) on (50, 50), and the turned 20 x
// 40 box then starts at (40, 30). "mirrored" runs left from x = 10 to -30.
INSTANTIATE_TEST_SUITE_P(
    Transforms, QuadBounds,
    ::testing::Values(BoundsCase{"plain", 10, 5, 1, 1, 0, 0, 0, {10, 5, 40, 20}},
                      BoundsCase{"scaled", 10, 5, 2, 0.5, 0, 0, 0, {10, 5, 80, 10}},
                      BoundsCase{"mirrored", 10, 5, -1, 1, 0, 0, 0, {-30, 5, 40, 20}},
                      BoundsCase{"pivot", 100, 100, 1, 1, 0, 20, 10, {80, 90, 40, 20}},
                      BoundsCase{"pivotScaled", 100, 100, 2, 2, 0, 20, 10, {60, 80, 80, 40}},
                      BoundsCase{"rotated90", 0, 0, 1, 1, 90, 0, 0, {-20, 0, 20, 40}},
                      BoundsCase{"rotated90AboutCentre", 50, 50, 1, 1, 90, 20, 10, {40, 30, 20, 40}},
                      BoundsCase{"rotated180Scaled", 0, 0, 2, 1, 180, 0, 0, {-80, -20, 80, 20}},
                      BoundsCase{"rotated45AboutCentre", 0, 0, 1, 1, 45, 20, 10,
                                 {-HALF_DIAGONAL_45 / 2, -HALF_DIAGONAL_45 / 2, HALF_DIAGONAL_45,
                                  HALF_DIAGONAL_45}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DisplayTree, ContainerBoundsUniteChildrenThroughItsTransform) {
    Sprite root;
    auto box = std::make_shared<Sprite>();
    root.addChild(box);
    auto a = std::make_shared<Quad>(10, 10);
    auto b = std::make_shared<Quad>(10, 10);
    b->setPosition(30, 20);
    box->addChild(a);
    box->addChild(b);
    // In the box's own space its transform plays no part. The quads cover 0..10 by 0..10 and
    // 30..40 by 20..30, which together span 40 x 30.
    expectRect(box->bounds(box.get()), 0, 0, 40, 30);
    box->setPosition(100, 0);
    box->setRotation(90);
    box->setScale(2);
    // Rotated a quarter turn clockwise and doubled: x' = -2y + 100, y' = 2x.
    expectRect(box->bounds(), 40, 0, 60, 80);
    EXPECT_NEAR(box->width(), 60, 1e-9);
    // Bounds in a sibling's space go through the common root.
    auto other = std::make_shared<Sprite>();
    other->setPosition(10, 10);
    root.addChild(other);
    // The quad covers x 80..100, y 0..20 in the root. The sibling's origin is at (10, 10), so
    // taking that off gives (70, -10) with the size unchanged.
    expectRect(a->bounds(other.get()), 70, -10, 20, 20);

    // An empty container sits at its origin with no size.
    auto empty = std::make_shared<Sprite>();
    empty->setPosition(7, 8);
    root.addChild(empty);
    expectRect(empty->bounds(), 7, 8, 0, 0);
}

// The same setter works in two ways. A container has no size of its own, so it changes scale: 40
// wide set to 80 gives a scaleX of 2. A quad changes its own size and keeps its scale, so after
// setWidth(10) at scale 2 its width() reads 20.
TEST(DisplayTree, SetWidthScalesContainersAndResizesQuads) {
    auto box = std::make_shared<Sprite>();
    box->addChild(std::make_shared<Quad>(40, 20));
    box->setWidth(80);
    box->setHeight(10);
    EXPECT_DOUBLE_EQ(box->scaleX(), 2);
    EXPECT_DOUBLE_EQ(box->scaleY(), 0.5);
    EXPECT_NEAR(box->width(), 80, 1e-9);

    auto q = std::make_shared<Quad>(40, 20);
    q->setScale(2);
    q->setWidth(10);  // a quad's size is its own: scale is kept
    EXPECT_DOUBLE_EQ(q->scaleX(), 2);
    EXPECT_NEAR(q->width(), 20, 1e-9);
}

TEST(DisplayTree, LocalAndGlobalPointsRoundTripThroughNestedTransforms) {
    auto stage = std::make_shared<Stage>(400, 400);
    auto outer = std::make_shared<Sprite>();
    outer->setPosition(100, 100);
    outer->setRotation(90);
    auto inner = std::make_shared<Sprite>();
    inner->setPosition(10, 0);
    // With uneven scales the order of scaling and turning matters, so a product or an inverse
    // taken the wrong way round would show up in the checks below.
    inner->setScaleX(2);
    inner->setScaleY(0.5);
    inner->setPivotX(5);
    inner->setRotation(-30);
    auto leaf = std::make_shared<Quad>(5, 5);
    leaf->setPosition(3, 4);
    stage->addChild(outer);
    outer->addChild(inner);
    inner->addChild(leaf);

    // The quarter turn takes (10, 0) to (0, 10), and the position adds (100, 100), which gives
    // (100, 110).
    Point g = outer->localToGlobal({10, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 110, 1e-9);
    Point back = outer->globalToLocal({100, 110});
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    // Some of these points lie far outside the 5 x 5 leaf: mapping a point between spaces is not
    // limited to the object's area.
    for (Point p : {Point{0, 0}, Point{1, 2}, Point{-7.5, 13.25}, Point{250, -40}}) {
        Point there = leaf->localToGlobal(p);
        Point again = leaf->globalToLocal(there);
        EXPECT_NEAR(again.x, p.x, 1e-9);
        EXPECT_NEAR(again.y, p.y, 1e-9);
        // A transform to another object's space agrees with going through global space.
        Point viaMatrix = leaf->transformationMatrixTo(outer.get()).apply(p);
        Point viaGlobal = outer->globalToLocal(there);
        EXPECT_NEAR(viaMatrix.x, viaGlobal.x, 1e-9);
        EXPECT_NEAR(viaMatrix.y, viaGlobal.y, 1e-9);
    }
}

// --- hit testing ----------------------------------------------------------------

class HitTest : public ::testing::Test {
protected:
    // On the stage, lower then covers 100..150 and upper 110..130 on both axes. So (115, 115) lies
    // over both quads and (105, 105) over lower alone.
    void SetUp() override {
        stage->addChild(group);
        group->setPosition(100, 100);
        group->addChild(lower);
        group->addChild(upper);
        upper->setPosition(10, 10);
    }
    // Takes stage coordinates. The result is a plain pointer into the tree that owns nothing, or
    // null when the point is off the stage.
    DisplayObject* at(double x, double y) { return stage->hitTest({x, y}); }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(300, 300);
    std::shared_ptr<Sprite> group = std::make_shared<Sprite>();
    std::shared_ptr<Quad> lower = namedQuad("lower", 50, 50);
    std::shared_ptr<Quad> upper = namedQuad("upper", 20, 20);
};

TEST_F(HitTest, TopmostObjectWins) {
    EXPECT_EQ(at(115, 115), upper.get());
    EXPECT_EQ(at(105, 105), lower.get());
    EXPECT_EQ(at(5, 5), stage.get());  // empty space belongs to the stage
    EXPECT_EQ(at(-1, 5), nullptr);     // outside the stage
    // The far edge does not belong to the stage: a width of 300 covers x from 0 up to, but not
    // including, 300.
    EXPECT_EQ(at(300, 5), nullptr);
    group->setChildIndex(upper.get(), 0);
    EXPECT_EQ(at(115, 115), lower.get());
}

TEST_F(HitTest, InvisibleAndUntouchableAreSkippedButAlphaIsNot) {
    upper->setVisible(false);
    EXPECT_EQ(at(115, 115), lower.get());
    upper->setVisible(true);
    upper->setTouchable(false);
    EXPECT_EQ(at(115, 115), lower.get());
    upper->setTouchable(true);
    // Drawing and touching differ here: an object with alpha 0 is left out of the picture but
    // still takes touches. To let touches pass through, hide it or make it untouchable.
    upper->setAlpha(0);
    EXPECT_EQ(at(115, 115), upper.get());
    group->setTouchable(false);  // hides everything inside from touches
    EXPECT_EQ(at(115, 115), stage.get());
}

TEST_F(HitTest, ZeroScaledObjectTakesNoTouches) {
    // A popup shrunk to nothing must not swallow touches anywhere on screen.
    auto popup = std::make_shared<Sprite>();
    popup->addChild(namedQuad("popupPanel", 100, 100));
    popup->setPosition(150, 150);
    popup->setScale(0);
    stage->addChild(popup);
    EXPECT_EQ(at(105, 105), lower.get());
    EXPECT_EQ(at(5, 5), stage.get());
    // One zero axis is enough to take the object out. With scaleX still 0 the transform has no
    // inverse, so a stage point cannot be mapped into the popup.
    popup->setScaleY(1);
    EXPECT_EQ(at(5, 5), stage.get());
}

// The hit test still goes by the children's shapes, but it reports the group in place of the child
// it found.
TEST_F(HitTest, TouchGroupIsHitAsAWhole) {
    group->setTouchGroup(true);
    EXPECT_EQ(at(115, 115), group.get());
    EXPECT_EQ(at(145, 145), group.get());
    EXPECT_EQ(at(160, 160), stage.get());  // only where a child is
}

// The clip covers 100..115 on the stage. The point (120, 120) lies over both quads but outside the
// clip, so neither is found and the hit falls to the stage.
TEST_F(HitTest, ClipRectCutsTheHitArea) {
    group->setClipRect(Rect{0, 0, 15, 15});
    EXPECT_EQ(at(112, 112), upper.get());
    EXPECT_EQ(at(120, 120), stage.get());
}

TEST_F(HitTest, HitsFollowRotationAndScale) {
    group->setRotation(90);  // x' = -y, so the quads now lie left of x = 100
    group->setScale(2);
    // Here x' = 100 - 2y and y' = 100 + 2x, so (95, 105) is the local point (2.5, 2.5), which is
    // short of upper's start at 10. The mirror point (105, 105) would need y = -2.5, outside both
    // quads.
    EXPECT_EQ(at(95, 105), lower.get());
    EXPECT_EQ(at(105, 105), stage.get());
    EXPECT_EQ(at(100 - 2 * 15, 100 + 2 * 15), upper.get());
}

// --- stage membership and frames --------------------------------------------------

TEST(StageEvents, AddedToStageReachesEveryDescendantOnce) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto branch = std::make_shared<Sprite>();
    auto twig = std::make_shared<Sprite>();
    auto leaf = namedQuad("leaf", 1, 1);
    branch->addChild(twig);
    twig->addChild(leaf);
    std::vector<std::string> log;
    for (DisplayObject* o : {static_cast<DisplayObject*>(branch.get()), static_cast<DisplayObject*>(twig.get()),
                             static_cast<DisplayObject*>(leaf.get())}) {
        o->addEventListener(Event::ADDED_TO_STAGE, [&log, o](Event& e) {
            // The target is the listening object itself: the notice is sent to each member of the
            // branch separately rather than passed along from the branch's root.
            EXPECT_EQ(e.target(), o);
            EXPECT_NE(o->stage(), nullptr);
            log.push_back("on:" + o->name());
        });
        o->addEventListener(Event::REMOVED_FROM_STAGE, [&log, o](Event&) {
            EXPECT_NE(o->stage(), nullptr);  // still reachable while it hears the notice
            log.push_back("off:" + o->name());
        });
    }
    // The names can be set after the listeners are added because the handlers read them when the
    // event arrives, not when they are registered.
    branch->setName("branch");
    twig->setName("twig");

    auto offStage = std::make_shared<Sprite>();
    offStage->addChild(branch);  // not on a stage: nobody hears
    EXPECT_TRUE(log.empty());
    stage->addChild(offStage);
    // Parents hear before their children. offStage has no listener, so it leaves no entry, though
    // it is the object that was added.
    EXPECT_EQ(log, (std::vector<std::string>{"on:branch", "on:twig", "on:leaf"}));

    log.clear();
    auto late = namedQuad("late", 1, 1);
    late->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("on:late"); });
    twig->addChild(late);  // a leaf added straight to an on-stage container
    EXPECT_EQ(log, (std::vector<std::string>{"on:late"}));

    log.clear();
    offStage->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"off:branch", "off:twig", "off:leaf"}));
    EXPECT_EQ(leaf->stage(), nullptr);
}

TEST(StageEvents, EnterFrameReachesObjectsAddedDuringItFromTheNextFrameOn) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto holder = std::make_shared<Sprite>();
    stage->addChild(holder);
    auto newcomer = namedQuad("newcomer", 1, 1);
    std::vector<std::string> log;
    newcomer->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        // The cast is unchecked and relies on ENTER_FRAME arriving as an EnterFrameEvent, which
        // carries the milliseconds given to advanceFrame.
        log.push_back("newcomer:" + std::to_string(static_cast<qp::EnterFrameEvent&>(e).elapsedMs()));
    });
    holder->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        log.push_back("holder:" + std::to_string(static_cast<qp::EnterFrameEvent&>(e).elapsedMs()));
        // Changes the tree while the frame event is going round. The newcomer misses the frame in
        // progress and first hears the next one, with 17. The parent check keeps the second frame
        // from adding it again.
        if (!newcomer->parent()) holder->addChild(newcomer);
    });
    stage->advanceFrame(16);
    EXPECT_EQ(log, (std::vector<std::string>{"holder:16"}));
    stage->advanceFrame(17);
    EXPECT_EQ(log, (std::vector<std::string>{"holder:16", "holder:17", "newcomer:17"}));

    // Off the stage nothing is broadcast to it.
    log.clear();
    holder->removeFromParent();
    stage->advanceFrame(18);
    EXPECT_TRUE(log.empty());
}

// --- clipping, on real pixels ---------------------------------------------------

class ClipPixels : public ::testing::Test {
protected:
    // SDL video is started once by the test main.

    qp::Bitmap draw() {
        // Each call draws on a new surface, so nothing from an earlier picture can show through.
        auto backend = qp::createSoftwareSurfaceBackend(200, 200);
        EXPECT_NE(backend, nullptr);
        return qtest::renderStage(*backend, *stage);
    }
    // The box of pixels that are exactly `rgba`, as {x, y, w, h}.
    static Rect coloured(const qp::Bitmap& b, uint32_t rgba) {
        // The limits start inside out, so the first match sets all four, and r stays at -1 when
        // nothing matches, which gives an empty box. Both ends are inclusive, hence the + 1:
        // columns 40 to 59 give a width of 20. Blended edge pixels differ from the exact colour
        // and do not count.
        int l = b.width(), t = b.height(), r = -1, bt = -1;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.pixel(x, y) == rgba) {
                    l = std::min(l, x); t = std::min(t, y);
                    r = std::max(r, x); bt = std::max(bt, y);
                }
        if (r < 0) return {};
        return Rect{double(l), double(t), double(r - l + 1), double(bt - t + 1)};
    }
    // Complements coloured(): a box says nothing about gaps inside it, but a count equal to the
    // box's area proves it is filled throughout.
    static int count(const qp::Bitmap& b, uint32_t rgba) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == rgba;
        return n;
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 200);
};

// Pixels read back are 0xRRGGBBAA, while quads and stages take 0xRRGGBB, so a fill of 0xFF0000 is
// found as 0xFF0000FF. BLACK is also what the background reads as when a test sets no stage
// colour.
constexpr uint32_t RED = 0xFF0000FF, GREEN = 0x00FF00FF, BLACK = 0x000000FF;

TEST_F(ClipPixels, ClipFollowsAScaledRotatedParent) {
    auto parent = std::make_shared<Sprite>();
    parent->setPosition(60, 20);
    parent->setScale(2);
    parent->setRotation(90);
    auto clipped = std::make_shared<Sprite>();
    clipped->setClipRect(Rect{0, 0, 20, 10});
    auto big = std::make_shared<Quad>(200, 200, 0xFF0000);
    // The quad reaches from -100 to 100, well past the clip on all sides, so the edges of the red
    // area come from the clip alone.
    big->setPosition(-100, -100);
    clipped->addChild(big);
    parent->addChild(clipped);
    stage->addChild(parent);
    // (0..20, 0..10) doubled is (0..40, 0..20); a quarter turn puts it at x -20..0, y 0..40.
    qp::Bitmap px = draw();
    // The parent stands at (60, 20), so x -20..0 and y 0..40 become x 40..60 and y 20..60.
    expectRect(coloured(px, RED), 40, 20, 20, 40);
    EXPECT_EQ(count(px, RED), 20 * 40);
}

TEST_F(ClipPixels, NestedClipsIntersectAndUnwind) {
    auto parent = std::make_shared<Sprite>();
    parent->setPosition(100, 0);
    parent->setRotation(90);
    parent->setScale(2);
    auto outer = std::make_shared<Sprite>();
    outer->setClipRect(Rect{10, 10, 40, 30});  // screen x 20..80, y 20..100
    auto inner = std::make_shared<Sprite>();
    inner->setPosition(30, 0);
    inner->setClipRect(Rect{0, 0, 100, 15});  // screen x 70..100, y 60..260
    auto innerFill = std::make_shared<Quad>(500, 500, 0xFF0000);
    innerFill->setPosition(-200, -200);
    inner->addChild(innerFill);
    // Drawn after the inner container: clipped by the outer clip only.
    auto outerFill = std::make_shared<Quad>(5, 5, 0x00FF00);
    outerFill->setPosition(10, 10);
    outer->addChild(inner);
    outer->addChild(outerFill);
    parent->addChild(outer);
    stage->addChild(parent);
    // Drawn after everything: no clip is left in force.
    auto free = std::make_shared<Quad>(10, 10, 0x0000FF);
    free->setPosition(190, 190);
    stage->addChild(free);

    qp::Bitmap px = draw();
    // Red shows where the clips overlap: x 20..80 with 70..100 leaves 70..80, and y 20..100 with
    // 60..260 leaves 60..100.
    expectRect(coloured(px, RED), 70, 60, 10, 40);
    // The green quad covers 10..15 on both axes, which is x 70..80, y 20..30 on screen. That lies
    // above the inner clip's start at y = 60, so it would be missing if the inner clip were still
    // in force.
    expectRect(coloured(px, GREEN), 70, 20, 10, 10);
    EXPECT_EQ(px.pixel(195, 195), 0x0000FFFF);
    // One pixel left of the inner clip but well inside the outer one: black here shows that the
    // inner clip did the cutting.
    EXPECT_EQ(px.pixel(69, 70), BLACK);
}

TEST(ClipStack, DeviceClipIsTheIntersectionInOutputPixels) {
    auto stage = std::make_shared<Stage>(400, 400);
    auto outer = std::make_shared<Sprite>();
    outer->setPosition(10, 10);
    outer->setClipRect(Rect{0, 0, 100, 100});
    auto inner = std::make_shared<Sprite>();
    inner->setPosition(50, 50);
    inner->setClipRect(Rect{0, 0, 100, 100});
    inner->addChild(std::make_shared<Quad>(1, 1, 1));
    outer->addChild(inner);
    outer->addChild(std::make_shared<Quad>(1, 1, 2));
    stage->addChild(outer);
    stage->addChild(std::make_shared<Quad>(1, 1, 3));

    RecordingBackend rec;
    renderInto(rec, *stage);
    ASSERT_EQ(rec.fills.size(), 3u);
    ASSERT_TRUE(rec.fills[0].clip.has_value());
    // The outer clip covers 10..110. The inner one starts at 10 + 50 = 60 and runs to 160, so
    // 60..110 is left on each axis, a 50 x 50 square.
    expectRect(*rec.fills[0].clip, 60, 60, 50, 50);
    ASSERT_TRUE(rec.fills[1].clip.has_value());
    expectRect(*rec.fills[1].clip, 10, 10, 100, 100);
    EXPECT_FALSE(rec.fills[2].clip.has_value());

    // A clip that leaves nothing draws nothing inside it.
    inner->setPosition(200, 200);
    // The inner clip now starts at 210, past the outer one's end at 110. Quad 1 is dropped before
    // it reaches the device, so the first fill recorded is quad 2.
    rec.fills.clear();
    renderInto(rec, *stage);
    ASSERT_EQ(rec.fills.size(), 2u);
    EXPECT_EQ(rec.fills[0].rgb, 2u);
}

TEST_F(ClipPixels, RotatedTranslucentQuadBlendsWithWhatIsUnder) {
    stage->setColor(0xFFFFFF);
    auto q = std::make_shared<Quad>(60, 60, 0x000000);
    q->alignPivotCenter();
    q->setPosition(100, 100);
    q->setRotation(45);
    q->setAlpha(0.5);
    stage->addChild(q);
    qp::Bitmap px = draw();
    uint32_t centre = px.pixel(100, 100);
    int r = static_cast<int>(centre >> 24);
    // Black at half alpha over white gives about 127.5, and the margin of 3 leaves room for
    // rounding in the blend.
    EXPECT_NEAR(r, 128, 3) << std::hex << centre;
    // Turned by 45 degrees, the square reaches about 42 pixels from its centre at (100, 100), so
    // this corner must keep the plain background.
    EXPECT_EQ(px.pixel(2, 2), 0xFFFFFFFF);
}

struct TurnCase {
    const char* what;
    // The scale is the size in pixels of one picture pixel, so 30 makes each quadrant 30 x 30. A
    // negative value mirrors that axis.
    double rotation, scaleX, scaleY;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, since ClipPixels
// already brings one along with the stage.
class TurnedImage : public ClipPixels, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnedImage, KeepsEachCornerOfItsPictureInPlace) {
    // Four one-pixel quadrants, blown up: wherever the transform takes a
    // quadrant's centre, its colour must be found there.
    auto backend = qp::createSoftwareSurfaceBackend(200, 200);
    ASSERT_NE(backend, nullptr);
    qp::Bitmap pic(2, 2);
    const uint32_t colours[4] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF};
    pic.setPixel(0, 0, colours[0]);
    pic.setPixel(1, 0, colours[1]);
    pic.setPixel(0, 1, colours[2]);
    pic.setPixel(1, 1, colours[3]);
    // The texture is made by this backend, so the stage has to be drawn with the same one. draw()
    // from the fixture would build another.
    auto tex = std::make_shared<qp::Texture>(backend->createTexture(pic, "quadrants"), Rect{0, 0, 2, 2});
    auto img = std::make_shared<qp::Image>(tex);
    // The pivot is the middle of the 2 x 2 picture, so every case turns and mirrors about the
    // point (100, 100).
    img->setPivotX(1);
    img->setPivotY(1);
    img->setPosition(100, 100);
    const TurnCase& c = GetParam();
    img->setRotation(c.rotation);
    img->setScaleX(c.scaleX);
    img->setScaleY(c.scaleY);
    stage->addChild(img);
    qp::Bitmap px;
    ASSERT_NO_FATAL_FAILURE(px = qtest::renderStage(*backend, *stage));
    const Point centres[4] = {{0.5, 0.5}, {1.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}};
    for (int i = 0; i < 4; ++i) {
        // Sets the renderer against the tree's own point mapping. Upright, quadrant 0 has its
        // centre at 100 + 30 x (0.5 - 1) = 85 on both axes; after a quarter turn it is at (115,
        // 85). The centres lie at least 10 pixels from a quadrant's edge, so what happens along
        // the edges does not matter.
        Point g = img->localToGlobal(centres[i]);
        EXPECT_EQ(px.pixel(int(std::floor(g.x)), int(std::floor(g.y))), colours[i])
            << "quadrant " << i << " expected at " << g.x << "," << g.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnedImage,
                         ::testing::Values(TurnCase{"upright", 0, 30, 30}, TurnCase{"quarter", 90, 30, 30},
                                           TurnCase{"half", 180, 30, 30}, TurnCase{"threeQuarters", 270, 30, 30},
                                           TurnCase{"slanted", 30, 30, 20}, TurnCase{"backwards", -45, 30, 30},
                                           TurnCase{"mirroredQuarter", 90, -30, 30},
                                           TurnCase{"mirroredSlant", 30, 30, -20}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace

// Every tree event reaches whoever listens to it, wherever on its path the
// listener sits, and stops reaching it once that listener (the last of its
// kind there) is gone.
TEST(StageEvents, TreeEventsReachListenersWhereverOnTheirPathAndOnlyWhileThey) {
    // The listener's place relative to the child that is added and removed. InsideChild is a leaf
    // within the child, which exists when the child is a container.
    enum Where { OnChild, OnParent, OnStage, InsideChild };
    struct Case {
        const char* type;
        Where where;
        bool hears;
    };
    // Two patterns stand behind the table. ADDED and REMOVED start at the child and travel up, so
    // its ancestors hear them and its contents do not. The stage notices go to the child and
    // everything inside it, and its ancestors hear nothing.
    const Case cases[] = {
        {Event::ADDED, OnChild, true},
        {Event::ADDED, OnParent, true},
        {Event::ADDED, OnStage, true},
        {Event::ADDED, InsideChild, false},
        {Event::REMOVED, OnChild, true},
        {Event::REMOVED, OnParent, true},
        {Event::REMOVED, OnStage, true},
        {Event::REMOVED, InsideChild, false},
        {Event::ADDED_TO_STAGE, OnChild, true},
        {Event::ADDED_TO_STAGE, OnParent, false},
        {Event::ADDED_TO_STAGE, InsideChild, true},
        {Event::REMOVED_FROM_STAGE, OnChild, true},
        {Event::REMOVED_FROM_STAGE, OnStage, false},
        {Event::REMOVED_FROM_STAGE, InsideChild, true},
    };
    for (const Case& c : cases) {
        for (bool containerChild : {true, false}) {
            if (c.where == InsideChild && !containerChild) continue;
            SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.where) +
                         (containerChild ? " (container)" : " (leaf)"));
            auto stage = std::make_shared<Stage>(100, 100);
            auto parent = std::make_shared<Sprite>();
            stage->addChild(parent);
            std::shared_ptr<DisplayObject> child;
            std::shared_ptr<Quad> inside;
            if (containerChild) {
                auto sprite = std::make_shared<Sprite>();
                inside = namedQuad("inside", 1, 1);
                sprite->addChild(inside);
                child = sprite;
            } else {
                child = namedQuad("child", 1, 1);
            }
            // The casts give the branches one common pointer type, without which the conditional
            // expression would not compile.
            DisplayObject* listener = c.where == OnChild    ? child.get()
                                      : c.where == OnParent ? static_cast<DisplayObject*>(parent.get())
                                      : c.where == OnStage  ? static_cast<DisplayObject*>(stage.get())
                                                            : static_cast<DisplayObject*>(inside.get());
            int heard = 0, heardOther = 0;
            const qp::ListenerId id = listener->addEventListener(c.type, [&](Event& e) {
                // For the travelling events the target is the child, whoever is listening; for the
                // stage notices it is the listener itself. c.type is a plain char pointer, so one
                // side is made a std::string to compare text rather than addresses.
                EXPECT_EQ(e.target(), c.type == std::string(Event::ADDED) || c.type == std::string(Event::REMOVED)
                                          ? child.get()
                                          : static_cast<qp::EventDispatcher*>(listener));
                ++heard;
            });
            const qp::ListenerId other = listener->addEventListener(c.type, [&](Event&) { ++heardOther; });
            const int once = c.hears ? 1 : 0;
            // Each listener hears once a cycle: either on the add or on the removal.
            auto cycle = [&] {
                parent->addChild(child);
                parent->removeChild(child.get());
            };
            cycle();
            EXPECT_EQ(heard, once);
            EXPECT_EQ(heardOther, once);
            // With one of two listeners gone the other still hears.
            listener->removeEventListener(other);
            cycle();
            // The counters run on through the whole case: the second cycle brings heard to 2,
            // while heardOther stays at 1. Where nothing should be heard, once is 0 and so is
            // every expected total.
            EXPECT_EQ(heard, 2 * once);
            EXPECT_EQ(heardOther, once);
            // With the last gone, nobody does; a new one hears again.
            listener->removeEventListener(id);
            cycle();
            EXPECT_EQ(heard, 2 * once);
            listener->addEventListener(c.type, [&](Event&) { ++heardOther; });
            cycle();
            EXPECT_EQ(heardOther, 2 * once);
            // Both ways of removing in bulk are followed by a cycle that must add nothing, so
            // heardOther still stands at the 2 it had before them.
            listener->removeEventListeners(c.type);
            cycle();
            listener->addEventListener(c.type, [&](Event&) { ++heardOther; });
            listener->removeAllEventListeners();
            cycle();
            EXPECT_EQ(heardOther, 2 * once);
            // Off the stage only the bubbling events still go out.
            stage->removeChild(parent.get());
            listener->addEventListener(c.type, [&](Event&) { ++heardOther; });
            const bool bubbles = c.type == std::string(Event::ADDED) || c.type == std::string(Event::REMOVED);
            cycle();
            // With the parent off the stage, a listener on the child or the parent still hears
            // ADDED, giving 2 + 1 = 3. A listener on the stage is no longer on the path and stays
            // at 2, as do those for the stage notices.
            EXPECT_EQ(heardOther, (2 + (bubbles && c.where != OnStage ? 1 : 0)) * once);
        }
    }
}

// A handler of the added notice that takes the new child's branch off the
// stage: the child then hears of no stage, as the tree stands after it.
TEST(StageEvents, AnAddedHandlerDecidesWhetherTheStageNoticeFollows) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto branch = std::make_shared<Sprite>();
    stage->addChild(branch);
    auto child = std::make_shared<Sprite>();
    auto leaf = namedQuad("leaf", 1, 1);
    child->addChild(leaf);
    int onStage = 0;
    leaf->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++onStage; });
    // Runs while branch->addChild(child) is still under way. The child is already linked, but its
    // stage notice has not gone out, so taking the branch off the stage now must cancel that
    // notice for the leaf too.
    const qp::ListenerId id = branch->addEventListener(Event::ADDED, [&](Event&) { branch->removeFromParent(); });
    branch->addChild(child);
    EXPECT_EQ(onStage, 0);
    EXPECT_EQ(child->parent(), branch.get());
    // The listener has to go first: adding the branch to the stage sends ADDED to the branch
    // itself, and the handler would take it straight off again.
    branch->removeEventListener(id);
    stage->addChild(branch);
    EXPECT_EQ(onStage, 1);
    // And one of the removed notice that puts the child elsewhere keeps it there.
    auto elsewhere = std::make_shared<Sprite>();
    stage->addChild(elsewhere);
    bool moved = false;
    branch->addEventListener(Event::REMOVED, [&](Event& e) {
        // Acts once, and just for this child. The flag is set before addChild is called, so a
        // further REMOVED notice raised by the move itself would return here instead of moving the
        // child again.
        if (e.target() != child.get() || std::exchange(moved, true)) return;
        elsewhere->addChild(child);
    });
    branch->removeChild(child.get());
    // removeChild must respect what the handler did: clearing the parent after the notice would
    // cut the child off from its new container.
    EXPECT_EQ(child->parent(), elsewhere.get());
    EXPECT_EQ(branch->numChildren(), 0);
}

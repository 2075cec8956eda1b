/*
 * Checks scrolling lists from the bare layouts up to whole gestures and a picture. The layouts are
 * called directly with items and a viewport and judged by the items' corners. The container tests
 * send touches through a processor and let time pass in frames that move the manual clock, the
 * stage and the shared juggler together; the scroll position and the logged events tell what came
 * of it. Clock, juggler and theme are global, so each container test sets them up at its start.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qp/anim/Juggler.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Clock.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/input/TouchEvent.h"
#include "qp/input/TouchProcessor.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/ui/HorizontalLayout.h"
#include "qp/ui/ScrollBar.h"
#include "qp/ui/ScrollContainer.h"
#include "qp/ui/Theme.h"
#include "qp/ui/TiledRowsLayout.h"
#include "qp/ui/TouchCancel.h"
#include "qp/ui/VerticalLayout.h"
#include "support/GeneratedAssets.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using qp::DisplayObjectPtr;
using qp::Event;
using qp::Quad;
using qp::TouchPhase;
using qp::ui::HorizontalAlign;
using qp::ui::HorizontalLayout;
using qp::ui::Padding;
using qp::ui::ScrollBar;
using qp::ui::ScrollBarDisplayMode;
using qp::ui::ScrollContainer;
using qp::ui::ScrollPolicy;
using qp::ui::TiledRowsLayout;
using qp::ui::VerticalAlign;
using qp::ui::VerticalLayout;

// Passed to scrollToPosition() for the axis that is to stay where it is.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

std::vector<DisplayObjectPtr> quads(std::initializer_list<std::pair<double, double>> sizes) {
    std::vector<DisplayObjectPtr> out;
    for (auto [w, h] : sizes) out.push_back(std::make_shared<Quad>(w, h));
    return out;
}

std::vector<DisplayObjectPtr> tiles(int n, double size) {
    std::vector<DisplayObjectPtr> out;
    for (int i = 0; i < n; ++i) out.push_back(std::make_shared<Quad>(size, size));
    return out;
}

// Left/top corners of the items' bounds, the way a reader checks a layout.
std::vector<qp::Point> corners(const std::vector<DisplayObjectPtr>& items) {
    std::vector<qp::Point> out;
    for (const auto& item : items) {
        // Bounds and not x and y, so that a shifted pivot doesn't show up as a shifted item.
        qp::Rect b = item->bounds();
        out.push_back({b.x, b.y});
    }
    return out;
}

void expectCorners(const std::vector<DisplayObjectPtr>& items, const std::vector<qp::Point>& want,
                   const std::string& what) {
    auto got = corners(items);
    // ASSERT returns from this function alone, before the loop could index past the shorter list;
    // the calling test carries on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << what << " item " << i;
        EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << what << " item " << i;
    }
}

// ---------------------------------------------------------------------------
// Layouts

TEST(UiScrollLayout, VerticalStacksWithGapAndPaddingAndAligns) {
    struct Case {
        HorizontalAlign align;
        // Left edges. Centred in the room of 91, the items sit (91 - 40) / 2 = 25.5, 15.5 and 35.5
        // in from the left padding of 7; right-aligned, 51, 31 and 71.
        std::vector<double> xs;
    };
    // Items 40, 60 and 20 wide; room across is max(60, 100 - 7 - 2) = 91.
    const Case cases[] = {
        {HorizontalAlign::Left, {7, 7, 7}},
        {HorizontalAlign::Center, {7 + 25.5, 7 + 15.5, 7 + 35.5}},
        {HorizontalAlign::Right, {7 + 51, 7 + 31, 7 + 71}},
    };
    for (const Case& c : cases) {
        // New items for each case, so that no position is left over from the alignment before.
        auto items = quads({{40, 10}, {60, 20}, {20, 5}});
        VerticalLayout layout;
        layout.setGap(4);
        layout.setPadding(Padding{3, 2, 5, 7});
        layout.setHorizontalAlign(c.align);
        qp::Point size = layout.layout(items, 100, 0);
        // The tops don't depend on the alignment: 3, then 3 + 10 + 4 = 17, then 17 + 20 + 4 = 41.
        expectCorners(items, {{c.xs[0], 3}, {c.xs[1], 17}, {c.xs[2], 41}}, "align " + std::to_string(int(c.align)));
        // The result is the size of the content, the widest item plus the side paddings, and not
        // the 100 that was offered.
        EXPECT_DOUBLE_EQ(size.x, 7 + 60 + 2);
        EXPECT_DOUBLE_EQ(size.y, 41 + 5 + 5);
    }
}

TEST(UiScrollLayout, ItemsArePlacedByTheirBoundsNotTheirOrigin) {
    // A centred pivot must not push the item out of its slot.
    auto items = quads({{40, 10}, {40, 30}});
    // Moves the origin to (20, 15) within the 40 x 30 item. Its slot begins at 10 + 2 = 12, so the
    // origin has to land at (20, 27) for the box to fill the slot.
    items[1]->alignPivotCenter();
    VerticalLayout layout;
    layout.setGap(2);
    layout.layout(items, 0, 0);
    expectCorners(items, {{0, 0}, {0, 12}}, "pivot");
    EXPECT_DOUBLE_EQ(items[1]->x(), 20);
    EXPECT_DOUBLE_EQ(items[1]->y(), 27);
}

TEST(UiScrollLayout, TiledRowsWrapAtTheViewportWidth) {
    // The wrapping limit by number: 3 tiles need 3 * 100 + 2 * 26 = 352, so 351.9 still gives two
    // columns and 352 gives three.
    struct Case {
        double width, tile, gap;
        int columns;
        double contentHeight;
    };
    // Nine 100-unit tiles with 26-unit gaps and 26 above the first row:
    // n fit when n·100 + (n − 1)·26 <= width, exactly at the limit too,
    // also when the units are scaled by 1.5.
    const Case cases[] = {
        {320, 100, 26, 2, 26 + 5 * 100 + 4 * 26},
        {351.9, 100, 26, 2, 630},
        {352, 100, 26, 3, 26 + 3 * 100 + 2 * 26},
        {528, 150, 39, 3, 39 + 3 * 150 + 2 * 39},
        {50, 100, 26, 1, 26 + 9 * 100 + 8 * 26},  // too narrow: one column all the same
        {0, 100, 26, 9, 26 + 100},                 // no width: one row
    };
    for (const Case& c : cases) {
        auto items = tiles(9, c.tile);
        TiledRowsLayout layout;
        layout.setGap(c.gap);
        layout.setPadding(Padding{c.gap, 0, 0, 0});
        qp::Point size = layout.layout(items, c.width, 400);
        const std::string what = "width " + std::to_string(c.width);
        EXPECT_EQ(layout.columns(), c.columns) << what;
        EXPECT_DOUBLE_EQ(size.y, c.contentHeight) << what;
        // The last tile: row and column from its index.
        const int col = 8 % c.columns, row = 8 / c.columns;
        // With two columns, tile 8 is in column 0 of row 4, at (0, 26 + 4 * 126) = (0, 530); with
        // three, it is in column 2 of row 2, at (252, 278).
        expectCorners({items[8]}, {{col * (c.tile + c.gap), c.gap + row * (c.tile + c.gap)}}, what);
    }
}

TEST(UiScrollLayout, TiledRowsCentreSmallItemsInTheirTileAndAlignTheBlock) {
    // The largest item sets the tile, 100 x 100. The 50 x 40 one therefore has 25 free on each
    // side and 30 above and below.
    auto items = quads({{100, 100}, {50, 40}, {100, 100}});
    TiledRowsLayout layout;
    layout.setHorizontalGap(10);
    layout.setVerticalGap(5);
    layout.setPadding(Padding{0, 0, 0, 1});
    layout.setHorizontalAlign(HorizontalAlign::Center);
    // Room 251 − 1 = 250: two columns of 210, centred: 20 free on each side.
    layout.layout(items, 251, 0);
    expectCorners(items, {{21, 0}, {21 + 110 + 25, 30}, {21, 105}}, "centred");

    // The same items are laid out again, which shows that their old places have no influence on
    // the new ones.
    layout.setHorizontalAlign(HorizontalAlign::Left);
    layout.setTileHorizontalAlign(HorizontalAlign::Left);
    layout.setTileVerticalAlign(VerticalAlign::Top);
    layout.layout(items, 251, 0);
    expectCorners(items, {{1, 0}, {111, 0}, {1, 105}}, "left/top");
}

TEST(UiScrollLayout, HorizontalStripOverlapsWithANegativeGap) {
    // Each item starts 20 before the end of the one to its left: 5, 35, 65, then 65 + 80 - 20 =
    // 125. The 60-high item sits 5 lower than the rest, in the middle of the 70 set by the
    // tallest.
    auto items = quads({{50, 70}, {50, 70}, {80, 60}, {50, 70}});
    HorizontalLayout layout;
    layout.setGap(-20);
    layout.setPadding(5);
    layout.setVerticalAlign(VerticalAlign::Middle);
    qp::Point size = layout.layout(items, 0, 0);
    expectCorners(items, {{5, 5}, {35, 5}, {65, 10}, {125, 5}}, "strip");
    EXPECT_DOUBLE_EQ(size.x, 125 + 50 + 5);
    EXPECT_DOUBLE_EQ(size.y, 5 + 70 + 5);

    // A wide card overlapped by a narrow last one: the strip ends at the
    // furthest right edge, not the last item's.
    auto wide = quads({{100, 10}, {20, 10}});
    layout.setPadding(0);
    EXPECT_DOUBLE_EQ(layout.layout(wide, 0, 0).x, 100);
}

// ---------------------------------------------------------------------------
// The container, driven by a manual clock, the shared juggler and scripted
// touches.

class UiScroll : public ::testing::Test {
protected:
    void SetUp() override {
        qp::setClock(clock);
        // The juggler is shared by the whole process; a tween left by an earlier test would go on
        // running in this one's frames.
        qp::defaultJuggler().purge();
        qp::ui::Theme::install(nullptr);
        // Ten 100 × 50 rows in a 100 × 200 viewport at (10, 20): content
        // 500 high, range 0..300. Rows are the viewport's width, so the
        // horizontal axis is switched off as the game's lists do.
        scroller->setPosition(10, 20);
        scroller->setSize(100, 200);
        scroller->setLayout(std::make_shared<VerticalLayout>());
        scroller->setHorizontalScrollPolicy(ScrollPolicy::Off);
        scroller->setScrollBarDisplayMode(ScrollBarDisplayMode::Float);
        addRows(10);
        stage->addChild(scroller);
        scroller->addEventListener(ScrollContainer::SCROLL_START, [this](Event&) { events.push_back("start"); });
        scroller->addEventListener(ScrollContainer::SCROLL_COMPLETE, [this](Event&) { events.push_back("complete"); });
        scroller->addEventListener(ScrollContainer::SCROLL, [this](Event&) { ++scrolls; });
        // Done last, so a test starts with its rows placed and the range known, and can read both
        // at once.
        scroller->validate();
    }
    // Tweens still under way could refer to this test's container, so they are dropped before it
    // goes.
    void TearDown() override {
        qp::defaultJuggler().purge();
        qp::setClock(std::make_shared<qp::SystemClock>());
    }

    void addRows(int n) {
        for (int i = 0; i < n; ++i) {
            auto row = std::make_shared<Quad>(100, 50);
            row->setName("row" + std::to_string(rows.size()));
            // Keeping the row here too lets a test take it out of the container and put the same
            // object back.
            rows.push_back(row);
            scroller->addItem(row);
        }
    }
    // Logs what a child hears of the finger: "began", "ended", "cancelled".
    std::vector<std::string>& watch(qp::DisplayObject& child) {
        // The child is captured by reference and has to outlive the listener. getTouch() yields
        // null when none of the event's touches concerns the child, hence the check; moves are not
        // logged.
        child.addEventListener(Event::TOUCH, [this, &child](Event& e) {
            const qp::Touch* t = static_cast<qp::TouchEvent&>(e).getTouch(&child);
            if (t && t->phase == TouchPhase::Began) childLog.push_back("began");
            if (t && t->phase == TouchPhase::Ended) childLog.push_back("ended");
        });
        child.addEventListener(qp::ui::TOUCH_CANCELLED, [this](Event&) { childLog.push_back("cancelled"); });
        return childLog;
    }

    // Delivers the touch at once and lets no time pass. The speed of a gesture therefore depends
    // solely on the frames run between its touches.
    void touch(TouchPhase phase, double x, double y) {
        touches.enqueue(0, phase, x, y);
        touches.advance();
    }
    // The clock goes first so that whatever runs in the frame reads the new time. The juggler
    // wants seconds, and the divisor is a double because 16 / 1000 in whole numbers would be 0.
    void frame(int ms = 16) {
        clock->advance(ms);
        stage->advanceFrame(ms);
        qp::defaultJuggler().advanceTime(ms / 1000.0);
    }
    void frames(int n, int ms = 16) {
        for (int i = 0; i < n; ++i) frame(ms);
    }
    // Presses at (60, fromY), moves to each y one frame apart, then waits a
    // frame and lifts there unless told to keep holding.
    void drag(double fromY, std::initializer_list<double> ys, bool lift = true) {
        // The step that crosses the drag threshold moves nothing. drag(200, {190, 170, 150, 130})
        // becomes a drag at 190 and so scrolls by 190 - 130 = 60, not by 70.
        touch(TouchPhase::Began, 60, fromY);
        double last = fromY;
        for (double y : ys) {
            frame();
            touch(TouchPhase::Moved, 60, y);
            last = y;
        }
        // One frame lies between the last move and the lift. That is short enough for the release
        // to count as a throw, while tests that want none hold still for ten frames or more.
        frame();
        if (lift) touch(TouchPhase::Ended, 60, last);
    }
    // Runs frames until the content rests; the number of frames it took.
    int runToRest(int limit = 1000) {
        // The limit keeps a motion that won't end from hanging the run. Reaching it is no failure
        // in itself, so callers check the position afterwards.
        int n = 0;
        while (scroller->isScrolling() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    double pos() const { return scroller->verticalScrollPosition(); }

    std::shared_ptr<qp::ManualClock> clock = std::make_shared<qp::ManualClock>();
    std::shared_ptr<qp::Stage> stage = std::make_shared<qp::Stage>(200, 300);
    // Declared after `stage`, which it is bound to by reference: members are initialised in the
    // order of their declaration.
    qp::TouchProcessor touches{*stage};
    std::shared_ptr<ScrollContainer> scroller = std::make_shared<ScrollContainer>();
    std::vector<std::shared_ptr<Quad>> rows;
    std::vector<std::string> events, childLog;
    int scrolls = 0;
};

using Log = std::vector<std::string>;

TEST_F(UiScroll, ItemsAreLaidOutAgainWhenAddedOrRemoved) {
    EXPECT_DOUBLE_EQ(scroller->maxVerticalScrollPosition(), 300);
    EXPECT_DOUBLE_EQ(rows[3]->y(), 150);

    scroller->removeItem(rows[1].get());
    // Removing an item only marks the container; the rows below move up when it is validated.
    EXPECT_TRUE(scroller->isInvalid());
    scroller->validate();
    EXPECT_DOUBLE_EQ(rows[3]->y(), 100);
    // Nine rows are 450 high, less the viewport's 200.
    EXPECT_DOUBLE_EQ(scroller->maxVerticalScrollPosition(), 250);

    scroller->addItemAt(rows[1], 0);
    scroller->validate();
    EXPECT_DOUBLE_EQ(rows[1]->y(), 0);
    EXPECT_DOUBLE_EQ(rows[0]->y(), 50);
    EXPECT_EQ(scroller->numItems(), 10);

    // A change deep inside an item (a row rebuilding its parts) counts too.
    auto row = std::make_shared<qp::Sprite>();
    // The sprite is empty and adds no height until its child arrives: 500 + 80 = 580. Nobody tells
    // the container about that child.
    scroller->addItem(row);
    scroller->validate();
    row->addChild(std::make_shared<Quad>(100, 80));
    EXPECT_TRUE(scroller->isInvalid());
    scroller->validate();
    EXPECT_DOUBLE_EQ(scroller->contentHeight(), 580);
}

TEST_F(UiScroll, ClipRectIsTheViewportAndAFixedBarTakesItsRoom) {
    // The content moves inside its parent, and that parent carries the clip, so the clip stays put
    // while the content scrolls.
    auto* viewportLayer = scroller->content().parent();
    ASSERT_NE(viewportLayer, nullptr);
    ASSERT_TRUE(viewportLayer->clipRect().has_value());
    EXPECT_DOUBLE_EQ(viewportLayer->clipRect()->width, 100);
    EXPECT_DOUBLE_EQ(viewportLayer->clipRect()->height, 200);

    scroller->setScrollBarDisplayMode(ScrollBarDisplayMode::Fixed);
    scroller->validate();
    // Read from the bar, because its thickness is the skin's business; the checks below hold for
    // any thickness above 0.
    const double bar = scroller->verticalScrollBar().thickness();
    EXPECT_GT(bar, 0);
    EXPECT_DOUBLE_EQ(viewportLayer->clipRect()->width, 100 - bar);
    EXPECT_DOUBLE_EQ(scroller->viewport().width, 100 - bar);
    EXPECT_DOUBLE_EQ(scroller->verticalScrollBar().x(), 100 - bar);
    EXPECT_TRUE(scroller->verticalScrollBar().visible());
    EXPECT_FALSE(scroller->horizontalScrollBar().visible());
    // The bar takes its room from the viewport, not from the outside: the container keeps the
    // width it was given.
    EXPECT_DOUBLE_EQ(scroller->width(), 100);

    // What is scrolled out of the viewport takes no touches: row 1 lies
    // just above the viewport after scrolling by 100.
    scroller->setVerticalScrollPosition(100);
    EXPECT_EQ(stage->hitTest({60, 15}), stage.get());
    // 25 is 5 below the viewport's top at 20. With 100 scrolled away that is content height 105,
    // within row 2, which spans 100 to 150.
    EXPECT_EQ(stage->hitTest({60, 25}), rows[2].get());
    // Gaps between items belong to the container, so a drag starts there too.
    scroller->layoutAs<VerticalLayout>()->setGap(10);
    // The gap was set on the layout object itself, so the container is told explicitly.
    scroller->invalidate();
    scroller->setVerticalScrollPosition(0);
    EXPECT_EQ(stage->hitTest({60, 20 + 49}), rows[0].get());
    // 55 into the content lies in the gap from 50 to 60, where there is no row to hit.
    EXPECT_EQ(stage->hitTest({60, 20 + 55}), scroller.get());
}

TEST_F(UiScroll, FixedBarNarrowsTheViewportAndRewrapsTiles) {
    // A fixed bar that narrows the viewport rewraps a tiled grid.
    auto grid = std::make_shared<ScrollContainer>();
    auto layout = std::make_shared<TiledRowsLayout>();
    grid->setLayout(layout);
    grid->setSize(100, 100);
    grid->setScrollBarDisplayMode(ScrollBarDisplayMode::Fixed);
    // With this axis off, tiles that no longer fit across have to wrap instead of making the grid
    // scroll sideways.
    grid->setHorizontalScrollPolicy(ScrollPolicy::Off);
    for (auto& t : tiles(8, 50)) grid->addItem(t);
    grid->validate();
    // Two 50-unit tiles need the full 100, so any bar at all leaves room for one column: 8 * 50 =
    // 400 high, range 300. The floating bar takes no room, so two columns and four rows give 200
    // and a range of 100.
    EXPECT_EQ(layout->columns(), 1);
    EXPECT_DOUBLE_EQ(grid->contentHeight(), 400);
    EXPECT_DOUBLE_EQ(grid->maxVerticalScrollPosition(), 300);

    grid->setScrollBarDisplayMode(ScrollBarDisplayMode::Float);
    grid->validate();
    EXPECT_EQ(layout->columns(), 2);
    EXPECT_DOUBLE_EQ(grid->maxVerticalScrollPosition(), 100);
}

TEST_F(UiScroll, PoliciesDecideWhetherADragScrolls) {
    struct Case {
        ScrollPolicy policy;
        int rows;
        bool scrolls;
        // The range comes from the content and not from the policy: ten rows keep their 300 even
        // when dragging is off.
        double max;
    };
    const Case cases[] = {
        {ScrollPolicy::Auto, 10, true, 300},
        {ScrollPolicy::Auto, 3, false, 0},
        {ScrollPolicy::On, 3, true, 0},  // elastic although it fits
        {ScrollPolicy::Off, 10, false, 300},
    };
    for (const Case& c : cases) {
        const std::string what = "policy " + std::to_string(int(c.policy)) + ", rows " + std::to_string(c.rows);
        // `rows` is emptied along with the container, so names and indexes start from 0 again for
        // the next set.
        scroller->removeItems();
        rows.clear();
        addRows(c.rows);
        scroller->setVerticalScrollPolicy(c.policy);
        scroller->setVerticalScrollPosition(0);
        scroller->validate();
        EXPECT_EQ(scroller->canScrollVertically(), c.scrolls) << what;
        EXPECT_DOUBLE_EQ(scroller->maxVerticalScrollPosition(), c.max) << what;

        // Despite its name, the furthest position reached. It is collected during the drag because
        // fitting content under the On policy springs back to 0 afterwards and would look as if it
        // had never moved.
        double lowest = 0;
        touch(TouchPhase::Began, 60, 150);
        for (double y : {140.0, 120.0, 100.0}) {
            frame();
            touch(TouchPhase::Moved, 60, y);
            lowest = std::max(lowest, pos());
        }
        touch(TouchPhase::Ended, 60, 100);
        EXPECT_EQ(lowest > 0, c.scrolls) << what;
        runToRest();
        EXPECT_GE(pos(), 0) << what;
        EXPECT_LE(pos(), c.max) << what;
    }
}

TEST_F(UiScroll, DragPastTheThresholdScrollsAndCancelsThePressedChild) {
    // Row 2 covers 120 to 170 on the stage: the container's 20 plus 100 to 150 in the content.
    watch(*rows[2]);
    touch(TouchPhase::Began, 60, 140);  // on row 2
    frame();
    touch(TouchPhase::Moved, 60, 136);  // 4 units: still a press
    EXPECT_DOUBLE_EQ(pos(), 0);
    EXPECT_EQ(childLog, (Log{"began"}));
    frame();
    touch(TouchPhase::Moved, 60, 130);  // 10 units: a drag from here
    EXPECT_EQ(childLog, (Log{"began", "cancelled"}));
    EXPECT_TRUE(scroller->isDragging());
    EXPECT_EQ(events, (Log{"start"}));
    EXPECT_DOUBLE_EQ(pos(), 0);  // the content follows from here, no jump
    frame();
    touch(TouchPhase::Moved, 60, 100);
    // Counted from 130, where the drag began, and not from the press at 140.
    EXPECT_DOUBLE_EQ(pos(), 30);
    EXPECT_DOUBLE_EQ(scroller->content().y(), -30);
    frame();
    touch(TouchPhase::Moved, 60, 110);  // back down a little
    EXPECT_DOUBLE_EQ(pos(), 20);
    frames(10);  // rest before lifting: no throw
    touch(TouchPhase::Ended, 60, 110);
    EXPECT_EQ(childLog, (Log{"began", "cancelled", "ended"}));  // the end still arrives; cancelled, it means nothing
    runToRest();
    EXPECT_DOUBLE_EQ(pos(), 20);
    // The drag and its end are reported as one motion, with the complete event coming after the
    // lift.
    EXPECT_EQ(events, (Log{"start", "complete"}));
}

TEST_F(UiScroll, TapWithoutDragDoesNotScroll) {
    watch(*rows[1]);
    touch(TouchPhase::Began, 60, 90);
    frame();
    touch(TouchPhase::Moved, 62, 87);  // jitter under the threshold
    frame();
    touch(TouchPhase::Ended, 62, 87);
    // Gives a motion started by mistake the time to show before the position is checked.
    frames(30);
    EXPECT_EQ(childLog, (Log{"began", "ended"}));
    EXPECT_DOUBLE_EQ(pos(), 0);
    EXPECT_EQ(scrolls, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(UiScroll, ThrowDeceleratesStopsWithinRangeAndReportsOnce) {
    // Forty rows make a range of 1800. In the fixture's own 300 the throw would meet the end, and
    // the checks for steady slowing would not hold.
    addRows(30);  // 2000 high: room to coast
    scroller->validate();
    drag(200, {190, 170, 150, 130});
    const double released = pos();
    EXPECT_DOUBLE_EQ(released, 60);
    std::vector<double> trace{released};
    // The cap on the trace ends the loop if the throw never does, and the assertion after it turns
    // that into a failure.
    while (scroller->isScrolling() && trace.size() < 1000) {
        frame();
        trace.push_back(pos());
    }
    ASSERT_FALSE(scroller->isScrolling());
    EXPECT_GT(trace.back(), released + 100);  // it coasted
    EXPECT_LE(trace.back(), scroller->maxVerticalScrollPosition());
    // Starts at 2 because a slowdown takes two steps to compare. The 1e-9 allows for rounding in
    // the differences.
    for (size_t i = 2; i < trace.size(); ++i) {
        EXPECT_GE(trace[i], trace[i - 1]) << i;  // one way only
        EXPECT_LE(trace[i] - trace[i - 1], trace[i - 1] - trace[i - 2] + 1e-9) << i;  // slowing
    }
    EXPECT_EQ(events, (Log{"start", "complete"}));
    const double rest = pos();
    // Twenty more frames show that the end is final: nothing creeps on after the complete event.
    frames(20);
    EXPECT_DOUBLE_EQ(pos(), rest);
}

TEST_F(UiScroll, ThrowPathDoesNotDependOnTheFrameLengthAndRepeatsExactly) {
    addRows(30);
    scroller->validate();
    auto throwTrace = [&](int frameMs) {
        scroller->setVerticalScrollPosition(0);
        // drag() runs its own frames at 16 ms whatever `frameMs` is, so the throws start alike and
        // only the coasting differs.
        drag(200, {190, 170, 150, 130});
        std::vector<double> at;  // every 48 ms for 0.48 s
        for (int t = 0; t < 480; t += frameMs) {
            frame(frameMs);
            // 48 is a multiple of both 16 and 8, so both traces are sampled at the same moments:
            // ten samples, then the resting place as the eleventh.
            if ((t + frameMs) % 48 == 0) at.push_back(pos());
        }
        runToRest();
        at.push_back(pos());
        return at;
    };
    const auto a = throwTrace(16), b = throwTrace(16), c = throwTrace(8);
    // Equal frames must give the very same doubles, hence no tolerance here.
    EXPECT_EQ(a, b);
    ASSERT_EQ(a.size(), c.size());
    // The last entry, the resting place, is left out: with frames of another length only the path
    // on the way is compared.
    for (size_t i = 0; i + 1 < a.size(); ++i) EXPECT_NEAR(a[i], c[i], 1e-6) << i;
}

TEST_F(UiScroll, ThrowPastTheEndOvershootsAndSpringsBack) {
    // Released at 260 moving at 750 a second, it would coast some 370.
    scroller->setVerticalScrollPosition(200);
    drag(200, {190, 170, 150, 130});
    ASSERT_DOUBLE_EQ(pos(), 260);
    double furthest = pos();
    while (scroller->isScrolling()) {
        frame();
        furthest = std::max(furthest, pos());
        // Measured on the manual clock, in simulated milliseconds; it ends the test if the spring
        // never settles.
        ASSERT_LT(clock->millis(), 5000);
    }
    EXPECT_GT(furthest, 300 + 5);  // elastic overshoot
    EXPECT_DOUBLE_EQ(pos(), 300);  // lands on the edge exactly

    // Without elastic edges it stops at the edge.
    scroller->setHasElasticEdges(false);
    scroller->setVerticalScrollPosition(200);
    drag(200, {190, 170, 150, 130});
    furthest = pos();
    while (scroller->isScrolling()) {
        frame();
        furthest = std::max(furthest, pos());
    }
    // The largest position seen is the edge itself, so the throw got there and did not go past it.
    EXPECT_DOUBLE_EQ(furthest, 300);
}

TEST_F(UiScroll, PullPastTheTopIsResistedAndSpringsBack) {
    drag(100, {110, 170}, /*lift=*/false);  // drag starts at 110, then 60 more
    // Travel beyond the edge is scaled by the elasticity, and the sign is negative because the
    // pull is above position 0.
    EXPECT_DOUBLE_EQ(pos(), -60 * scroller->elasticity());
    frames(15);  // hold still, then let go
    touch(TouchPhase::Ended, 60, 170);
    // One frame is enough to see the spring at work: closer to the edge than at release, but not
    // there yet.
    frame();
    EXPECT_LT(pos(), 0);
    EXPECT_GT(pos(), -60 * scroller->elasticity());
    const int n = runToRest();
    EXPECT_DOUBLE_EQ(pos(), 0);
    // At 16 ms a frame this allows 93 frames at most.
    EXPECT_LT(n * 16, 1500);
    EXPECT_EQ(events, (Log{"start", "complete"}));
}

TEST_F(UiScroll, APressOnMovingContentStopsItAndDoesNotReachTheChild) {
    addRows(30);
    scroller->validate();
    drag(200, {190, 170, 150, 130});
    frames(5);
    ASSERT_TRUE(scroller->isScrolling());
    const double caught = pos();
    // hitTest() returns the general display object; the cast also yields null if something other
    // than a row lies there, and the assertion stops before it is dereferenced.
    auto* under = dynamic_cast<Quad*>(stage->hitTest({60, 150}));
    ASSERT_NE(under, nullptr);
    watch(*under);
    touch(TouchPhase::Began, 60, 150);
    // The child does hear the press, but the cancel follows within the same call, so by the time
    // touch() returns the press means nothing to it.
    EXPECT_EQ(childLog, (Log{"began", "cancelled"}));
    frames(10);
    EXPECT_DOUBLE_EQ(pos(), caught);
    touch(TouchPhase::Ended, 60, 150);
    runToRest();
    EXPECT_DOUBLE_EQ(pos(), caught);
    // Catching the content belongs to the motion already reported: the second press brings no
    // further start, and there is one complete.
    EXPECT_EQ(events, (Log{"start", "complete"}));
}

TEST_F(UiScroll, NestedStripAndListEachTakeTheirOwnAxis) {
    // A horizontal strip of six 40-wide cards as the list's first item.
    auto strip = std::make_shared<ScrollContainer>();
    strip->setSize(100, 50);
    strip->setLayout(std::make_shared<HorizontalLayout>());
    strip->setVerticalScrollPolicy(ScrollPolicy::Off);
    for (auto& card : quads({{40, 50}, {40, 50}, {40, 50}, {40, 50}, {40, 50}, {40, 50}})) strip->addItem(card);
    scroller->addItemAt(strip, 0);
    scroller->validate();
    strip->validate();
    Log stripLog;
    strip->addEventListener(qp::ui::TOUCH_CANCELLED, [&](Event&) { stripLog.push_back("cancelled"); });

    auto gesture = [&](double x0, double y0, double dx, double dy) {
        touch(TouchPhase::Began, x0, y0);
        for (int i = 1; i <= 3; ++i) {
            // The first step only turns the press into a drag, so two of the three steps scroll:
            // -20 a step moves the strip by 40.
            frame();
            touch(TouchPhase::Moved, x0 + dx * i, y0 + dy * i);
        }
        frames(10);  // still before lifting: no throw
        touch(TouchPhase::Ended, x0 + dx * 3, y0 + dy * 3);
        runToRest();
        strip->validate();
    };
    gesture(90, 45, -20, 0);  // along the strip
    EXPECT_DOUBLE_EQ(strip->horizontalScrollPosition(), 40);
    EXPECT_DOUBLE_EQ(pos(), 0);
    EXPECT_TRUE(stripLog.empty());

    // The finger lands on the strip, which spans 20 to 70 on the stage, but moves along the list's
    // axis. The list scrolls by two steps of 10, and the strip gets the cancel.
    gesture(60, 60, 0, -10);  // across it: the list takes the finger from the strip
    EXPECT_DOUBLE_EQ(pos(), 20);
    EXPECT_DOUBLE_EQ(strip->horizontalScrollPosition(), 40);
    EXPECT_EQ(stripLog, (Log{"cancelled"}));

    gesture(90, 30, -10, 0);  // and along it again
    EXPECT_DOUBLE_EQ(strip->horizontalScrollPosition(), 60);
    EXPECT_DOUBLE_EQ(pos(), 20);

    // Slanting: the strip starts first and keeps the finger to itself.
    gesture(90, 30, -20, -20);
    // 60 + 2 * 20. The same vertical travel would have moved the list to 60, yet it stays at 20
    // because the strip holds the finger.
    EXPECT_DOUBLE_EQ(strip->horizontalScrollPosition(), 100);
    EXPECT_DOUBLE_EQ(pos(), 20);
}

TEST_F(UiScroll, PagesSnapByFlickOrByTheNearestPage) {
    // 100-high pages over 500 of content: pages at 0, 100, ..., 400.
    scroller->setSnapToPages(true);
    scroller->setSize(100, 100);
    scroller->validate();
    ASSERT_DOUBLE_EQ(scroller->pageHeight(), 100);
    ASSERT_EQ(scroller->verticalPageCount(), 5);

    // The drag begins at the first point of the path, so {90, 75, 60} is released 30 further on. A
    // quick release goes on to the next page in its direction, though 30 is under half; after a
    // long hold the nearest page wins, 0 for 40 and 100 for 60. Past the end, 30 of travel gives
    // just 9.9.
    struct Case {
        const char* what;
        double start;
        std::vector<double> ys;  // finger path from y = 100
        int restFrames;          // frames still before lifting
        double released;         // the position at release
        double expected;
    };
    const Case cases[] = {
        {"small quick flick goes on", 0, {90, 75, 60}, 0, 30, 100},
        {"small quick flick back", 100, {110, 125, 140}, 0, 70, 0},
        {"slow drag under half returns", 0, {90, 70, 50}, 20, 40, 0},
        {"slow drag past half goes on", 0, {90, 60, 30}, 20, 60, 100},
        {"flick at the end stays on the last page", 400, {90, 75, 60}, 0, 400 + 30 * 0.33, 400},
    };
    for (const Case& c : cases) {
        // A duration of 0 puts the content at the start of the case at once, with no motion that
        // could mix with the gesture.
        scroller->scrollToPosition(NaN, c.start, 0);
        touch(TouchPhase::Began, 60, 100);
        for (double y : c.ys) {
            frame();
            touch(TouchPhase::Moved, 60, y);
        }
        // One frame alone keeps the release a flick; twenty more take the speed out of it.
        frames(1 + c.restFrames);
        touch(TouchPhase::Ended, 60, c.ys.back());
        EXPECT_DOUBLE_EQ(pos(), c.released) << c.what;
        runToRest();
        EXPECT_DOUBLE_EQ(pos(), c.expected) << c.what;
        EXPECT_EQ(scroller->verticalPageIndex(), int(c.expected / 100)) << c.what;
    }
}

TEST_F(UiScroll, LastPageIsTheEndOfTheRangeWhereThatComesFirst) {
    scroller->setSnapToPages(true);
    scroller->setSize(100, 120);  // range 380: pages at 0, 120, 240, 360, 380
    scroller->validate();
    EXPECT_EQ(scroller->verticalPageCount(), 5);
    // Four pages of 120 would be 480, beyond the range of 500 - 120 = 380, so the fifth page ends
    // up only 20 after the fourth.
    scroller->scrollToPageIndex(0, 4, 0);
    EXPECT_DOUBLE_EQ(pos(), 380);
    EXPECT_EQ(scroller->verticalPageIndex(), 4);
    // An index beyond the last page leads to the last page instead of failing.
    scroller->scrollToPageIndex(0, 9, 0);
    EXPECT_DOUBLE_EQ(pos(), 380);
    scroller->scrollToPageIndex(0, 2, 0);
    EXPECT_DOUBLE_EQ(pos(), 240);
    EXPECT_EQ(scroller->verticalPageIndex(), 2);
}

TEST_F(UiScroll, ScrollToPositionWithAndWithoutDuration) {
    scroller->scrollToPosition(NaN, 150, 0);
    EXPECT_DOUBLE_EQ(pos(), 150);
    // Even a jump sends the scroll event, once; it is start and complete that are kept for
    // motions.
    EXPECT_EQ(scrolls, 1);
    EXPECT_TRUE(events.empty());  // a jump is no motion

    scroller->scrollToPosition(NaN, 5000, 0);
    EXPECT_DOUBLE_EQ(pos(), 300);  // clamped

    scrolls = 0;
    scroller->scrollToPosition(NaN, 100, 0.5);
    EXPECT_EQ(events, (Log{"start"}));
    frames(15);  // 0.24 s
    EXPECT_LT(pos(), 300);
    EXPECT_GT(pos(), 100);
    // The way from 300 to 100 has its middle at 200 and its half time at 250 ms, so the position
    // has to be below 200 by now.
    frames(2);  // 0.272 s: past the middle
    EXPECT_LT(pos(), 200);
    // Only the juggler moves here, not the clock. The overlong step must still end exactly on the
    // target and send the complete event.
    qp::defaultJuggler().advanceTime(0.5);
    EXPECT_DOUBLE_EQ(pos(), 100);
    EXPECT_EQ(events, (Log{"start", "complete"}));
    EXPECT_GE(scrolls, 3);
    EXPECT_DOUBLE_EQ(scroller->horizontalScrollPosition(), 0);
}

TEST_F(UiScroll, PositionIsKeptWhileHiddenAndClampedWhenContentShrinks) {
    scroller->setVerticalScrollPosition(250);
    scroller->setVisible(false);
    // Time passing while hidden must not lose the position or move it.
    frames(30);
    scroller->setVisible(true);
    scroller->validate();
    EXPECT_DOUBLE_EQ(pos(), 250);

    scroller->setVisible(false);
    // The last index is worked out anew each time, since the count shrinks with every removal.
    for (int i = 0; i < 4; ++i) scroller->removeItemAt(scroller->numItems() - 1);  // 300 high: range 100
    scroller->setVisible(true);
    scroller->validate();
    EXPECT_DOUBLE_EQ(scroller->maxVerticalScrollPosition(), 100);
    EXPECT_DOUBLE_EQ(pos(), 100);
    // The clamp has to reach the content itself and not just the reported number.
    EXPECT_DOUBLE_EQ(scroller->content().y(), -100);
}

TEST_F(UiScroll, FloatingBarShowsWhileScrollingAndFadesAfter) {
    // The fade is applied to the layer that holds the bar, so its alpha is read and not the bar's
    // own.
    auto* bars = scroller->verticalScrollBar().parent();
    ASSERT_NE(bars, nullptr);
    EXPECT_DOUBLE_EQ(bars->alpha(), 0);
    drag(150, {140, 120}, /*lift=*/false);
    EXPECT_DOUBLE_EQ(bars->alpha(), 1);
    frames(10);
    touch(TouchPhase::Ended, 60, 120);
    runToRest();
    // The content has come to rest, but the bar has not vanished with it; the fade takes its own
    // time afterwards.
    EXPECT_GT(bars->alpha(), 0);
    frames(13);  // 0.208 s
    EXPECT_DOUBLE_EQ(bars->alpha(), 0);
}

TEST(UiScrollBar, ThumbShowsTheVisibleShareAndShrinksWhenPulled) {
    qp::ui::ScrollBarSkin skin;
    skin.thickness = 4;
    skin.minimumThumbLength = 12;
    ScrollBar bar(ScrollBar::Direction::Vertical, skin, 2);
    bar.setLength(200);
    // The skin's 4 units times the scale of 2; the minimum thumb length is scaled in the same way.
    EXPECT_DOUBLE_EQ(bar.thickness(), 8);

    struct Case {
        double position;
        double top, length;
    };
    // Viewport 200 of content 800: the thumb is a quarter of the bar.
    const Case cases[] = {
        {0, 0, 50}, {300, 75, 50}, {600, 150, 50},
        {-40, 0, 40},    // pulled 40 past the top: 40·200/800 shorter
        {640, 160, 40},  // ... or past the end, pinned to it
        {-5000, 0, 24},  // never below the minimum (12 at scale 2)
    };
    for (const Case& c : cases) {
        // The arguments are the position, the end of the range and the viewport: 600 + 200 make
        // the content of 800. Position 300 puts the thumb at 300 * 200 / 800 = 75, and at 640 the
        // shortened thumb of 40 starts at 160, so it still ends at the bar's 200.
        bar.setRange(c.position, 600, 200);
        qp::Rect r = bar.thumbRect();
        EXPECT_DOUBLE_EQ(r.y, c.top) << c.position;
        EXPECT_DOUBLE_EQ(r.height, c.length) << c.position;
        EXPECT_DOUBLE_EQ(r.width, 8) << c.position;
    }
}

// ---------------------------------------------------------------------------
// The gallery picture: a scrolled list with a fixed bar, a tiled grid held
// mid-drag with its floating bar shown, a pager after a flick snapped to its
// second page, and a strip of overlapping cards, on the generated atlas.

TEST(UiScrollGolden, ListGridPagerAndStrip) {
    auto clock = std::make_shared<qp::ManualClock>();
    qp::setClock(clock);
    qp::defaultJuggler().purge();
    auto backend = qp::createSoftwareSurfaceBackend(320, 200);
    ASSERT_NE(backend, nullptr);
    qtest::GeneratedAssets generated(*backend);
    // There is no text in this picture, so the font is left out.
    ASSERT_NO_FATAL_FAILURE(generated.load(qtest::GeneratedAssets::Font::Skipped));
    qp::AssetManager& assets = generated.manager();
    auto theme = std::make_shared<qp::ui::Theme>();
    // The assets are captured by reference and belong to this test, so the theme has to be
    // uninstalled before the function ends.
    theme->setTextureLookup([&assets](const std::string& n) { return assets.getTexture(n); });
    qp::ui::ScrollBarSkin bar = theme->scrollBarSkin();
    bar.thumb.tint = 0xF0C050;
    bar.thumb.alpha = 1;
    theme->setScrollBarSkin(bar);
    // The changed skin is in the theme, and the theme installed, before the first container is
    // created.
    qp::ui::Theme::install(theme);

    auto stage = std::make_shared<qp::Stage>(320, 200);
    stage->setColor(0x1E1410);
    qp::TouchProcessor touches(*stage);
    // The same three steps as in the fixture's frame(), repeated because this test stands outside
    // the fixture.
    auto frame = [&](int ms = 16) {
        clock->advance(ms);
        stage->advanceFrame(ms);
        qp::defaultJuggler().advanceTime(ms / 1000.0);
    };
    auto touch = [&](TouchPhase phase, double x, double y) {
        touches.enqueue(0, phase, x, y);
        touches.advance();
    };
    auto box = [&](const char* tex, qp::Rect grid, double w, double h, uint32_t tint) {
        auto b = std::make_shared<qp::NineSliceImage>(assets.getTexture(tex), grid);
        b->setSize(w, h);
        b->setColor(tint);
        return b;
    };
    const char* icons[] = {"icon_AttribGold", "icon_AttribDiamond", "icon_AttribDmgsec", "icon_AttribDmgclick"};
    // Five tints against four icons: the same pair comes back only after twenty items, so a tile
    // out of place shows in the picture.
    const uint32_t tints[] = {0xFFFFFF, 0xFFC0C0, 0xC0FFC0, 0xC0C0FF, 0xFFFFA0};

    // A: twelve rows, scrolled so the first visible row is cut by the clip.
    auto list = std::make_shared<ScrollContainer>();
    list->setPosition(8, 8);
    list->setSize(96, 184);
    auto rowsLayout = std::make_shared<VerticalLayout>();
    rowsLayout->setGap(2);
    rowsLayout->setPadding(3);
    list->setLayout(rowsLayout);
    list->setHorizontalScrollPolicy(ScrollPolicy::Off);
    for (int i = 0; i < 12; ++i) {
        auto row = std::make_shared<qp::Sprite>();
        row->addChild(box("bg05_Box2", {8, 8, 16, 16}, 86, 28, tints[i % 5]));
        auto icon = std::make_shared<qp::Image>(assets.getTexture(icons[i % 4]));
        icon->setPosition(6, 6);
        row->addChild(icon);
        auto bar = std::make_shared<Quad>(12 + 5.0 * i, 6, 0x6A4A30);
        bar->setPosition(28, 11);
        row->addChild(bar);
        list->addItem(row);
    }
    // Rows start every 30 units from 3 on. Row 0 ends at 31, and row 1 spans 33 to 61, so
    // scrolling by 41 cuts 8 off its top.
    list->scrollToPosition(NaN, 41, 0);
    stage->addChild(list);

    // B: twenty tiles, three to a row, held 30 units into a drag.
    auto grid = std::make_shared<ScrollContainer>();
    grid->setPosition(112, 8);
    // Three tiles fill this width exactly: 4 + 3 * 28 + 2 * 4 + 4 = 100. A bar that took room
    // would leave two to a row, which is why the bar floats.
    grid->setSize(100, 184);
    auto tileLayout = std::make_shared<TiledRowsLayout>();
    tileLayout->setGap(4);
    tileLayout->setPadding(4);
    grid->setLayout(tileLayout);
    grid->setHorizontalScrollPolicy(ScrollPolicy::Off);
    grid->setScrollBarDisplayMode(ScrollBarDisplayMode::Float);
    for (int i = 0; i < 20; ++i) {
        auto tile = std::make_shared<qp::Sprite>();
        tile->addChild(box("bg06_Box", {12, 12, 24, 24}, 28, 28, tints[i % 5]));
        auto icon = std::make_shared<qp::Image>(assets.getTexture(icons[i % 4]));
        icon->setPosition(6, 6);
        tile->addChild(icon);
        grid->addItem(tile);
    }
    stage->addChild(grid);

    // C: five pages of one colour each, flicked on to the second.
    auto pager = std::make_shared<ScrollContainer>();
    pager->setPosition(220, 8);
    // As high as one page, so that a page step and the viewport agree.
    pager->setSize(92, 120);
    pager->setLayout(std::make_shared<VerticalLayout>());
    pager->setHorizontalScrollPolicy(ScrollPolicy::Off);
    pager->setSnapToPages(true);
    pager->setScrollBarDisplayMode(ScrollBarDisplayMode::None);
    const uint32_t pageColors[] = {0x703030, 0x307040, 0x303070, 0x706030, 0x603070};
    for (uint32_t c : pageColors) {
        auto page = std::make_shared<qp::Sprite>();
        page->addChild(std::make_shared<Quad>(92, 120, c));
        auto miner = std::make_shared<qp::Image>(assets.getTexture("demo_Miner0001"));
        miner->setScale(2);
        miner->setPosition(14, 28);
        page->addChild(miner);
        pager->addItem(page);
    }
    stage->addChild(pager);

    // D: eight cards overlapping by 12, scrolled 20 along, fixed bar below.
    auto strip = std::make_shared<ScrollContainer>();
    strip->setPosition(220, 136);
    strip->setSize(92, 56);
    auto cards = std::make_shared<HorizontalLayout>();
    cards->setGap(-12);
    cards->setPadding(2);
    strip->setLayout(cards);
    strip->setVerticalScrollPolicy(ScrollPolicy::Off);
    for (int i = 0; i < 8; ++i) strip->addItem(box("bg06_Box", {12, 12, 24, 24}, 30, 48, tints[i % 5]));
    // The cards are 18 apart and the content 160 wide, so the range is 68 and the jump to 20 is
    // not clamped.
    strip->scrollToPosition(20, NaN, 0);
    stage->addChild(strip);

    // The pager: a short quick flick snaps a whole page on.
    touch(TouchPhase::Began, 260, 100);
    for (double y : {90.0, 75.0, 60.0}) {
        frame();
        touch(TouchPhase::Moved, 260, y);
    }
    frame();
    touch(TouchPhase::Ended, 260, 60);
    // Sixty frames, 960 ms, let the snap finish before the position is checked. Both gestures use
    // finger 0, so this one also has to be over before the grid is pressed.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_DOUBLE_EQ(pager->verticalScrollPosition(), 120);
    // The grid: a drag held still.
    touch(TouchPhase::Began, 160, 150);
    for (double y : {140.0, 125.0, 110.0}) {
        frame();
        touch(TouchPhase::Moved, 160, y);
    }
    // From 140, where the drag began, to 110. The finger stays down, which keeps the grid from
    // moving and its floating bar in sight for the picture.
    EXPECT_DOUBLE_EQ(grid->verticalScrollPosition(), 30);

    // Declared outside because the macro runs its statement in a block of its own, and a bitmap
    // declared in there would be gone afterwards.
    qp::Bitmap px;
    ASSERT_NO_FATAL_FAILURE(px = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(px, "ui_scroll");

    // Lifted only after the picture has been taken. No fixture cleans up here, so the lines below
    // put the global theme, juggler and clock back themselves.
    touch(TouchPhase::Ended, 160, 110);
    qp::ui::Theme::install(nullptr);
    qp::defaultJuggler().purge();
    qp::setClock(std::make_shared<qp::SystemClock>());
}

}  // namespace

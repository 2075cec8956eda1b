/*
 * Drives buttons, labels, layout groups and sliders with scripted fingers and checks what they
 * report, where they place things and how they look. A script goes through the touch processor to
 * the stage, the control under the finger reacts, and listeners write its looks, triggers or
 * values into the fixture's members, which the test then compares. The renderer and the generated
 * assets are shared by a whole suite, while clock, stage, processor and theme are new for each
 * test. Layout tests call validate() before reading positions, and the last test compares a whole
 * picture with a stored one.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qp/assets/AssetManager.h"
#include "qp/core/Clock.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Image.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/input/TouchEvent.h"
#include "qp/input/TouchProcessor.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/LayoutGroup.h"
#include "qp/ui/Slider.h"
#include "qp/ui/Theme.h"
#include "qp/ui/TouchCancel.h"
#include "support/GeneratedAssets.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using qp::Event;
using qp::Quad;
using qp::TouchPhase;
using qp::ui::Button;
using qp::ui::ButtonState;
using qp::ui::HorizontalAlign;
using qp::ui::Label;
using qp::ui::LayoutDirection;
using qp::ui::LayoutGroup;
using qp::ui::Padding;
using qp::ui::Slider;
using qp::ui::Theme;
using qp::ui::VerticalAlign;
using Log = std::vector<std::string>;

// The backend, the stage and the full-stage quads take the same size, which lets sameRegion() be
// given stage coordinates as pixel coordinates.
constexpr int STAGE_W = 240, STAGE_H = 160;

// A stage fed by a touch processor, a software renderer of the stage's size
// with the generated atlas and PixelFont (loaded once for the suite), and a
// freshly installed theme that finds its textures in that atlas.
class UiControls : public ::testing::Test {
protected:
    // UiSlider inherits this pair of functions, so gtest runs them once more for that suite, on
    // the same static members. A failed assertion in here returns at once, which keeps the next
    // line from dereferencing an empty backend.
    static void SetUpTestSuite() {
        backend = qp::createSoftwareSurfaceBackend(STAGE_W, STAGE_H);
        ASSERT_NE(backend, nullptr);
        assets = std::make_unique<qtest::GeneratedAssets>(*backend);
        // A fatal assertion inside a called function ends only that function; the wrapper makes
        // such a failure end the set-up too.
        ASSERT_NO_FATAL_FAILURE(assets->load(qtest::GeneratedAssets::Font::RegisteredIfMissing));
    }
    // The assets were built on a reference to the backend, so they are released before it.
    static void TearDownTestSuite() {
        assets.reset();
        backend.reset();
    }

    void SetUp() override {
        qp::setClock(clock);
        auto theme = std::make_shared<Theme>();
        // The lookup captures nothing because `assets` is static. It is called whenever the theme
        // wants a texture, so the theme must not stay installed once the suite has released its
        // assets; TearDown() sees to that.
        theme->setTextureLookup([](const std::string& name) { return assets->manager().getTexture(name); });
        Theme::install(theme);
    }
    // Theme and clock are global to the process. Both are put back here so that a later test
    // doesn't run on this fixture's textures or on a clock that stands still.
    void TearDown() override {
        Theme::install(nullptr);
        qp::setClock(std::make_shared<qp::SystemClock>());
    }

    // The touch is queued and then processed in the same call, so the listeners have run by the
    // time it returns and a test can check right after it. Nothing in this fixture moves the clock
    // on between two sends.
    void send(TouchPhase phase, double x, double y, int id = 0) {
        touches.enqueue(id, phase, x, y);
        touches.advance();
    }
    // Sends two events and no move between them, which is why one tap that reaches the underlay
    // raises `touchesUnder` by 2.
    void tap(double x, double y) {
        send(TouchPhase::Began, x, y);
        send(TouchPhase::Ended, x, y);
    }
    qp::Bitmap draw() { return qtest::renderStage(*backend, *stage); }
    // Compares the pixels x to x + w - 1 and y to y + h - 1 and stops at the first difference. The
    // sizes of the bitmaps aren't compared, so the caller must name a region that lies within
    // both.
    static bool sameRegion(const qp::Bitmap& a, const qp::Bitmap& b, int x, int y, int w, int h) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (a.pixel(i, j) != b.pixel(i, j)) return false;
        return true;
    }
    // A 60 x 30 button at (20, 20) on the stage, whose triggers are counted
    // and whose look changes are written to `looks`.
    std::shared_ptr<Button> addButton(std::shared_ptr<Button> b = std::make_shared<Button>()) {
        b->setSize(60, 30);
        b->setPosition(20, 20);
        stage->addChild(b);
        // The listeners capture the fixture, which owns the stage and so outlives the button's use
        // in a test. Attached last, they count only what happens from here on.
        b->addEventListener(Event::TRIGGERED, [this](Event&) { ++triggers; });
        b->addEventListener(Button::STATE_CHANGE, [this](Event& e) {
            looks.push_back(qp::ui::buttonStateName(*e.dataAs<ButtonState>()));
        });
        return b;
    }
    // A quad over the whole stage, under what comes later, that counts the
    // touch events aimed at it.
    void addUnderlay(uint32_t rgb = 0xFFFFFF) {
        auto under = std::make_shared<Quad>(STAGE_W, STAGE_H, rgb);
        // The quad is captured as a raw pointer: a shared one, held by a listener that the quad
        // itself holds, would keep the quad alive for good.
        under->addEventListener(Event::TOUCH, [this, u = under.get()](Event& e) {
            if (e.target() == u) ++touchesUnder;
        });
        stage->addChild(under);
    }

    // Static because gtest calls SetUpTestSuite() without a fixture object; inline so that the
    // definition can stand in the class.
    static inline std::unique_ptr<qp::RenderBackend> backend;
    static inline std::unique_ptr<qtest::GeneratedAssets> assets;

    std::shared_ptr<qp::ManualClock> clock = std::make_shared<qp::ManualClock>();
    std::shared_ptr<qp::Stage> stage = std::make_shared<qp::Stage>(STAGE_W, STAGE_H);
    // Bound to the stage by reference, so it has to be declared after `stage`: members are
    // initialised in the order of their declaration.
    qp::TouchProcessor touches{*stage};
    int triggers = 0, touchesUnder = 0;
    Log looks;
};

// ---------------------------------------------------------------- buttons

// What a finger (or the program, between touches) does during one script.
struct Step {
    // Decides which of the other fields count: Touch uses them all, Cancel reads `id` alone and
    // Cover reads none.
    enum Kind { Touch, Cancel, Cover } kind;
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;
    int id = 0;  // the finger; for Cancel the finger cancelled, -1 for all
};
Step began(double x, double y, int id = 0) { return {Step::Touch, TouchPhase::Began, x, y, id}; }
Step moved(double x, double y, int id = 0) { return {Step::Touch, TouchPhase::Moved, x, y, id}; }
Step ended(double x, double y, int id = 0) { return {Step::Touch, TouchPhase::Ended, x, y, id}; }
Step hover(double x, double y) { return {Step::Touch, TouchPhase::Hover, x, y, 0}; }
// The phase and the point are fillers that the script runner doesn't look at for this kind; the id
// is handed to cancelTouchesIn() as it is.
Step cancel(int id = -1) { return {Step::Cancel, TouchPhase::Began, 0, 0, id}; }
// A full-screen layer (a dialog's dim layer) appears over everything.
Step cover() { return {Step::Cover}; }

// One script with its whole outcome. `looks` is the full sequence of look changes, so a change too
// many fails as much as a missing one. OutAndBackIn, for example, goes down at (50, 35), up at
// (150, 35), down again at (25, 45) and up on release, with one trigger.
struct PressCase {
    const char* name;
    std::vector<Step> steps;
    Log looks;
    int triggers;
};

// The button covers x 20..80, y 20..50 on the stage.
constexpr double INX = 50, INY = 35, IN2X = 25, IN2Y = 45, OUTX = 150, OUTY = 35;

const PressCase PRESS_CASES[] = {
    {"EndInside", {began(INX, INY), ended(INX, INY)}, {"down", "up"}, 1},
    {"EndOutside", {began(INX, INY), moved(OUTX, OUTY), ended(OUTX, OUTY)}, {"down", "up"}, 0},
    {"OutAndBackIn",
     {began(INX, INY), moved(OUTX, OUTY), moved(IN2X, IN2Y), ended(IN2X, IN2Y)},
     {"down", "up", "down", "up"},
     1},
    // The drag scrolled the container: the later moves and the end belong
    // to the scroll, not the button.
    {"CancelledByScroll",
     {began(INX, INY), moved(IN2X, IN2Y), cancel(), moved(OUTX, OUTY), moved(INX, INY), ended(INX, INY)},
     {"down", "up"},
     0},
    {"CancelOfAnotherFinger", {began(INX, INY), cancel(1), ended(INX, INY)}, {"down", "up"}, 1},
    {"BeganElsewhere", {began(OUTX, OUTY), moved(INX, INY), ended(INX, INY)}, {}, 0},
    {"CoveredDuringPress", {began(INX, INY), cover(), ended(INX, INY)}, {"down", "up"}, 0},
    {"SecondFingerIgnored",
     {began(INX, INY), began(IN2X, IN2Y, 1), ended(IN2X, IN2Y, 1), ended(INX, INY)},
     {"down", "up"},
     1},
    {"HoverThenPress",
     {hover(INX, INY), hover(OUTX, OUTY), hover(IN2X, IN2Y), began(IN2X, IN2Y), ended(IN2X, IN2Y)},
     {"hover", "up", "hover", "down", "up"},
     1},
};

TEST_F(UiControls, ButtonTriggersOnlyWhenAPressEndsOnIt) {
    for (const PressCase& c : PRESS_CASES) {
        SCOPED_TRACE(c.name);
        // One fixture object serves all the scripts, so the counters start over for each and a new
        // button takes the place of the last.
        triggers = 0;
        looks.clear();
        addButton();
        for (const Step& s : c.steps) {
            // Cancel and Cover bypass the touch processor. A cover is added as the last child and
            // so lies over the button: the finger that lifts at (50, 35) is then above the quad,
            // and the press must not trigger.
            if (s.kind == Step::Touch) send(s.phase, s.x, s.y, s.id);
            else if (s.kind == Step::Cancel) qp::ui::cancelTouchesIn(*stage, s.id);
            else
                stage->addChild(std::make_shared<Quad>(STAGE_W, STAGE_H, 0x000000));
        }
        EXPECT_EQ(looks, c.looks);
        EXPECT_EQ(triggers, c.triggers);
        // Drops fingers a script left behind, so the next one starts with none. It comes after the
        // checks: whatever it makes the old button log is cleared by the next round's resets.
        touches.cancelAll();
        stage->removeChildren();
    }
}

TEST_F(UiControls, DisabledButtonTakesTouchesButNeverTriggers) {
    addUnderlay();
    auto button = addButton();
    // Turning the button off is itself a look change, which accounts for the single "disabled"
    // expected below; the tap and the hover that follow add nothing to it.
    button->setEnabled(false);
    tap(INX, INY);
    send(TouchPhase::Hover, INX, INY);
    EXPECT_EQ(triggers, 0);
    EXPECT_EQ(looks, (Log{"disabled"}));
    EXPECT_EQ(touchesUnder, 0);  // the disabled button still stands in the way

    // Disabled in the middle of a press: the end does nothing either, and
    // enabling again starts from a clean up look.
    button->setEnabled(true);
    send(TouchPhase::Began, INX, INY);
    button->setEnabled(false);
    send(TouchPhase::Ended, INX, INY);
    button->setEnabled(true);
    EXPECT_EQ(triggers, 0);
    // Enabling gives "up", the press "down", disabling in mid-press "disabled", the lift nothing,
    // and enabling again "up". Were the old press still remembered, the last look would not be
    // "up" or a trigger would have been counted.
    EXPECT_EQ(looks, (Log{"disabled", "up", "down", "disabled", "up"}));

    // A whole press after the broken one shows that the button has not been left stuck.
    tap(INX, INY);
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(looks, (Log{"disabled", "up", "down", "disabled", "up", "down", "up"}));
}

TEST_F(UiControls, UntouchableButtonKeepsTheEnabledLook) {
    addUnderlay(0x102030);
    auto button = addButton();
    button->setLabel("OK");
    // Taken before touchability changes, as the reference for both comparisons below; the label is
    // set first so that its text is compared too.
    const qp::Bitmap enabled = draw();

    button->setTouchable(false);
    tap(INX, INY);
    EXPECT_EQ(triggers, 0);
    EXPECT_EQ(touchesUnder, 2);  // the press went through to what lies beneath
    EXPECT_TRUE(looks.empty());
    EXPECT_TRUE(button->isEnabled());
    const qp::Bitmap untouchable = draw();
    EXPECT_TRUE(sameRegion(untouchable, enabled, 20, 20, 60, 30));

    button->setEnabled(false);
    // Disabling does change the same region, which also proves that the equality above could have
    // failed.
    EXPECT_FALSE(sameRegion(draw(), enabled, 20, 20, 60, 30));
}

TEST_F(UiControls, ButtonMeasuresAndCentresItsContent) {
    const Theme& theme = Theme::current();
    auto empty = std::make_shared<Button>();
    // With neither a size set nor any content, the button falls back on the theme's measures.
    EXPECT_DOUBLE_EQ(empty->width(), theme.buttonWidth());
    EXPECT_DOUBLE_EQ(empty->height(), theme.buttonHeight());

    // A long label makes the button grow by the padding on both sides.
    auto wide = std::make_shared<Button>();
    wide->setLabel("A LONGER LABEL");
    qp::TextField* label = wide->defaultLabel();
    ASSERT_NE(label, nullptr);
    // The growth check below depends on this: a label narrower than the default width would leave
    // the button at that width instead.
    ASSERT_GT(label->width(), theme.buttonWidth());
    EXPECT_DOUBLE_EQ(wide->width(), label->width() + 2 * theme.buttonPadding());
    EXPECT_EQ(wide->label(Button::DEFAULT_LABEL_NAME), label);

    // Icon and label side by side, the pair centred on whole units.
    auto button = std::make_shared<Button>();
    button->setSize(100, 40);
    auto icon = std::make_shared<Quad>(16, 16);
    icon->setPivotX(8);  // placed by its box, not its origin
    button->setIcon(icon);
    button->setLabel("OK");
    // Content is placed during validation, so positions are read after it.
    button->validate();
    // The label's size comes from the font in use and is therefore measured, not written out as a
    // number.
    const double lw = button->defaultLabel()->width(), lh = button->defaultLabel()->height();
    // The same sum the button has to do. With a gap of 4 and a label 20 wide, for example, the
    // pair takes 40 of the 100, so the icon's box would start at 30 and the label at 50.
    const double left = std::round((100 - (16 + theme.buttonIconGap() + lw)) / 2);
    EXPECT_DOUBLE_EQ(icon->x() - 8, left);
    // The 16-high icon leaves 24 of the 40 units free, half of them above it.
    EXPECT_DOUBLE_EQ(icon->y(), 12);
    EXPECT_DOUBLE_EQ(button->defaultLabel()->x(), left + 16 + theme.buttonIconGap());
    EXPECT_DOUBLE_EQ(button->defaultLabel()->y(), std::round((40 - lh) / 2));
    EXPECT_DOUBLE_EQ(button->width(), 100);

    // Named labels stay where the caller puts them; a name is taken once.
    auto first = std::make_shared<qp::TextField>("x1");
    first->setPosition(3, 4);
    button->addLabel("labelXTimes", first);
    // The second label under this name pushes the first out: the lookup finds "x10", and the first
    // one no longer has a parent.
    button->addLabel("labelXTimes", std::make_shared<qp::TextField>("x10"));
    button->validate();
    ASSERT_NE(button->label("labelXTimes"), nullptr);
    EXPECT_EQ(button->label("labelXTimes")->text(), "x10");
    EXPECT_EQ(first->parent(), nullptr);
    button->removeLabel(Button::DEFAULT_LABEL_NAME);
    EXPECT_EQ(button->defaultLabel(), nullptr);
    EXPECT_EQ(button->label(Button::DEFAULT_LABEL_NAME), nullptr);
}

TEST_F(UiControls, BareButtonIsATouchAreaOfItsSize) {
    addButton(Button::bare());
    stage->setColor(0x102030);
    const qp::Bitmap px = draw();
    // Pixels are laid out as red, green, blue, alpha from the high byte down, so 0x102030 at full
    // opacity is 0x102030FF.
    const qp::Bitmap bare(STAGE_W, STAGE_H, (0x102030u << 8) | 0xFF);
    EXPECT_TRUE(sameRegion(px, bare, 0, 0, STAGE_W, STAGE_H));  // nothing drawn
    tap(INX, INY);
    // This tap lies outside the 60 x 30 box, so the count of 1 shows that the area ends where the
    // size does.
    tap(OUTX, OUTY);
    EXPECT_EQ(triggers, 1);
}

// ----------------------------------------------------------------- labels

TEST_F(UiControls, LabelTriggersOnlyWhenMadeTouchable) {
    addUnderlay();
    auto link = std::make_shared<Label>("derudozor/\nterms.jsp");
    EXPECT_EQ(link->format(), Theme::current().labelFormat());
    link->setPosition(20, 20);
    stage->addChild(link);
    // The listener is there from the start, so the zero after the first tap is due to the label
    // and not to a missing listener.
    link->addEventListener(Event::TRIGGERED, [&](Event&) { ++triggers; });
    const double inX = 20 + link->width() / 2, inY = 20 + link->height() / 2;

    // A label isn't touchable by default: the press and the lift both go to the quad beneath.
    tap(inX, inY);
    EXPECT_EQ(triggers, 0);
    EXPECT_EQ(touchesUnder, 2);

    link->setTouchable(true);
    send(TouchPhase::Began, inX, inY);
    EXPECT_EQ(triggers, 0);  // opens when the finger lifts, not when it lands
    send(TouchPhase::Ended, inX, inY);
    EXPECT_EQ(triggers, 1);

    send(TouchPhase::Began, inX, inY);
    // (200, 150) is off the label, so lifting there must not count as a click.
    send(TouchPhase::Moved, 200, 150);
    send(TouchPhase::Ended, 200, 150);
    EXPECT_EQ(triggers, 1);

    send(TouchPhase::Began, inX, inY);
    qp::ui::cancelTouchesIn(*stage, 0);
    send(TouchPhase::Ended, inX, inY);
    EXPECT_EQ(triggers, 1);
    // Still the 2 from the first tap. Even the drag that ended over the bare quad added nothing,
    // because a touch stays with the object on which it began.
    EXPECT_EQ(touchesUnder, 2);
}

// ----------------------------------------------------------------- layout

struct LayoutCase {
    const char* name;
    LayoutDirection direction;
    double gap;
    // In the order top, right, bottom, left. ColumnWithGapAndPadding with {2, 3, 4, 6} starts at
    // (6, 2), is 6 + 40 + 3 = 49 wide and 2 + 10 + 5 + 10 + 5 + 20 + 4 = 56 high.
    Padding padding;
    HorizontalAlign hAlign;
    VerticalAlign vAlign;
    // An empty value leaves that side to be measured from the content and the padding.
    std::optional<double> width, height;
    qp::Point expected[3];
    double expectedWidth, expectedHeight;
};

// Children 20 x 10, 40 x 10 and 30 x 20, in that order.
const LayoutCase LAYOUT_CASES[] = {
    {"ColumnWithGapAndPadding", LayoutDirection::Vertical, 5, {2, 3, 4, 6}, HorizontalAlign::Left,
     VerticalAlign::Top, std::nullopt, std::nullopt, {{6, 2}, {6, 17}, {6, 32}}, 49, 56},
    {"ColumnCentredInAWiderBox", LayoutDirection::Vertical, 0, {}, HorizontalAlign::Center, VerticalAlign::Top,
     100, std::nullopt, {{40, 0}, {30, 10}, {35, 20}}, 100, 40},
    {"ColumnRightAndBottom", LayoutDirection::Vertical, 2, Padding::all(10), HorizontalAlign::Right,
     VerticalAlign::Bottom, 100, 100, {{70, 46}, {50, 58}, {60, 70}}, 100, 100},
    {"RowWithGap", LayoutDirection::Horizontal, 4, {}, HorizontalAlign::Left, VerticalAlign::Top, std::nullopt,
     std::nullopt, {{0, 0}, {24, 0}, {68, 0}}, 98, 20},
    {"RowCentredBothWays", LayoutDirection::Horizontal, 4, {0, 0, 0, 10}, HorizontalAlign::Center,
     VerticalAlign::Middle, 200, 40, {{56, 15}, {80, 15}, {124, 10}}, 200, 40},
};

// Two cases by number. ColumnRightAndBottom: the content is 10 + 2 + 10 + 2 + 20 = 44 high and
// ends at 90, so it starts at 46. RowCentredBothWays: the left padding leaves 190 for a row of 98,
// so it starts at 10 + 46 = 56, and the 10-high children sit at (40 - 10) / 2 = 15.
TEST_F(UiControls, LayoutPlacesChildrenByGapPaddingAndAlignment) {
    for (const LayoutCase& c : LAYOUT_CASES) {
        SCOPED_TRACE(c.name);
        auto group = std::make_shared<LayoutGroup>(c.direction);
        group->setGap(c.gap);
        group->setPadding(c.padding);
        group->setHorizontalAlign(c.hAlign);
        group->setVerticalAlign(c.vAlign);
        group->setSize(c.width, c.height);
        std::shared_ptr<Quad> kids[] = {std::make_shared<Quad>(20, 10), std::make_shared<Quad>(40, 10),
                                        std::make_shared<Quad>(30, 20)};
        for (auto& k : kids) group->addChild(k);
        group->validate();
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(kids[i]->x(), c.expected[i].x) << "child " << i;
            EXPECT_DOUBLE_EQ(kids[i]->y(), c.expected[i].y) << "child " << i;
        }
        EXPECT_DOUBLE_EQ(group->width(), c.expectedWidth);
        EXPECT_DOUBLE_EQ(group->height(), c.expectedHeight);
    }
}

TEST_F(UiControls, LayoutFollowsChildrenAsTheyComeGoAndResize) {
    auto group = std::make_shared<LayoutGroup>();
    group->setGap(5);
    auto a = std::make_shared<Quad>(20, 10), b = std::make_shared<Quad>(40, 10), c = std::make_shared<Quad>(30, 20);
    group->addChild(a);
    group->addChild(b);
    group->addChild(c);

    // An excluded child keeps its own place and takes no room.
    b->setPosition(100, 100);
    // Only the first and third child count now: 10 + 5 puts the third at 15, the height is 35 and
    // the width that of the third, 30.
    group->setIncludeInLayout(b.get(), false);
    group->validate();
    EXPECT_DOUBLE_EQ(c->y(), 15);
    EXPECT_DOUBLE_EQ(b->x(), 100);
    EXPECT_DOUBLE_EQ(b->y(), 100);
    EXPECT_DOUBLE_EQ(group->width(), 30);
    EXPECT_DOUBLE_EQ(group->height(), 35);
    group->setIncludeInLayout(b.get(), true);
    group->validate();
    EXPECT_DOUBLE_EQ(b->x(), 0);
    EXPECT_DOUBLE_EQ(b->y(), 15);

    // Changes to the children are noticed without an invalidate(): a
    // resize, a removal, an insertion; drawing lays out too.
    a->setHeight(30);
    // The first child is now 30 high, which with the gap of 5 moves the second to 35.
    group->validate();
    EXPECT_DOUBLE_EQ(b->y(), 35);
    group->removeChild(a.get());
    group->validate();
    EXPECT_DOUBLE_EQ(b->y(), 0);
    auto d = std::make_shared<Quad>(10, 10);
    d->setPivotY(5);  // placed by its box: its origin sits 5 lower
    group->addChildAt(d, 0);
    // draw() renders the stage, so the group must be on it for drawing to lay it out.
    stage->addChild(group);
    draw();
    EXPECT_DOUBLE_EQ(d->y(), 5);
    EXPECT_DOUBLE_EQ(b->y(), 15);

    // A nested group that grows moves what follows it.
    auto row = std::make_shared<LayoutGroup>(LayoutDirection::Horizontal);
    row->addChild(std::make_shared<Quad>(10, 10));
    group->addChildAt(row, 0);
    group->validate();
    // The row is 10 high: the box of `d` starts at 10 + 5 = 15 and its origin, 5 lower, lies at
    // 20.
    EXPECT_DOUBLE_EQ(d->y(), 20);
    // The row grows to 25, so `d` moves down by the same 15 units. Its own width of 20 stays below
    // the 40 of the widest child, which still sets the group's width.
    row->addChild(std::make_shared<Quad>(10, 25));
    group->validate();
    EXPECT_DOUBLE_EQ(d->y(), 35);
    EXPECT_DOUBLE_EQ(group->width(), 40);
}

// ---------------------------------------------------------------- sliders

// The stock slider: 100 wide, an 18-high box, a 12-wide thumb that travels
// 88, so its centre lies at 6 + 88 * value. Placed at (20, 100).
class UiSlider : public UiControls {
protected:
    void SetUp() override {
        // The theme and the clock have to be in place before the slider is built.
        UiControls::SetUp();
        slider = std::make_shared<Slider>();
        slider->setPosition(20, 100);
        stage->addChild(slider);
        slider->addEventListener(Event::CHANGE, [this](Event&) { changes.push_back(slider->value()); });
    }
    // In stage coordinates: 26 at value 0, 48 at 0.25 and 114 at 1.
    double thumbCentre() const { return 20 + 6 + 88 * slider->value(); }

    std::shared_ptr<Slider> slider;
    std::vector<double> changes;
};

TEST_F(UiSlider, ProgramChangesNotifyOnlyWhenTheValueDiffers) {
    EXPECT_DOUBLE_EQ(slider->sliderWidth(), 100);
    EXPECT_DOUBLE_EQ(slider->sliderHeight(), 18);
    slider->setValue(0);  // already 0
    slider->setValue(0.3);
    slider->setValue(0.3);
    slider->setValue(5);  // clamped to 1
    slider->setValue(1);
    EXPECT_EQ(changes, (std::vector<double>{0.3, 1}));

    changes.clear();
    slider->setStep(0.25);
    slider->setValue(0.3);   // snaps to 0.25
    slider->setValue(0.26);  // snaps to 0.25 again: no change
    // 0.25 is cut to the new end, 0.2, although that is no multiple of the step: the range wins
    // over the step.
    slider->setRange(0, 0.2);  // the value follows the narrower range
    EXPECT_EQ(changes, (std::vector<double>{0.25, 0.2}));
    EXPECT_DOUBLE_EQ(slider->value(), 0.2);
}

TEST_F(UiSlider, DraggingTheThumbMovesTheValueAsItGoes) {
    slider->setValue(0.25);
    changes.clear();
    // The thumb's centre is at 48, so the finger lands at 51. That offset of 3 is kept during the
    // drag, and each 22 units of travel add 22 / 88 = 0.25.
    const double grab = thumbCentre() + 3;  // off centre: no jump on the press
    send(TouchPhase::Began, grab, 109);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(slider->isDragging());
    send(TouchPhase::Moved, grab + 22, 140);  // off the track vertically: still dragging
    send(TouchPhase::Moved, grab + 66, 109);
    send(TouchPhase::Moved, grab + 200, 109);  // past the end: stays at 1
    send(TouchPhase::Moved, grab + 300, 109);
    send(TouchPhase::Ended, grab + 300, 109);
    // 0.25 + 0.25, then 0.25 + 0.75. The moves past the end and the lift leave the value at 1 and
    // so notify nobody.
    EXPECT_EQ(changes, (std::vector<double>{0.5, 1}));
    EXPECT_FALSE(slider->isDragging());
}

TEST_F(UiSlider, TouchOnTheTrackJumpsThenDrags) {
    // The thumb covers 20 to 32 at value 0, so 70 is bare track; 44 of the 88 units of travel make
    // 0.5.
    send(TouchPhase::Began, 20 + 6 + 44, 109);
    EXPECT_EQ(changes, (std::vector<double>{0.5}));
    send(TouchPhase::Moved, 20 + 6 + 22, 109);
    send(TouchPhase::Ended, 20 + 6 + 22, 109);
    EXPECT_EQ(changes, (std::vector<double>{0.5, 0.25}));
}

TEST_F(UiSlider, CancelledDragLeavesTheValue) {
    send(TouchPhase::Began, thumbCentre(), 109);
    // The argument is worked out before the touch is sent, with the value still 0: the finger goes
    // from 26 to 48, which gives 0.25.
    send(TouchPhase::Moved, thumbCentre() + 22, 109);
    // The drag ends here but its effect stays: the value doesn't return to 0, and the rest of the
    // gesture changes nothing.
    qp::ui::cancelTouchesIn(*stage);
    send(TouchPhase::Moved, 20 + 6 + 88, 109);
    send(TouchPhase::Ended, 20 + 6 + 88, 109);
    EXPECT_EQ(changes, (std::vector<double>{0.25}));
    EXPECT_FALSE(slider->isDragging());
}

// ----------------------------------------------------------------- golden

TEST_F(UiControls, GalleryOfControls) {
    stage->setColor(0x2A1E2E);
    // Returns the button so that a call can go on with it, as the disabled one does.
    auto place = [this](std::shared_ptr<Button> b, const std::string& text, double x, double y) {
        b->setSize(64, 24);
        b->setLabel(text);
        b->setPosition(x, y);
        stage->addChild(b);
        return b;
    };
    place(std::make_shared<Button>(), "OFF", 8, 8)->setEnabled(false);
    place(std::make_shared<Button>(), "OK", 88, 8);
    auto pressed = place(std::make_shared<Button>(), "PRESSED", 168, 8);
    // The finger is never lifted, so the button is still down when the picture is taken.
    send(TouchPhase::Began, 200, 20);
    ASSERT_EQ(pressed->state(), ButtonState::Down);

    auto back = std::make_shared<Button>();
    back->setIcon(std::make_shared<qp::Image>(assets->manager().getTexture("IconBack")));
    back->setLabel("BACK");
    back->setPosition(8, 44);
    stage->addChild(back);

    auto slider = std::make_shared<Slider>();
    slider->setWidth(140);
    slider->setValue(0.3);
    slider->setPosition(8, 100);
    stage->addChild(slider);

    auto column = std::make_shared<LayoutGroup>();
    column->setSize(72, std::nullopt);
    column->setPadding(4);
    column->setGap(6);
    column->setHorizontalAlign(HorizontalAlign::Center);
    for (const char* text : {"MUSIC", "SFX", "CREDITS", "HELP"}) column->addChild(std::make_shared<Label>(text));
    column->setPosition(160, 44);
    // Added before the column so that it lies behind the text, and made 1 unit high at first
    // because the column's height is known only after it has been validated.
    auto frame = std::make_shared<Quad>(72, 1, 0x5A4060);  // shows the column's box
    frame->setPosition(160, 44);
    stage->addChild(frame);
    stage->addChild(column);
    column->validate();
    frame->setHeight(column->height());

    qtest::expectMatchesGolden(draw(), "ui_controls");
}

}  // namespace

// What the driver's tap-on, expect-visible and expect-hidden find in a
// display tree, and whether a touch there reaches it.
#include "driver/DisplayLookup.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/display/TextField.h"

namespace {

// Text with a box of its own, so no font is needed.
class BoxedText : public qp::TextField {
public:
    // The box is fixed by w and h and owes nothing to the text, so the expected areas below can be
    // worked out by hand.
    BoxedText(std::string text, double w, double h) : qp::TextField(std::move(text)), m_w(w), m_h(h) {}
    qp::Rect localBounds() const override { return {0, 0, m_w, m_h}; }

private:
    double m_w, m_h;
};

// The child goes in as the last of its parent's children, so among siblings the order of the put
// calls is the drawing order. The pointer comes back with its own type, so a test can go on to
// call setters of Quad or Sprite.
template <class T>
std::shared_ptr<T> put(qp::DisplayObjectContainer& parent, std::shared_ptr<T> child, const std::string& name,
                       double x = 0, double y = 0) {
    child->setName(name);
    child->setPosition(x, y);
    parent.addChild(child);
    return child;
}

std::shared_ptr<qp::Quad> quad(double w = 10, double h = 10) { return std::make_shared<qp::Quad>(w, h); }

class Lookup : public ::testing::Test {
protected:
    // Collects afresh on each call, so changes made to the tree since the last one count. Read the
    // result before calling find again, because the next call clears and refills the list.
    const qapp::VisibleObject* find(const std::string& name) {
        visible.clear();
        qapp::collectVisible(*stage, visible);
        return qapp::findVisible(visible, name);
    }

    // 100 wide and 200 high; the positions in the tests are chosen against these edges.
    std::shared_ptr<qp::Stage> stage = std::make_shared<qp::Stage>(100, 200);
    std::vector<qapp::VisibleObject> visible;
};

TEST_F(Lookup, WhatAPersonCannotSeeIsNotFound) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can't capture and get both objects passed in.
        // That lets one case hide the parent and another the quad itself.
        void (*hide)(qp::Sprite& parent, qp::Quad& q);
    };
    // The parent stands at 20,20 and the quad is 10 by 10. With x 80 it starts at 20 + 80 = 100,
    // just past the right edge. With y -30 it ends at 20 - 30 + 10 = 0, just above the top. The
    // clip covers 50 to 60 in the parent, the quad only 0 to 10.
    const Case cases[] = {
        {"hidden itself", [](qp::Sprite&, qp::Quad& q) { q.setVisible(false); }},
        {"in a hidden parent", [](qp::Sprite& p, qp::Quad&) { p.setVisible(false); }},
        {"faded out", [](qp::Sprite&, qp::Quad& q) { q.setAlpha(0); }},
        {"in a faded parent", [](qp::Sprite& p, qp::Quad&) { p.setAlpha(0); }},
        {"squashed flat", [](qp::Sprite&, qp::Quad& q) { q.setScaleY(0); }},
        {"of no size", [](qp::Sprite&, qp::Quad& q) { q.setWidth(0); }},
        {"off the screen", [](qp::Sprite&, qp::Quad& q) { q.setX(80); }},
        {"above the screen", [](qp::Sprite&, qp::Quad& q) { q.setY(-30); }},
        {"clipped away", [](qp::Sprite& p, qp::Quad&) { p.setClipRect(qp::Rect{50, 50, 10, 10}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases alter the parent as well as the quad, so each one builds both anew.
        stage->removeChildren();
        auto parent = put(*stage, std::make_shared<qp::Sprite>(), "parent", 20, 20);
        auto target = put(*parent, quad(), "target");
        // Without this check a mistake in the setup would also give nullptr and pass for a
        // successful hide.
        ASSERT_NE(find("target"), nullptr) << "shown before it is hidden";
        c.hide(*parent, *target);
        EXPECT_EQ(find("target"), nullptr);
    }
}

TEST_F(Lookup, TheObjectDrawnLastWinsAndANameWinsOverAText) {
    auto below = put(*stage, quad(), "OK", 0, 0);
    auto group = put(*stage, std::make_shared<qp::Sprite>(), "group");
    // Nested one level deeper than the other quad but drawn later, since its group was added after
    // it. Its centre on the stage is 30 + 5 and 40 + 5.
    auto above = put(*group, quad(), "OK", 30, 40);
    // A text reading "OK" drawn above both: names are looked up first.
    put(*stage, std::make_shared<BoxedText>("OK", 20, 10), "label", 60, 60);

    const qapp::VisibleObject* found = find("OK");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->object, above.get());
    EXPECT_DOUBLE_EQ(found->centre().x, 35);
    EXPECT_DOUBLE_EQ(found->centre().y, 45);

    // With the upper quad hidden the search falls back to the lower one of that name, still ahead
    // of the text.
    above->setVisible(false);
    ASSERT_NE(find("OK"), nullptr);
    EXPECT_EQ(find("OK")->object, below.get());
}

TEST_F(Lookup, TextsAreFoundWithLineBreaksWrittenAsBackslashN) {
    // The object gets an empty name, so only its text can match.
    auto two = put(*stage, std::make_shared<BoxedText>("SAVING...\nPLEASE WAIT", 50, 20), "", 10, 10);
    // The search string holds a backslash and an n, two characters, where the text holds one line
    // break.
    ASSERT_NE(find("SAVING...\\nPLEASE WAIT"), nullptr);
    EXPECT_EQ(find("SAVING...\\nPLEASE WAIT")->object, two.get());
    EXPECT_EQ(find("SAVING... PLEASE WAIT"), nullptr);
    EXPECT_EQ(find("SAVING..."), nullptr) << "the whole text, not a part";
}

TEST_F(Lookup, AnObjectPartlyOffTheScreenIsAimedAtItsVisiblePart) {
    // Reaches from -100 to 200 across a stage of 0 to 100, so the visible part is 100 wide with
    // its centre at 50.
    auto wide = put(*stage, quad(300, 20), "wide", -100, 10);
    auto clipped = put(*stage, std::make_shared<qp::Sprite>(), "clipper", 0, 100);
    clipped->setClipRect(qp::Rect{0, 0, 40, 40});
    // The clip leaves 0 to 40 of the container and the quad starts at 20, so a 20 by 20 corner
    // remains. On the stage its top is 100 + 20 = 120.
    put(*clipped, quad(80, 80), "inside", 20, 20);

    const qapp::VisibleObject* w = find("wide");
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(w->area.x, 0);
    EXPECT_DOUBLE_EQ(w->area.width, 100);
    EXPECT_DOUBLE_EQ(w->centre().x, 50);

    const qapp::VisibleObject* in = find("inside");
    ASSERT_NE(in, nullptr);
    EXPECT_DOUBLE_EQ(in->area.x, 20);
    EXPECT_DOUBLE_EQ(in->area.y, 120);
    EXPECT_DOUBLE_EQ(in->area.width, 20);
    EXPECT_DOUBLE_EQ(in->area.height, 20);
}

TEST_F(Lookup, ATouchReachesTheObjectItsPartsOrTheButtonHoldingIt) {
    auto panel = put(*stage, std::make_shared<qp::Sprite>(), "panel");
    auto face = put(*panel, quad(), "face");
    auto button = put(*stage, std::make_shared<qp::Sprite>(), "button", 50, 50);
    // This flag is what sets the button apart from the plain container below: the same kind of
    // label inside gives true here and false there.
    button->setTouchGroup(true);
    auto label = put(*button, std::make_shared<BoxedText>("OK", 10, 10), "");
    auto plain = put(*stage, std::make_shared<qp::Sprite>(), "plain", 50, 100);
    auto plainLabel = put(*plain, std::make_shared<BoxedText>("GO", 10, 10), "");
    auto cover = put(*stage, quad(100, 200), "cover");

    struct Case {
        const char* what;
        const qp::DisplayObject& found;
        // What the touch landed on, as opposed to the object the lookup chose. It may be null, so
        // it is a pointer while found is a reference.
        const qp::DisplayObject* hit;
        bool reaches;
    };
    const Case cases[] = {
        {"the object itself", *face, face.get(), true},
        {"a part of it", *panel, face.get(), true},
        {"the button around its label", *label, button.get(), true},
        {"a plain container around it", *plainLabel, plain.get(), false},
        {"an object above it", *face, cover.get(), false},
        {"the stage", *face, stage.get(), false},
        {"nothing", *face, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qapp::touchReaches(c.found, c.hit), c.reaches);
    }
}

TEST_F(Lookup, MessagesListWhatIsVisibleOnceAndNameTheCover) {
    auto dialog = put(*stage, std::make_shared<qp::Sprite>(), "ZL_Dialog");
    auto dim = put(*dialog, quad(100, 200), "");
    put(*dialog, std::make_shared<BoxedText>("Hey\nYou", 40, 10), "title");
    // A second object named "title", which the list must still give only once.
    put(*dialog, quad(), "title");
    put(*stage, quad(), "gone")->setVisible(false);

    // Called only to fill the visible list; the result is not used.
    find("");
    // The line break is printed as backslash and n, the spelling the lookup takes, so a listed
    // text can be copied into a search.
    EXPECT_EQ(qapp::listVisible(visible), "visible names: ZL_Dialog, title; visible texts: \"Hey\\nYou\"");
    // Having no name, the quad is described by its kind and the named container it is in.
    EXPECT_EQ(qapp::describeObject(dim.get()), "a quad in ZL_Dialog");
    EXPECT_EQ(qapp::describeObject(dialog.get()), "\"ZL_Dialog\"");
    EXPECT_EQ(qapp::describeObject(stage.get()), "the stage");
}

}  // namespace

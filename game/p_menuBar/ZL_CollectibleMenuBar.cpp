/*
 * Runs the artifact screen: one sprite holds four tab views, and switching means hiding three of
 * them and showing the fourth. A button press passes the tutorial gates in pressTab and then goes
 * through switchTo, which hides, refreshes, shows and sets the buttons in that order. Which tab is
 * current is read from the tabs' own visibility, while m_chosen remembers the last choice; the two
 * part when something hides the tabs from outside, and update puts the chosen one back.
 * ZL_Status::tutorialCounter and ZL_Static::combiningCards, both global, decide what is refused.
 */
#include "p_menuBar/ZL_CollectibleMenuBar.h"

#include <cmath>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_CombineCollectibleMenuBar.h"
#include "p_menuBar/ZL_EnchanceCollectibleMenuBar.h"
#include "p_menuBar/ZL_EquipCollectibleMenuBar.h"
#include "p_menuBar/ZL_InventoryCollectibleMenuBar.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_static/ZL_TutorialTargets.h"
#include "qp/display/ShownOnStage.h"
#include "qp/ui/Button.h"

namespace {

using Tab = ZL_CollectibleMenuBar::Tab;

// The tutorial's gates: the steps, first to last inclusive, at which a tab's
// button is refused. The artifact lessons run from 6 to 8 (equip), 12 to 20
// (combine) and 22 to 24 (equip again).
struct StepRange {
    int32_t first, last;
};
// One line per tab, used to build the buttons, to wire them and to walk the tabs. Two ranges are
// enough for the present gates; a third lesson for a tab needs a longer array here.
struct TabRow {
    Tab tab;
    const char* label;
    StepRange refused[2];
};
// The rows must stay in the order of the Tab enum, because tabOpenAt picks a row by the enum's
// value. Read as steps: Equip is refused at 8 and 12 to 20, so it opens at 6, 7 and 21 to 24, and
// Combine opens at 12 but not at 13.
constexpr TabRow TABS[] = {
    {Tab::Stash, "Stash", {{6, 8}, {12, 24}}},
    {Tab::Equip, "Equip", {{8, 8}, {12, 20}}},
    {Tab::Enhance, "Enhance", {{6, 8}, {12, 24}}},
    {Tab::Combine, "Combine", {{6, 8}, {13, 24}}},
};
constexpr StepRange CLOSE_REFUSED[] = {{6, 8}, {12, 24}};

// Takes the array by reference so that its length is deduced; the tab rows and the close gate
// share this one test. Both ends count: with {6, 8}, steps 6, 7 and 8 are inside and 9 is not.
template <size_t N>
bool within(const StepRange (&ranges)[N], int32_t step) {
    for (const StepRange& r : ranges)
        if (step >= r.first && step <= r.last) return true;
    return false;
}

// The combine lesson: its first step, where the Combine tab's button moves
// it on, and the steps at which the back key has emptied the slots it had
// filled, so that it starts again from its first slot.
constexpr int32_t COMBINE_LESSON_START = 12, COMBINE_FIRST_SLOT = 13;
// Starts at 15 because no slot has been filled by the lesson before its first USE, and ends at 19,
// the step at which the combine is pressed.
constexpr StepRange COMBINE_SLOTS_FILLED = {15, 19};
// The lessons the artifact pop-up's EQUIP moves on to, whose hand points
// into this screen (the first equip slot, the Combine tab's button), and
// the commands that place them.
struct StepCommand {
    int32_t step;
    const char* command;
};
constexpr StepCommand LESSONS_FROM_THE_POPUP[] = {{6, "putTutorial6"}, {12, "putTutorial12"}, {22, "putTutorial22"}};
// The steps at which EQUIP in the Equip tab's picker is the way on.
constexpr int32_t EQUIP_PICK_STEPS[] = {8, 24};

}  // namespace

ZL_CollectibleMenuBar::ZL_CollectibleMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

ZL_CollectibleMenuBar::~ZL_CollectibleMenuBar() = default;

bool ZL_CollectibleMenuBar::tabOpenAt(Tab tab, int32_t step) { return !within(TABS[index(tab)].refused, step); }

bool ZL_CollectibleMenuBar::closableAt(int32_t step) { return !within(CLOSE_REFUSED, step); }

// ------------------------------------------------------------ set-up

void ZL_CollectibleMenuBar::initSprite() {
    m_frame = std::make_unique<ZL_MenuFrame>(*this);
    m_frame->createBackground(BACKGROUND_COLOR);
    m_frame->createTitle("");
    m_frame->createGoldDiamond();
    m_frame->createBackButton();

    m_tabRow = std::make_shared<qp::Sprite>();
    m_tabRow->setName("tabRow");
    m_sprite->addChild(m_tabRow);
    for (const TabRow& row : TABS) {
        auto button = std::make_shared<qp::ui::Button>();
        button->setName(TAB_BUTTON_NAME);
        button->setSize(TAB_WIDTH, TAB_HEIGHT);
        button->setLabel(row.label);
        m_tabRow->addChild(button);
        m_tabButtons[index(row.tab)] = button;
    }

    // Made in this order; only the Stash tab is shown, as its button is
    // the disabled one.
    m_equip = ZL_MenuBar::create<ZL_EquipCollectibleMenuBar>(m_sprite, m_gameState);
    m_equip->hide();
    m_enhance = ZL_MenuBar::create<ZL_EnchanceCollectibleMenuBar>(m_sprite, m_gameState);
    m_enhance->hide();
    m_combine = ZL_MenuBar::create<ZL_CombineCollectibleMenuBar>(m_sprite, m_gameState);
    m_combine->hide();
    m_inventory = ZL_MenuBar::create<ZL_InventoryCollectibleMenuBar>(m_sprite, m_gameState);
    // Set before show(). The same class also serves as the Combine tab's picker, but here it is a
    // tab, which is left through the tab row.
    m_inventory->showCancelButton = false;
    m_inventory->show();
    setButtons(Tab::Stash);

    // The target table is global and may be asked after this screen is gone, so the function holds
    // the button weakly and answers with no place once the button is dead or off the stage.
    std::weak_ptr<qp::ui::Button> combine = m_tabButtons[index(Tab::Combine)];
    ZL_TutorialTargets::put(ZL_TutorialTargets::COMBINE_TAB, [combine]() -> std::optional<qp::Rect> {
        const std::shared_ptr<qp::ui::Button> button = combine.lock();
        if (!button || !qp::shownOnStage(*button)) return std::nullopt;
        return button->bounds(nullptr);
    });
}

void ZL_CollectibleMenuBar::initListeners() {
    for (const TabRow& row : TABS) {
        const Tab tab = row.tab;
        // The tab is captured by value, since the row's loop variable ends with each pass.
        listen(*m_tabButtons[index(tab)], qp::Event::TRIGGERED, [this, tab] { pressTab(tab); });
    }
}

void ZL_CollectibleMenuBar::destroyListeners() {
    if (m_frame) m_frame->destroyListeners();
}

void ZL_CollectibleMenuBar::destroy() {
    // The base may let go of the last reference to this object, and the tabs below are still
    // members of it; this copy keeps them valid until the method returns.
    const std::shared_ptr<ZL_MenuBar> keep = shared_from_this();
    ZL_MenuBar::destroy();
    if (m_equip) m_equip->destroy();
    if (m_enhance) m_enhance->destroy();
    if (m_combine) m_combine->destroy();
    if (m_inventory) m_inventory->destroy();
    ZL_TutorialTargets::remove(ZL_TutorialTargets::COMBINE_TAB);
}

// ------------------------------------------------------------ tabs

bool ZL_CollectibleMenuBar::tabVisible(Tab tab) const {
    const ZL_MenuBar* bar = nullptr;
    switch (tab) {
        case Tab::Stash: bar = m_inventory.get(); break;
        case Tab::Equip: bar = m_equip.get(); break;
        case Tab::Enhance: bar = m_enhance.get(); break;
        case Tab::Combine: bar = m_combine.get(); break;
    }
    // Looks at the tab's own flag, not at the screen's. A closed screen therefore still has a
    // current tab, which show() relies on when it refreshes before opening.
    return bar && bar->sprite() && bar->sprite()->visible();
}

std::optional<Tab> ZL_CollectibleMenuBar::currentTab() const {
    for (const TabRow& row : TABS)
        if (tabVisible(row.tab)) return row.tab;
    return std::nullopt;
}

void ZL_CollectibleMenuBar::refreshTab(Tab tab) {
    switch (tab) {
        case Tab::Stash: m_inventory->refresh(); break;
        case Tab::Equip: m_equip->refresh(); break;
        case Tab::Enhance: m_enhance->refresh(); break;
        case Tab::Combine: m_combine->refresh(); break;
    }
}

void ZL_CollectibleMenuBar::showTab(Tab tab) {
    switch (tab) {
        case Tab::Stash: m_inventory->show(); break;
        case Tab::Equip: m_equip->show(); break;
        case Tab::Enhance: m_enhance->show(); break;
        case Tab::Combine: m_combine->show(); break;
    }
}

// Hiding the Combine tab also empties its slots, so leaving it drops the pair being put together.
void ZL_CollectibleMenuBar::hideTab(Tab tab) {
    switch (tab) {
        case Tab::Stash: m_inventory->hide(); break;
        case Tab::Equip: m_equip->hide(); break;
        case Tab::Enhance: m_enhance->hide(); break;
        case Tab::Combine: m_combine->hide(); break;
    }
}

void ZL_CollectibleMenuBar::setButtons(Tab chosen) {
    m_chosen = chosen;
    for (const TabRow& row : TABS) m_tabButtons[index(row.tab)]->setEnabled(row.tab != chosen);
}

// Refreshes before showing, so the tab appears with current contents. It checks no gate itself:
// pressTab does that first, and showEquipment skips it on purpose.
void ZL_CollectibleMenuBar::switchTo(Tab tab, bool click) {
    for (const TabRow& row : TABS)
        if (row.tab != tab) hideTab(row.tab);
    refreshTab(tab);
    showTab(tab);
    if (click) ZL_Sound::playClickSfx();
    setButtons(tab);
}

void ZL_CollectibleMenuBar::pressTab(Tab tab) {
    // Read once, so that the gate and the lesson's move below judge the same step.
    const int32_t step = ZL_Status::tutorialCounter;
    if (!tabOpenAt(tab, step)) return;
    if (tabVisible(tab) || ZL_Static::combiningCards) return;
    switchTo(tab, tab != Tab::Equip);
    // Step 12 is the one step of the combine lesson at which this button opens. Moving on to 13
    // closes the gates of all four tabs, which keeps the player in the Combine tab.
    if (tab == Tab::Combine && step == COMBINE_LESSON_START) {
        ZL_Status::tutorialCounter = COMBINE_FIRST_SLOT;
        if (m_gameState) m_gameState->doSomething("putTutorial13");
    }
}

// Does nothing if the Equip tab is already visible, as pressTab returns early then.
void ZL_CollectibleMenuBar::refreshEquipped() { pressTab(Tab::Equip); }

// ------------------------------------------------------------ opening and closing

void ZL_CollectibleMenuBar::show() {
    refresh();
    m_sprite->setVisible(true);
    m_equip->hideMenuBar();
}

void ZL_CollectibleMenuBar::showEquipment() {
    show();
    switchTo(Tab::Equip, false);
    // The pop-up placed the lesson's hand before it asked for this screen,
    // while the control it points at had no place on the screen yet.
    for (const StepCommand& lesson : LESSONS_FROM_THE_POPUP)
        if (ZL_Status::tutorialCounter == lesson.step && m_gameState) m_gameState->doSomething(lesson.command);
}

void ZL_CollectibleMenuBar::refresh() {
    for (Tab tab : {Tab::Combine, Tab::Equip, Tab::Enhance, Tab::Stash})
        if (tabVisible(tab)) refreshTab(tab);
}

void ZL_CollectibleMenuBar::hide() {
    // Both refusals come before anything changes. Past them only the screen's sprite is hidden, so
    // the tab keeps its flag and is there again at the next show().
    if (ZL_Static::combiningCards) return;
    if (!closableAt(ZL_Status::tutorialCounter)) return;
    m_sprite->setVisible(false);
    ZL_Sound::playClickSfx();
}

void ZL_CollectibleMenuBar::update(int) {
    if (!m_sprite || !m_sprite->visible()) return;
    m_frame->updateGoldDiamond();
    giveTabBack();
}

// Called on every update but acts only when the screen may not close, no animation runs and no tab
// is visible; the first call that shows a tab ends the condition for the next. Example: at step 17
// with Combine chosen, the tab returns and the lesson goes back to step 13; at step 8 with Equip
// chosen, its picker opens again too.
void ZL_CollectibleMenuBar::giveTabBack() {
    const int32_t step = ZL_Status::tutorialCounter;
    if (closableAt(step) || ZL_Static::combiningCards || currentTab()) return;
    refreshTab(m_chosen);
    showTab(m_chosen);
    if (m_chosen == Tab::Equip) {
        for (int32_t s : EQUIP_PICK_STEPS) {
            if (s != step) continue;
            m_equip->picker()->refresh();
            m_equip->picker()->show();
        }
    } else if (m_chosen == Tab::Combine && step >= COMBINE_SLOTS_FILLED.first && step <= COMBINE_SLOTS_FILLED.last) {
        // The slots are empty now, so a later step would wait for a USE or a combine that has
        // nothing to work on.
        ZL_Status::tutorialCounter = COMBINE_FIRST_SLOT;
        if (m_gameState) m_gameState->doSomething("putTutorial13");
    }
}

// ------------------------------------------------------------ layout

void ZL_CollectibleMenuBar::resize() {
    if (!m_frame) return;
    m_frame->resize();
    layoutTabRow();
}

void ZL_CollectibleMenuBar::layoutTabRow() {
    const double s = ZL_World::screenScale();
    for (size_t i = 0; i < m_tabButtons.size(); ++i) m_tabButtons[i]->setPosition(i * (TAB_WIDTH + TAB_GAP), 0);
    // Four buttons of 70 and three gaps of 4 make 292 units. Buttons are placed in design units
    // inside the row at 0, 74, 148 and 222, while the row itself is placed in screen units: at
    // scale 2 it is 584 wide and its top is at 92.
    const double rowWidth = NUM_TABS * TAB_WIDTH + (NUM_TABS - 1) * TAB_GAP;
    m_tabRow->setScale(s);
    m_tabRow->setPosition(std::round((ZL_World::GAME_WIDTH - rowWidth * s) / 2), std::round(TAB_TOP * s));
}

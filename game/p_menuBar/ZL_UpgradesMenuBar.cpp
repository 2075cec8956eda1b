/*
 * Lists workers as scrolling rows and turns taps on them into purchases, builds and skill dialogs.
 * Rows are made from the shown entries of ZL_Status::upgrades, and a row's place in m_rows must
 * equal its worker's index, because handlers and getters use one number for both. Texts and prices
 * are rewritten at once while the list is visible; otherwise a stale flag defers the work until
 * flushRows. Enabled states are recomputed against the gold on every update of a visible list.
 * Purchases and builds also advance the tutorial counter, which decides whether the list may
 * close.
 */
#include "p_menuBar/ZL_UpgradesMenuBar.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_LevelPlate.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_menuBar/ZL_RowButton.h"
#include "p_menuBar/ZL_SkillIcon.h"
#include "p_menuBar/ZL_StatGrid.h"
#include "p_menuBar/ZL_TutorialPicBar.h"
#include "p_menuBar/ZL_WorkerRow.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "p_util/ZL_AnalyticManager.h"
#include "p_util/ZL_CustomClip.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/input/TouchEvent.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "qp/ui/VerticalLayout.h"
#include "p_static/ZL_TutorialTargets.h"

namespace {

// Design units inside a row.
constexpr double MARGIN = ZL_WorkerRow::MARGIN;
constexpr double SKILL_TOP = 96, SKILL_GAP = 5;
constexpr double LOCKED_ALPHA = 0.5;

// Indexed by m_currentBuyMethod, so the number of entries must match the modulus in
// onBuyMultiplePressed.
const char* const MULTIPLE_LABELS[] = {"x1", "x10", "x100", "x1000"};

// Leaves a label alone when its text is unchanged, since refreshes run often and usually alter few
// of the texts.
void setText(qp::TextField& label, const std::string& text) {
    if (label.text() != text) label.setText(text);
}

}  // namespace

// One row and the parts the refresh writes.
struct ZL_UpgradesMenuBar::Row : ZL_WorkerRow {
    // The worker's position in ZL_Status::upgrades, fixed when the row is made.
    int index = 0;
    std::shared_ptr<qp::ui::Label> labelSkill;
    std::vector<std::shared_ptr<ZL_CustomClip>> skills;
    std::shared_ptr<qp::ui::Button> buttonBuy, buttonBuild;
    // Plain pointers to text fields fetched from the two buttons above; they are used only while
    // this row holds those buttons.
    qp::TextField *buyCaption = nullptr, *buyPrice = nullptr, *buildCaption = nullptr, *buildPrice = nullptr;
};

ZL_UpgradesMenuBar::ZL_UpgradesMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

// Defined here because the unique_ptr members need the complete Row and ZL_MenuFrame types to
// delete them, and the header only declares both.
ZL_UpgradesMenuBar::~ZL_UpgradesMenuBar() = default;

// Dereferences m_frame, so it may be called only after initSprite has made the frame.
const std::shared_ptr<qp::ui::ScrollContainer>& ZL_UpgradesMenuBar::contentList() const {
    return m_frame->contentList();
}

// ------------------------------------------------------------ build

void ZL_UpgradesMenuBar::initSprite() {
    // The frame comes before the rows, because addNextItem puts each row into the frame's content
    // list.
    m_frame = std::make_unique<ZL_MenuFrame>(*this);
    m_frame->build(ZL_MenuFrame::variant(ZL_MenuFrame::Screen::Upgrades));
    buildRows();
    // The first row's buttons, where the first tutorial steps point.
    std::weak_ptr<ZL_MenuBar> weak = shared_from_this();
    // Turns a button getter into a function that yields the first row's button rectangle when
    // asked. It holds the menu weakly, so a registered target does not keep the menu alive, and it
    // yields nothing while the menu is gone or hidden or the button is absent or invisible. BUILD,
    // for example, has no rectangle while worker 0 is locked, as refreshRow hides it.
    auto target = [weak](qp::ui::Button* (ZL_UpgradesMenuBar::*button)(int) const) {
        return [weak, button]() -> std::optional<qp::Rect> {
            auto bar = std::static_pointer_cast<ZL_UpgradesMenuBar>(weak.lock());
            if (!bar || !bar->sprite()->visible()) return std::nullopt;
            qp::ui::Button* b = ((*bar).*button)(0);
            if (!b || !b->visible()) return std::nullopt;
            return b->bounds(nullptr);
        };
    };
    ZL_TutorialTargets::put(ZL_TutorialTargets::WORKER_LIST_FIRST_BUY, target(&ZL_UpgradesMenuBar::buttonBuy));
    ZL_TutorialTargets::put(ZL_TutorialTargets::WORKER_LIST_FIRST_BUILD, target(&ZL_UpgradesMenuBar::buttonBuild));
}

void ZL_UpgradesMenuBar::initListeners() {
    if (const auto& xTime = m_frame->buttonXTime())
        listen(*xTime, qp::Event::TRIGGERED, [this] { onBuyMultiplePressed(); });
}

void ZL_UpgradesMenuBar::destroyListeners() {
    if (m_frame) m_frame->destroyListeners();
}

void ZL_UpgradesMenuBar::destroy() {
    ZL_TutorialTargets::remove(ZL_TutorialTargets::WORKER_LIST_FIRST_BUY);
    ZL_TutorialTargets::remove(ZL_TutorialTargets::WORKER_LIST_FIRST_BUILD);
    ZL_MenuBar::destroy();
    takeRowsDown();
}

void ZL_UpgradesMenuBar::buildRows() {
    const auto& workers = ZL_Status::upgrades;
    // Worker 0 is forced to be shown, so a non-empty registry gives at least one row. The shown
    // flags must form an unbroken run from the start: with only workers 0 and 2 shown, worker 2
    // would land at position 1 and lookups by index would miss it.
    if (!workers.empty()) workers[0]->shown = true;
    for (size_t i = 0; i < workers.size(); ++i)
        if (workers[i]->shown) addNextItem(static_cast<int>(i));
}

void ZL_UpgradesMenuBar::takeRowsDown() {
    for (const auto& row : m_rows) {
        // The list shares ownership of the row's sprite, so clearing m_rows alone would leave the
        // sprite on display.
        if (m_frame && m_frame->contentList()) m_frame->contentList()->removeItem(row->sprite.get());
    }
    m_rows.clear();
}

void ZL_UpgradesMenuBar::addNextItem(int index) {
    const auto& workers = ZL_Status::upgrades;
    // Indices outside the registry and rows already present are ignored: with three rows, 2 is
    // refused and 3 is added. An index past the next free one is not refused, so callers must add
    // rows in ascending order.
    if (index < 0 || index >= static_cast<int>(workers.size()) || index < numRows()) return;
    auto row = std::make_unique<Row>();
    row->index = index;
    // Stores the worker and creates the sprite that the add calls below work on, so it has to come
    // first.
    row->addBackground(index, workers[index], ROW_HEIGHT, ROW_COLOR, ZL_LevelPlate::GRID);
    const ZL_Upgrade& w = *row->upgrade;
    row->addClip();
    row->clip->setAlpha(w.locked ? LOCKED_ALPHA : 1);
    row->addName();
    row->addLevel();
    row->addDesc(DESC_WIDTH);
    row->labelSkill = std::make_shared<qp::ui::Label>("SKILL", ZL_Static::bitmapFontUpgradeNameFormat);
    row->labelSkill->setName("labelSkill");
    row->labelSkill->setPosition(MARGIN, SKILL_TOP);
    row->sprite->addChild(row->labelSkill);

    double x = MARGIN;
    const double iconTop = SKILL_TOP + row->labelSkill->height() + 2;
    for (size_t i = 0; i < w.skills.size(); ++i) {
        std::shared_ptr<ZL_CustomClip> icon = ZL_SkillIcon::make(w, static_cast<int>(i));
        icon->setPosition(x, iconTop);
        // Icons run left to right from MARGIN, so icon i starts at MARGIN + i * (SIZE + 5).
        x += ZL_SkillIcon::SIZE + SKILL_GAP;
        // The handler keeps a plain pointer, which is valid only as long as the icon itself; the
        // row and its sprite own the icon.
        ZL_CustomClip* raw = icon.get();
        listen(*icon, qp::Event::TOUCH,
               [this, raw](qp::Event& e) { onSkillTouched(static_cast<const qp::TouchEvent&>(e), *raw); });
        row->sprite->addChild(icon);
        row->skills.push_back(std::move(icon));
    }

    row->buttonBuy = ZL_RowButton::make("buttonBuy", "icon_btnUpgrades");
    row->sprite->addChild(row->buttonBuy);
    row->buttonBuild = ZL_RowButton::make("buttonBuild", "icon_btnBuild");
    // BUILD starts disabled, and a refresh turns it on once the worker's state is known to allow
    // it.
    row->buttonBuild->setEnabled(false);
    row->sprite->addChild(row->buttonBuild);
    row->buyCaption = row->buttonBuy->label("labelName");
    row->buyPrice = row->buttonBuy->label("labelPrice");
    row->buildCaption = row->buttonBuild->label("labelName");
    row->buildPrice = row->buttonBuild->label("labelPrice");
    // The handlers find their worker by the row's name.
    qp::Sprite* rowSprite = row->sprite.get();
    // std::stoi throws on a name that is not a number, so the name given by addBackground must not
    // be changed. It is read at each press, not when the handler is made.
    listen(*row->buttonBuy, qp::Event::TRIGGERED, [this, rowSprite] { onBuyPressed(std::stoi(rowSprite->name())); });
    listen(*row->buttonBuild, qp::Event::TRIGGERED,
           [this, rowSprite] { onBuildPressed(std::stoi(rowSprite->name())); });

    row->addStats();

    // Needs the level label and the stat grid, so it follows addLevel and addStats; the layout
    // dereferences both.
    layoutRow(*row);
    m_frame->contentList()->addItem(row->sprite);
    m_rows.push_back(std::move(row));
}

// ------------------------------------------------------------ refresh

void ZL_UpgradesMenuBar::refreshScrollContainer() {
    // Every recalculation of the totals asks for it, shown or not: a hidden
    // list writes its rows when it shows, or when a row is looked at.
    if (!m_sprite->visible()) {
        m_rowsStale = true;
        return;
    }
    m_rowsStale = false;
    for (const auto& row : m_rows) refreshRow(*row);
}

// Const so that the getters can call it, hence the mutable flag and the cast. It does not test
// visibility: looking at a row of a hidden list brings all rows up to date, and later looks cost
// nothing until another refresh is asked for.
void ZL_UpgradesMenuBar::flushRows() const {
    if (!m_rowsStale) return;
    m_rowsStale = false;
    for (const auto& row : m_rows) const_cast<ZL_UpgradesMenuBar*>(this)->refreshRow(*row);
}

// Writes one row from its worker's current state. A locked worker shows UNLOCK and LOCKED with
// BUILD hidden; an unlocked one shows LVL UP and its level; a built one shows BUILT with an empty
// price and the button off.
void ZL_UpgradesMenuBar::refreshRow(Row& row) {
    ZL_Upgrade& w = *row.upgrade;
    const double p = w.purchasePrice(m_currentBuyMethod);
    const double b = w.calculateBuildPrice();

    // Each flag is set once, to its final value: a button that changes its
    // look redraws its skin.
    const bool built = w.built();
    setText(*row.buildCaption, built ? "BUILT" : "BUILD");
    setText(*row.buildPrice, built ? "" : ZL_Static::convertNum(b) + " G");
    // Gold is not considered here; refreshButtonEnabledOrNot adds that test on the next update.
    row.buttonBuild->setEnabled(!built && !w.locked && m_showButtonBuild);
    setText(*row.buyCaption, w.locked ? "UNLOCK" : "LVL UP");
    row.buttonBuild->setVisible(!w.locked);
    setText(*row.labelLevel, w.locked ? std::string("LOCKED") : "LVL " + ZL_Static::convertNum(w.level));
    setText(*row.buyPrice, ZL_Static::convertNum(p) + " G");
    // Bounded by both lists, because the icons were made when the row was built and the worker's
    // skills are read afresh.
    for (size_t i = 0; i < row.skills.size() && i < w.skills.size(); ++i) {
        const int frame = ZL_SkillIcon::frameFor(w, *w.skills[i]);
        if (row.skills[i]->currentFrame() != frame) row.skills[i]->setCurrentFrame(frame);
        row.skills[i]->setAlpha(1);
    }
    row.clip->setAlpha(w.locked ? LOCKED_ALPHA : 1);
    // Comes after the texts, because the level label is right-aligned by its measured width: going
    // from LVL 9 to LVL 10 moves its left edge.
    layoutRow(row);

    row.stats->setWorkerFigures(w);
}

void ZL_UpgradesMenuBar::refreshButtonEnabledOrNot() {
    const double gold = ZL_Status::gold();
    for (const auto& row : m_rows) {
        const ZL_Upgrade& w = *row->upgrade;
        const double p = w.purchasePrice(m_currentBuyMethod);
        // A price equal to the gold is affordable: 100 gold buys at 100, 99 does not. The finite
        // test still matters when the gold itself is infinite, as infinity >= infinity would hold.
        row->buttonBuy->setEnabled(std::isfinite(p) && gold >= p);
        const double b = w.calculateBuildPrice();
        row->buttonBuild->setEnabled(!w.locked && m_showButtonBuild && !w.built() && std::isfinite(b) && gold >= b);
    }
}

// ------------------------------------------------------------ layout

void ZL_UpgradesMenuBar::resize() {
    // Without a frame there is nothing to lay out, so a resize before initSprite does nothing.
    if (!m_frame) return;
    m_frame->resize();
    const double s = ZL_World::screenScale();
    // The rows scale their own sprites, but the gap belongs to the list and has to be multiplied
    // by the scale here.
    if (auto* layout = m_frame->contentList()->layoutAs<qp::ui::VerticalLayout>()) layout->setGap(ROW_GAP * s);
    for (const auto& row : m_rows) layoutRow(*row);
    m_frame->contentList()->invalidate();
}

void ZL_UpgradesMenuBar::layoutRow(Row& row) {
    const double s = ZL_World::screenScale();
    const double width = row.layout();
    ZL_LevelPlate::fit(*row.levelStrip, *row.labelLevel, width, MARGIN, 0);
    // The margin is in pixels while positions inside the row are in design units, so the edge is
    // divided by the scale before the button width is taken off. With a game width of 800 and a
    // scale of 2, (800 - 20) / 2 - 90 = 300; the right edge is then at 390 units, or 780 pixels.
    const double buttonX = (ZL_World::GAME_WIDTH - BUTTON_RIGHT) / s - BUTTON_WIDTH;
    row.buttonBuy->setPosition(buttonX, BUY_TOP);
    // BUILD sits at 25 + 42 + 5 = 72 units from the top of the row.
    row.buttonBuild->setPosition(buttonX, BUY_TOP + BUTTON_HEIGHT + BUILD_GAP);
}

// ------------------------------------------------------------ open and close

void ZL_UpgradesMenuBar::showUpgrade(bool buildButtonVisible, const std::shared_ptr<ZL_Upgrade>& selectedUpgrade,
                                     bool goTo) {
    // Stored before the refresh, because refreshRow reads it to decide whether BUILD is enabled.
    // On a hidden list the refresh only marks the rows stale, and show() then writes them.
    m_showButtonBuild = buildButtonVisible;
    refreshScrollContainer();
    resize();
    show();
    if (!selectedUpgrade || !goTo) return;
    for (const auto& row : m_rows) {
        if (row->upgrade != selectedUpgrade) continue;
        const auto& list = m_frame->contentList();
        // Brings the list's layout up to date before the row position and the scroll limit are
        // read.
        list->validate();
        // Rows near the end cannot reach the top of the view: a row at 900 with a limit of 700
        // scrolls to 700.
        const double y = std::min(row->sprite->y(), list->maxVerticalScrollPosition());
        list->scrollToPosition(0, y, SCROLL_SECONDS);
    }
}

// Makes new rows instead of updating the old ones, since the registry's shown flags may now
// describe a different set. Sprite and button pointers obtained earlier from the getters must not
// be used afterwards.
void ZL_UpgradesMenuBar::refreshContent() {
    takeRowsDown();
    buildRows();
    refreshScrollContainer();
    // The back button keeps its handler: it lives with the frame, not the rows.
    resize();
}

void ZL_UpgradesMenuBar::show() {
    m_sprite->setVisible(true);
    // Pending texts are written and far rows culled now, without waiting for the next update.
    flushRows();
    cullRows();
    const int32_t step = ZL_Status::tutorialCounter;
    if (!m_gameState) return;
    // Steps 0 to 2 each send their own command; from step 3 on, opening the list leaves the
    // tutorial alone.
    if (step == 0) m_gameState->doSomething("makeTutorialInvisible");
    else if (step == 1) m_gameState->doSomething("putTutorial1b");
    else if (step == 2) m_gameState->doSomething("putTutorial2");
}

void ZL_UpgradesMenuBar::hide() {
    const int32_t step = ZL_Status::tutorialCounter;
    // At these steps the call ends before anything changes, so there is no click sound and no
    // command either.
    if (step == 1 || step == 2) return;
    m_sprite->setVisible(false);
    ZL_Sound::playClickSfx();
    if (m_gameState && step == 0) m_gameState->doSomething("makeTutorialVisible");
    if (m_gameState) m_gameState->doSomething("hideBuildDesc");
    // Checked on closing too, so the portal can be granted by skills opened without a purchase in
    // the last row.
    if (ZL_Status::allUpgradeSkillsOpened()) ZL_Status::showPortal = true;
}

void ZL_UpgradesMenuBar::update(int) {
    // A hidden list skips the per-frame work; show() does its own flush and cull.
    if (!m_sprite->visible()) return;
    m_frame->updateGoldDiamond();
    refreshButtonEnabledOrNot();
    // Repeated each frame because scrolling changes which rows are in view.
    cullRows();
}

void ZL_UpgradesMenuBar::cullRows() {
    const ZL_WorkerRow::DrawnBand drawn = ZL_WorkerRow::drawnBand(*m_frame->contentList(), ROW_HEIGHT);
    for (const auto& row : m_rows) drawn.cull(*row->sprite);
}

// ------------------------------------------------------------ buttons

void ZL_UpgradesMenuBar::onBuyPressed(int index) {
    if (index < 0 || index >= numRows()) return;
    Row& row = *m_rows[index];
    ZL_Upgrade& w = *row.upgrade;
    // Read before the purchase, which can clear the lock; the event name and the achievement check
    // depend on the earlier state.
    const bool wasLocked = w.locked;
    // The enabled flag is a frame old: the purchase tests the gold again,
    // and a price that is no number is never paid.
    if (!w.buyLevels(m_currentBuyMethod)) {
        ZL_Sound::playDeniedSfx();
    } else {
        ZL_AnalyticManager::getInstance().trackEvent(wasLocked ? "Unlocked Building" : "Upgraded Building",
                                                     (wasLocked ? "Unlock " : "Upgrade ") + w.name);
        if (wasLocked) ZL_AchievementHandler::getInstance().checkUnlockAllUpgradeAchievement();
        if (m_gameState) m_gameState->doSomething("recalcUpgrades");
        row.clip->setAlpha(1);
        const auto& workers = ZL_Status::upgrades;
        // Buying worker 2 while worker 3 is not yet shown adds row 3. The flag is tested first, so
        // later purchases in the same row add nothing, and it is set on the worker so that
        // buildRows lists it again after a rebuild.
        if (index + 1 < static_cast<int>(workers.size()) && !workers[index + 1]->shown) {
            workers[index + 1]->shown = true;
            addNextItem(index + 1);
            // addNextItem appends, so the new row is the last one; it still lacks its texts and
            // prices at this point.
            refreshRow(*m_rows.back());
            resize();
        }
        // Only a purchase in the last worker's row makes this check, and it also needs all upgrade
        // skills to be open.
        if (index + 1 == static_cast<int>(workers.size()) && ZL_Status::allUpgradeSkillsOpened()) {
            ZL_Status::showPortal = true;
            ZL_AnalyticManager::getInstance().trackEvent("Portal", "Portal Shown");
        }
        ZL_Sound::playBuySfx();
        // The first successful purchase at step 1 moves the tutorial on; a denied one leaves the
        // step as it is.
        if (ZL_Status::tutorialCounter == 1) {
            ZL_Status::tutorialCounter = 2;
            if (m_gameState) m_gameState->doSomething("putTutorial2");
        }
    }
    refreshScrollContainer();
}

void ZL_UpgradesMenuBar::onBuildPressed(int index) {
    if (index < 0 || index >= numRows()) return;
    // A shared copy, so the worker stays alive through the commands below even if the rows are
    // taken down meanwhile.
    const std::shared_ptr<ZL_Upgrade> w = m_rows[index]->upgrade;
    // A stale enabled flag cannot build a locked, built or unaffordable
    // worker, nor build from a list opened without building.
    if (!m_showButtonBuild || !w->payBuild()) {
        ZL_Sound::playClickSfx();
    } else {
        // Set before the command is sent, because the command carries no worker of its own.
        ZL_Static::selectedUpgrade = w;
        if (m_gameState) m_gameState->doSomething("destroyAndBuildBuilding");
        ZL_AnalyticManager::getInstance().trackEvent("Build Building", "Build " + w->name);
        ZL_Sound::playBuildSfx();
        // The step must reach 3 before hide() is called, since hide() refuses to close the list at
        // step 2.
        if (ZL_Status::tutorialCounter == 2) {
            ZL_Status::tutorialCounter = 3;
            if (m_gameState) m_gameState->doSomething("makeTutorialInvisible");
        }
        hide();
        ZL_TutorialPicBar::requestHelp(ZL_Static::HELP_BUILD);
    }
    // After a build the list is normally hidden, so this only marks the rows stale for the next
    // opening.
    refreshScrollContainer();
}

void ZL_UpgradesMenuBar::onBuyMultiplePressed() {
    // Wraps from 3 back to 0, so x1000 is followed by x1.
    m_currentBuyMethod = (m_currentBuyMethod + 1) % 4;
    if (const auto& label = m_frame->labelXTimes()) label->setText(MULTIPLE_LABELS[m_currentBuyMethod]);
    refreshScrollContainer();
}

void ZL_UpgradesMenuBar::onSkillTouched(const qp::TouchEvent& event, ZL_CustomClip& icon) {
    // Hovering and pressing tint the icon, and moving keeps whatever tint it has. When no touch on
    // the icon is in one of these phases, as after the pointer leaves it, the tint is cleared.
    const bool pressed = event.getTouch(&icon, qp::TouchPhase::Hover) || event.getTouch(&icon, qp::TouchPhase::Began);
    const bool moving = event.getTouch(&icon, qp::TouchPhase::Moved) != nullptr;
    if (pressed) icon.setColor(PRESSED_TINT);
    else if (!moving) icon.setColor(0xFFFFFF);
    // The dialog opens on release, not on press.
    if (!event.getTouch(&icon, qp::TouchPhase::Ended)) return;
    ZL_SkillIcon::openDialog(icon);
    icon.setColor(0xFFFFFF);
    ZL_Sound::playClickSfx();
}

// ------------------------------------------------------------ lookups

int ZL_UpgradesMenuBar::numRows() const { return static_cast<int>(m_rows.size()); }

// Flushes first, so that a caller looking at a hidden list still gets current contents; an index
// out of range gives null.
qp::Sprite* ZL_UpgradesMenuBar::row(int index) const {
    flushRows();
    return index >= 0 && index < numRows() ? m_rows[index]->sprite.get() : nullptr;
}

qp::ui::Button* ZL_UpgradesMenuBar::buttonBuy(int index) const {
    flushRows();
    return index >= 0 && index < numRows() ? m_rows[index]->buttonBuy.get() : nullptr;
}

qp::ui::Button* ZL_UpgradesMenuBar::buttonBuild(int index) const {
    flushRows();
    return index >= 0 && index < numRows() ? m_rows[index]->buttonBuild.get() : nullptr;
}

// A bad index needs no test here: row() returns null and childText turns that into an empty
// string.
std::string ZL_UpgradesMenuBar::rowText(int index, const std::string& childName) const {
    return ZL_WorkerRow::childText(row(index), childName);
}

std::string ZL_UpgradesMenuBar::statText(int index, const std::string& boxName) const {
    // Reads the stat grid directly instead of going through row(), so it has to flush for itself.
    flushRows();
    if (index < 0 || index >= numRows()) return "";
    return m_rows[index]->stats->value(boxName);
}

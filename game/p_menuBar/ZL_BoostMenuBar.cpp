#include "p_menuBar/ZL_BoostMenuBar.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_menuBar/ZL_RowButton.h"
#include "p_menuBar/ZL_StatGrid.h"
#include "p_menuBar/ZL_WorkerRow.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/core/Numbers.h"
#include "qp/display/NineSliceImage.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "qp/ui/VerticalLayout.h"

namespace {

// Design units inside a row.
constexpr double MARGIN = ZL_WorkerRow::MARGIN;
constexpr double BOOST_TEXT_GAP = 6;
// The level plate widens for the longer boost level: its slanted left end
// and its right end with their rivets stay, the plain middle stretches.
const qp::Rect PLATE_GRID{16, 3, 30, 14};
constexpr double PLATE_PAD = 14;

const char* const MULTIPLE_LABELS[] = {"x1", "x10", "x100", "x1000"};

void setText(qp::TextField& label, const std::string& text) {
    if (label.text() != text) label.setText(text);
}

// Takes the figure a text is written from; false when the text already
// shows it (NaN shows as itself).
bool changed(std::optional<double>& shown, double figure) {
    if (shown && (*shown == figure || (std::isnan(*shown) && std::isnan(figure)))) return false;
    shown = figure;
    return true;
}

}  // namespace

// One row and the parts the refresh writes.
struct ZL_BoostMenuBar::Row : ZL_WorkerRow {
    std::shared_ptr<qp::ui::Label> labelStatsMultiplier;
    std::shared_ptr<qp::ui::Button> buttonBoost;
    qp::TextField* price = nullptr;
    // What the texts were last written from: a refresh that finds them
    // unchanged formats nothing.
    std::optional<double> shownLevel, shownPrice, shownPercent;
};

ZL_BoostMenuBar::ZL_BoostMenuBar(Parent parent, ZL_GameState* gameState) : ZL_MenuBar(std::move(parent), gameState) {}

ZL_BoostMenuBar::~ZL_BoostMenuBar() = default;

const std::shared_ptr<qp::ui::ScrollContainer>& ZL_BoostMenuBar::contentList() const {
    return m_frame->contentList();
}

double ZL_BoostMenuBar::boostPercent(double statsMultiplier) {
    // Halves go up, below zero too (-12.5 gives -12); v - floor(v) is exact,
    // where floor(v + 0.5) would round 0.49999999999999994 up.
    const double v = 100 * statsMultiplier;
    const double f = std::floor(v);
    return v - f >= 0.5 ? f + 1 : f;
}

// ------------------------------------------------------------ build

void ZL_BoostMenuBar::initSprite() {
    m_frame = std::make_unique<ZL_MenuFrame>(*this);
    m_frame->build(ZL_MenuFrame::variant(ZL_MenuFrame::Screen::Boosts));
    for (size_t i = 0; i < ZL_Status::upgrades.size(); ++i) addRow(static_cast<int>(i));
    refreshScrollContainer();
}

void ZL_BoostMenuBar::initListeners() {
    if (const auto& xTime = m_frame->buttonXTime())
        listen(*xTime, qp::Event::TRIGGERED, [this] { changeLabelAndRecalculate(); });
}

void ZL_BoostMenuBar::destroyListeners() {
    if (!m_frame) return;
    m_frame->destroyListeners();
}

void ZL_BoostMenuBar::destroy() {
    ZL_MenuBar::destroy();
    for (const auto& row : m_rows) {
        if (m_frame && m_frame->contentList()) m_frame->contentList()->removeItem(row->sprite.get());
    }
    m_rows.clear();
}

void ZL_BoostMenuBar::addRow(int index) {
    auto row = std::make_unique<Row>();
    row->addBackground(index, ZL_Status::upgrades[static_cast<size_t>(index)], ROW_HEIGHT, ROW_COLOR, PLATE_GRID);
    // At full opacity whether the worker is locked or not: a locked worker
    // is boosted too.
    row->addClip();
    row->addName();
    row->addDesc(DESC_WIDTH);
    row->addLevel();
    row->labelStatsMultiplier = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontUpgradeNameFormat);
    row->labelStatsMultiplier->setName("labelStatsMultiplier");
    row->sprite->addChild(row->labelStatsMultiplier);

    row->buttonBoost = ZL_RowButton::make("buttonBoost", "icon_btnBoost");
    row->buttonBoost->label("labelName")->setText("BOOST UP");
    row->price = row->buttonBoost->label("labelPrice");
    row->sprite->addChild(row->buttonBoost);
    // The handler finds its worker by the row's name.
    qp::Sprite* rowSprite = row->sprite.get();
    listen(*row->buttonBoost, qp::Event::TRIGGERED, [this, rowSprite] { buyBoost(std::stoi(rowSprite->name())); });

    row->addStats();

    layoutRow(*row);
    m_frame->contentList()->addItem(row->sprite);
    m_rows.push_back(std::move(row));
}

// ------------------------------------------------------------ refresh

void ZL_BoostMenuBar::refreshScrollContainer() {
    // Every recalculation of the totals asks for it, shown or not (a return
    // from time away, once for every shift that ended away): a hidden list
    // writes its rows when it shows, or when a row is looked at.
    if (!m_sprite->visible()) {
        m_rowsStale = true;
        return;
    }
    m_rowsStale = false;
    for (const auto& row : m_rows) refreshRow(*row);
}

void ZL_BoostMenuBar::flushRows() const {
    if (!m_rowsStale) return;
    m_rowsStale = false;
    for (const auto& row : m_rows) const_cast<ZL_BoostMenuBar*>(this)->refreshRow(*row);
}

void ZL_BoostMenuBar::refreshRow(Row& row) {
    ZL_Upgrade& w = *row.upgrade;
    if (changed(row.shownLevel, w.boostLevel + 1)) {
        setText(*row.labelLevel, "BOOST LVL " + ZL_Static::convertNum(*row.shownLevel));
        layoutRow(row);
    }
    if (changed(row.shownPrice, w.boostPriceFor(m_currentBuyMethod)))
        setText(*row.price, ZL_Static::convertNum(*row.shownPrice) + " ZL");
    if (changed(row.shownPercent, boostPercent(w.statsMultiplier)))
        setText(*row.labelStatsMultiplier, "BASIC STATUS BOOST \n+" + ZL_Static::convertNum(*row.shownPercent) + "%");
    row.stats->setWorkerFigures(w);
}

void ZL_BoostMenuBar::refreshButtonEnabledOrNot() {
    const double derevevi = ZL_Status::derevevi();
    for (const auto& row : m_rows) row->buttonBoost->setEnabled(derevevi >= row->upgrade->boostPriceFor(m_currentBuyMethod));
}

void ZL_BoostMenuBar::changeLabelAndRecalculate() {
    m_currentBuyMethod = (m_currentBuyMethod + 1) % 4;
    if (const auto& label = m_frame->labelXTimes()) label->setText(MULTIPLE_LABELS[m_currentBuyMethod]);
    refreshScrollContainer();
}

// ------------------------------------------------------------ layout

void ZL_BoostMenuBar::resize() {
    if (!m_frame) return;
    m_frame->resize();
    if (auto* layout = m_frame->contentList()->layoutAs<qp::ui::VerticalLayout>())
        layout->setGap(ROW_GAP * ZL_World::screenScale());
    for (const auto& row : m_rows) layoutRow(*row);
    m_frame->contentList()->invalidate();
}

void ZL_BoostMenuBar::layoutRow(Row& row) {
    const double s = ZL_World::screenScale();
    const double width = row.layout();
    if (const qp::TexturePtr& plate = row.levelStrip->texture()) {
        const double plateWidth = std::max(plate->width(), std::ceil(row.labelLevel->width() + MARGIN + PLATE_PAD));
        row.levelStrip->setSize(plateWidth, plate->height());
        row.levelStrip->setPosition(width - plateWidth, 0);
    }
    row.labelStatsMultiplier->setPosition(row.labelDesc->x(),
                                          row.labelDesc->y() + row.labelDesc->height() + BOOST_TEXT_GAP);
    row.buttonBoost->setPosition((ZL_World::GAME_WIDTH - BUTTON_RIGHT) / s - ZL_RowButton::WIDTH, BUTTON_TOP);
}

void ZL_BoostMenuBar::cullRows() {
    const ZL_WorkerRow::DrawnBand drawn = ZL_WorkerRow::drawnBand(*m_frame->contentList(), ROW_HEIGHT);
    for (const auto& row : m_rows) drawn.cull(*row->sprite);
}

// ------------------------------------------------------------ open, close, frame

void ZL_BoostMenuBar::show() {
    m_sprite->setVisible(true);
    flushRows();
    cullRows();
    ZL_AnalyticManager::getInstance().trackScreen("Boost Screen");
}

void ZL_BoostMenuBar::hide() {
    m_sprite->setVisible(false);
    ZL_Sound::playClickSfx();
    if (m_gameState) m_gameState->doSomething("hideBuildDesc");
}

void ZL_BoostMenuBar::update(int) {
    if (!m_sprite->visible()) return;
    flushRows();
    m_frame->updateGoldDiamond();
    refreshButtonEnabledOrNot();
    cullRows();
}

// ------------------------------------------------------------ buying

void ZL_BoostMenuBar::buyBoost(int index) {
    if (index < 0 || index >= numRows()) return;
    ZL_Upgrade& w = *m_rows[static_cast<size_t>(index)]->upgrade;
    const double p = w.boostPriceFor(m_currentBuyMethod);
    const int32_t n = ZL_Upgrade::boostLevelsFor(m_currentBuyMethod);
    // The enabled flag is a frame old (a second press in one frame, a press
    // right after the multiple changed): the balance is tested again here.
    if (ZL_Status::derevevi() >= p) {
        ZL_Status::dereveviDecrease(p);
        w.statsMultiplier += w.statsIncreaseBy * n;
        w.boostLevel += n;
        ZL_AnalyticManager::getInstance().trackEvent("Boost",
                                                     w.name + " Boosted by " + qp::numberToString(w.statsMultiplier));
        if (w.locked) ZL_AchievementHandler::getInstance().checkUnlockAllUpgradeAchievement();
        if (m_gameState) m_gameState->doSomething("recalcUpgrades");
        ZL_Sound::playBuySfx();
    } else {
        ZL_Sound::playDeniedSfx();
    }
    refreshScrollContainer();
}

// ------------------------------------------------------------ lookups

qp::Sprite* ZL_BoostMenuBar::row(int index) const {
    flushRows();
    return index >= 0 && index < numRows() ? m_rows[static_cast<size_t>(index)]->sprite.get() : nullptr;
}

qp::ui::Button* ZL_BoostMenuBar::buttonBoost(int index) const {
    flushRows();
    return index >= 0 && index < numRows() ? m_rows[static_cast<size_t>(index)]->buttonBoost.get() : nullptr;
}

std::string ZL_BoostMenuBar::rowText(int index, const std::string& childName) const {
    return ZL_WorkerRow::childText(row(index), childName);
}

std::string ZL_BoostMenuBar::buttonText(int index, const std::string& labelName) const {
    qp::ui::Button* b = buttonBoost(index);
    qp::TextField* field = b ? b->label(labelName) : nullptr;
    return field ? field->text() : "";
}

std::string ZL_BoostMenuBar::statText(int index, const std::string& boxName) const {
    flushRows();
    return index >= 0 && index < numRows() ? m_rows[static_cast<size_t>(index)]->stats->value(boxName) : "";
}

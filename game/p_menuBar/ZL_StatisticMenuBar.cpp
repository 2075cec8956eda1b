/*
 * Fills a list with one row per entry of a fixed table and keeps the value labels in step with the
 * game's totals. Each entry pairs a caption and a row name with a function that reads ZL_Status
 * and formats one figure, so refresh needs no knowledge of the individual figures. initSprite has
 * to run before update, refresh or frame, which use the frame or the rows without a null check.
 * Sizes are set only in resize, so the rows also need that call before they are laid out.
 */
#include "p_menuBar/ZL_StatisticMenuBar.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/core/Numbers.h"
#include "qp/display/NineSliceImage.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "qp/ui/VerticalLayout.h"

namespace {

// The light box has a two-pixel rim, the dark well an eight-pixel one.
const qp::Rect BOX_GRID{2, 2, 2, 2};
// The stretched centre starts at 8 and spans 16, which leaves 32 - 24 = 8 pixels of rim on the far
// sides too.
const qp::Rect WELL_GRID{8, 8, 16, 16};

std::string num(double v) { return ZL_Static::convertNum(v); }
std::string times(double v) { return ZL_Static::convertNum(v) + " times"; }

// The order here is the order on screen. The lambdas read ZL_Status when called, so the table
// holds no figures itself. Names must stay unique, as row() and valueText() stop at the first
// match. NUM_ROWS has to change along with the table: a missing entry would be filled with null
// pointers.
const std::array<ZL_StatisticMenuBar::RowSpec, ZL_StatisticMenuBar::NUM_ROWS> ROWS = {{
    {"DPS (Dmg/Sec)", "dps", [] { return num(ZL_Status::dps); }},
    {"DPC (Dmg/Click)", "dpc", [] { return num(ZL_Status::dpc); }},
    {"DPS Boost", "dpsBoost", [] { return ZL_StatisticMenuBar::boostText(ZL_Status::allDPSMult); }},
    {"DPC Boost", "dpcBoost", [] { return ZL_StatisticMenuBar::boostText(ZL_Status::allDPCMult); }},
    {"Gold Bonus", "goldBonus", [] { return ZL_StatisticMenuBar::boostText(ZL_Status::allGoldGainedMult); }},
    {"Derevevi Current", "dereveviCurrent", [] { return num(ZL_Status::derevevi()); }},
    {"Derevevi Collected", "dereveviCollected", [] { return num(ZL_Status::dereveviCollected); }},
    {"Gold Collected", "goldCollected", [] { return num(ZL_Status::goldCollected); }},
    {"Diamond Collected", "diamondCollected", [] { return num(ZL_Status::diamondCollected); }},
    {"Artifact Collected", "cardCollected", [] { return num(ZL_Status::cardCollected); }},
    {"Enhance", "enhanceTime", [] { return times(ZL_Status::enhanceTime); }},
    {"Combine", "combineTime", [] { return times(ZL_Status::combineTime); }},
    {"Best Depth", "bestDepth", [] { return num(ZL_Status::arriveAt) + " m"; }},
    {"Click", "clickTime", [] { return times(ZL_Status::clickTime); }},
    {"Best Click/Sec", "bestClickPerSec",
     [] { return std::to_string(ZL_Status::clickTimeInOneSecondBest) + " times"; }},
    {"Critical Click", "criticalClick", [] { return times(ZL_Status::criticalClickTime); }},
    {"Critical Dmg", "criticalDmg", [] { return num(ZL_Status::criticalClickDamage); }},
}};

}  // namespace

// The spec points into ROWS, which lives as long as the program, so it is not owned. The other
// pointers let refresh and layoutRow reach the parts without searching the sprite's children.
struct ZL_StatisticMenuBar::Row {
    const RowSpec* spec = nullptr;
    std::shared_ptr<qp::Sprite> sprite;
    std::shared_ptr<qp::NineSliceImage> box;
    std::shared_ptr<qp::ui::Label> caption, value;
};

const std::array<ZL_StatisticMenuBar::RowSpec, ZL_StatisticMenuBar::NUM_ROWS>& ZL_StatisticMenuBar::rowSpecs() {
    return ROWS;
}

std::string ZL_StatisticMenuBar::boostText(double fraction) {
    // In binary 0.29 * 100 is 28.999999999999996, which a bare integer conversion would cut to 28;
    // truncateDecimal makes it 29 first. A negative fraction is cut towards zero as well: -0.155
    // gives "-15%".
    return std::to_string(qp::toInt32(ZL_Static::truncateDecimal(fraction * 100))) + "%";
}

ZL_StatisticMenuBar::ZL_StatisticMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

// Defined here because the unique_ptr members can only delete Row and ZL_MenuFrame where both
// types are complete.
ZL_StatisticMenuBar::~ZL_StatisticMenuBar() = default;

// The frame is built first, since the rows go into its list. The rows get no size here and show
// the placeholder until the first refresh.
void ZL_StatisticMenuBar::initSprite() {
    m_frame = std::make_unique<ZL_MenuFrame>(*this);
    m_frame->build(ZL_MenuFrame::variant(ZL_MenuFrame::Screen::Statistics));
    for (size_t i = 0; i < ROWS.size(); ++i) {
        auto row = std::make_unique<Row>();
        row->spec = &ROWS[i];
        row->sprite = std::make_shared<qp::Sprite>();
        row->sprite->setName(ROWS[i].name);
        row->sprite->setTouchable(false);
        // Boxes alternate down the list; with seventeen rows the first and the last are both
        // light.
        const bool odd = i % 2 == 1;
        row->box = std::make_shared<qp::NineSliceImage>(ZL_World::texture(odd ? "bg05_Box2" : "bg05_Box"),
                                                          odd ? WELL_GRID : BOX_GRID);
        row->box->setName("box");
        row->sprite->addChild(row->box);
        row->caption = std::make_shared<qp::ui::Label>(ROWS[i].caption, ZL_Static::bitmapFontPinkFormat);
        row->caption->setName(PART_NAME);
        row->sprite->addChild(row->caption);
        row->value = std::make_shared<qp::ui::Label>(PLACEHOLDER, ZL_Static::bitmapFontGoldRightFormat);
        row->value->setName(PART_VALUE);
        row->sprite->addChild(row->value);
        m_frame->contentList()->addItem(row->sprite);
        m_rows[i] = std::move(row);
    }
}

void ZL_StatisticMenuBar::destroyListeners() {
    if (m_frame) m_frame->destroyListeners();
}

qp::Sprite* ZL_StatisticMenuBar::row(const std::string& name) const {
    // The slots are null until initSprite fills them, so a search before that finds nothing. The
    // returned pointer is not owning and is good only while the row exists.
    for (const auto& row : m_rows)
        if (row && row->sprite->name() == name) return row->sprite.get();
    return nullptr;
}

std::string ZL_StatisticMenuBar::valueText(const std::string& name) const {
    for (const auto& row : m_rows)
        if (row && row->sprite->name() == name) return row->value->text();
    return {};
}

void ZL_StatisticMenuBar::layoutRow(Row& row) {
    const double s = ZL_World::screenScale();
    // The row is scaled as a whole, so its width is computed in design units. On a screen 640 wide
    // at scale 2 the box is 640 / 2 - 20 = 300, drawn 600 wide, which leaves 20 pixels on either
    // side.
    const double boxWidth = std::max(0.0, ZL_World::GAME_WIDTH / s - BOX_INSET);
    row.sprite->setScale(s);
    row.box->setSize(boxWidth, BOX_HEIGHT);
    row.caption->setPosition(CAPTION_LEFT, std::round((BOX_HEIGHT - row.caption->height()) / 2));
    // Right-aligned across the box, short of its right edge.
    row.value->setWrapWidth(std::max(1.0, boxWidth - VALUE_RIGHT));
    // From x 0 the wrap width alone fixes the right edge (300 - 5 = 295), so refresh can change
    // the text without moving the label.
    row.value->setPosition(0, std::round((BOX_HEIGHT - row.value->height()) / 2));
}

void ZL_StatisticMenuBar::refresh() {
    for (const auto& row : m_rows) {
        // Each call formats every row; the comparison saves only the label's own work.
        const std::string text = row->spec->value();
        if (row->value->text() != text) row->value->setText(text);
    }
}

// Does not refresh: the labels keep their last text until the next update.
void ZL_StatisticMenuBar::show() {
    m_sprite->setVisible(true);
    ZL_AnalyticManager::getInstance().trackScreen("Statistic Screen");
}

void ZL_StatisticMenuBar::hide() {
    m_sprite->setVisible(false);
    ZL_Sound::playClickSfx();
}

void ZL_StatisticMenuBar::update(int) {
    if (!m_sprite->visible()) return;
    m_frame->updateGoldDiamond();
    refresh();
}

void ZL_StatisticMenuBar::resize() {
    if (!m_frame) return;
    m_frame->resize();
    const double s = ZL_World::screenScale();
    if (auto* layout = m_frame->contentList()->layoutAs<qp::ui::VerticalLayout>()) {
        layout->setGap(0);
        // The list is measured in screen pixels while the rows carry their own scale, so the
        // margin is multiplied here.
        layout->setPadding(ROW_MARGIN * s);
    }
    for (const auto& row : m_rows)
        if (row) layoutRow(*row);
    // Comes after the loop so that the list is arranged with the rows' new sizes.
    m_frame->contentList()->invalidate();
}

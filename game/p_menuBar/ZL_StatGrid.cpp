/*
 * Lays out a worker's stat boxes from a fixed table and keeps their value labels current. A Box
 * value indexes the table, the labels and the remembered figures alike. Text reaches a label by
 * two routes that both end in writeValue: setValue takes finished text and forgets the remembered
 * figure, while setWorkerFigures computes figures from a worker and formats only those that differ
 * from the remembered ones.
 */
#include "p_menuBar/ZL_StatGrid.h"

#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_util/ZL_TimeFormat.h"
#include "qp/core/Numbers.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Image.h"
#include "qp/display/Quad.h"
#include "qp/ui/Label.h"

namespace {

struct BoxRow {
    const char* name;
    const char* icon;
    const char* caption;
    int column, row;
};

// The order must follow the Box enum, because the constructor stores the label of entry i in
// m_values[i]. Column and row are grid cells: "dps" at 1, 1 lands at x 122, y 20.
const BoxRow BOXES[ZL_StatGrid::COUNT] = {
    {"duration", "icon_AttribDuration", "Duration", 0, 0},
    {"chance", "icon_AttribChestChance", "Item Chance", 0, 1},
    {"dpc", "icon_AttribDmgclick", "Dmg/Click", 1, 0},
    {"dps", "icon_AttribDmgsec", "Dmg/Sec", 1, 1},
};

constexpr double PAD = 3;  // inside a box, left and right

}  // namespace

ZL_StatGrid::ZL_StatGrid() : m_sprite(std::make_shared<qp::Sprite>()) {
    m_sprite->setName("layerDesc");
    m_sprite->setTouchable(false);
    for (int i = 0; i < COUNT; ++i) {
        const BoxRow& row = BOXES[i];
        auto box = std::make_shared<qp::Sprite>();
        box->setName(row.name);
        box->setPosition(row.column * (BOX_WIDTH + GAP), row.row * (BOX_HEIGHT + GAP));
        auto band = std::make_shared<qp::Quad>(BOX_WIDTH, BOX_HEIGHT, BAND_COLOR);
        band->setName("quad");
        box->addChild(band);
        auto icon = std::make_shared<qp::Image>(ZL_World::textureIfPresent(row.icon));
        icon->setName("icon");
        // The height also serves as the icon's width when the caption is placed. Without a texture
        // 14 units stay reserved, so the caption starts at 3 + 14 + 2 = 19.
        const double iconSide = icon->texture() ? icon->height() : 14;
        icon->setPosition(PAD, std::round((BOX_HEIGHT - iconSide) / 2));
        box->addChild(icon);
        auto caption = std::make_shared<qp::ui::Label>(row.caption, ZL_Static::bitmapFontGoldFormat);
        caption->setName("labelTitle");
        caption->setPosition(PAD + iconSide + 2, std::round((BOX_HEIGHT - caption->height()) / 2));
        box->addChild(caption);
        auto value = std::make_shared<qp::ui::Label>("0", ZL_Static::bitmapFontWhiteRightFormat);
        value->setName("labelValue");
        value->setPosition(BOX_WIDTH - PAD - value->width(), std::round((BOX_HEIGHT - value->height()) / 2));
        box->addChild(value);
        m_values[i] = value;
        m_sprite->addChild(box);
    }
}

void ZL_StatGrid::setValue(Box box, const std::string& text) {
    // With the old figure kept, setWorkerFigures could find it equal to the new one and leave this
    // text standing.
    m_figures[box].reset();
    writeValue(box, text);
}

void ZL_StatGrid::writeValue(Box box, const std::string& text) {
    qp::ui::Label& label = *m_values[box];
    if (label.text() == text) return;
    label.setText(text);
    // A label 30 wide goes to 120 - 3 - 30 = 87.
    label.setX(BOX_WIDTH - PAD - label.width());
}

const std::string& ZL_StatGrid::value(Box box) const { return m_values[box]->text(); }

const std::string& ZL_StatGrid::value(const std::string& boxName) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string NONE;
    for (int i = 0; i < COUNT; ++i)
        if (boxName == BOXES[i].name) return m_values[i]->text();
    return NONE;
}

void ZL_StatGrid::setWorkerFigures(ZL_Upgrade& w) {
    // A worker without a level is figured one level up; the item chance takes no such offset.
    const double o = w.level <= 0 ? 1 : 0;
    const double figures[COUNT] = {w.calculateActiveTime(o), w.calculateTreasureChance(), w.calculateDPC(o),
                                   w.calculateDPS(o)};
    for (int i = 0; i < COUNT; ++i) {
        const double f = figures[i];
        // The texts are functions of the figures; NaN is shown as itself.
        const std::optional<double>& shown = m_figures[i];
        // NaN is unequal even to itself, so without the second test it would be written again on
        // each call.
        if (shown && (*shown == f || (std::isnan(*shown) && std::isnan(f)))) continue;
        const Box box = static_cast<Box>(i);
        switch (box) {
            case DURATION: writeValue(box, ZL_TimeFormat::hoursMinutesSeconds(f)); break;
            case CHANCE: writeValue(box, qp::numberToString(ZL_Static::floorDecimal(f * 100)) + "%"); break;
            default: writeValue(box, ZL_Static::convertNum(ZL_Static::floorDecimal(f * 100) / 100)); break;
        }
        // Stored here because writeValue leaves m_figures alone; setValue would have cleared it.
        m_figures[i] = f;
    }
}

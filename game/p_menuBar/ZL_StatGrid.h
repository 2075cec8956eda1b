#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

namespace qp {
class Sprite;
namespace ui {
class Label;
}
}  // namespace qp
class ZL_Upgrade;

// The four stat boxes of a worker that the worker list's rows and the slot
// panel show, in a two-by-two grid named "layerDesc": "duration" (icon
// "icon_AttribDuration", "Duration") over "chance" ("icon_AttribChestChance",
// "Item Chance") on the left, "dpc" ("icon_AttribDmgclick", "Dmg/Click")
// over "dps" ("icon_AttribDmgsec", "Dmg/Sec") on the right. Each box is a
// band "quad", its icon, its caption and its right-aligned value
// "labelValue". Design units; the owner scales the grid with its screen.
class ZL_StatGrid {
public:
    enum Box { DURATION, CHANCE, DPC, DPS, COUNT };
    static constexpr double BOX_WIDTH = 120, BOX_HEIGHT = 18, GAP = 2;
    static constexpr double WIDTH = 2 * BOX_WIDTH + GAP, HEIGHT = 2 * BOX_HEIGHT + GAP;
    static constexpr uint32_t BAND_COLOR = 0x2E2345;

    ZL_StatGrid();
    const std::shared_ptr<qp::Sprite>& sprite() const { return m_sprite; }
    // Changes the text only when it differs, keeping the right edge.
    void setValue(Box box, const std::string& text);
    const std::string& value(Box box) const;
    // The value of the box of that child name ("duration", ...); empty for
    // any other name.
    const std::string& value(const std::string& boxName) const;
    // A worker's four figures as the lists write them, at its level, or at
    // level 1 while it has none: the shift as HH:MM:SS, the item chance in
    // whole percent, the damage per tap and per second cut to hundredths.
    // A figure equal to the one the box shows is not written again, so a
    // recalculation that changed nothing formats nothing.
    void setWorkerFigures(ZL_Upgrade& upgrade);
    const std::shared_ptr<qp::ui::Label>& label(Box box) const { return m_values[box]; }

private:
    void writeValue(Box box, const std::string& text);

    std::shared_ptr<qp::Sprite> m_sprite;
    std::array<std::shared_ptr<qp::ui::Label>, COUNT> m_values;
    // The figure each box was last written from; none once a text was set.
    std::array<std::optional<double>, COUNT> m_figures;
};

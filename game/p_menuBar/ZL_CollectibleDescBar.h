#pragma once
#include <memory>
#include <string>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"

namespace qp {
class Image;
class NineSliceImage;
class Quad;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace qp
class ZL_ActiveSkill;
class ZL_Collectible;
class ZL_CustomSprite;

// What the stash's description panel and the new-artifact pop-up share: one
// artifact described in the same words. Its name on the title strip, "LVL
// level / maxLevel" on the plate at the strip's right end, its card tile
// magnified at the left, "EXP" with the experience bar beside the tile, the
// description under the bar, and the effect area: the stat rows, or for an
// artifact that boosts an active skill that skill's bonus box alone.
//
// The views differ in their metrics, their frame, their buttons and the
// words of a duration; the two subclasses give them. Everything here is in
// design units inside `content`, which the subclass scales and places.
//
// The artifact shown is the stash's own entry, kept by reference: every
// layout reads its experience again, and it stays valid when it leaves the
// stash meanwhile.
class ZL_CollectibleDescBar : public ZL_MenuBar {
public:
    struct Metrics {
        double tileScale;   // the card tile's magnification
        double barWidth;    // the exp bar's length and the description's width
        double effectTop;   // where the effect area begins, from the top
        double rowWidth;    // a stat row's width
    };
    // Design units shared by both views.
    static constexpr double MARGIN = 6;
    static constexpr double HEADER_TOP = 1, TEXT_TOP = 5;
    static constexpr double TILE_TOP = 26;
    static constexpr double BAR_HEIGHT = 10, BAR_INSET = 2;
    static constexpr double ROW_HEIGHT = 16, ICON_GAP = 3;
    static constexpr double BONUS_ICON = 30, BONUS_PADDING = 2;
    static constexpr double BUTTON_WIDTH = 84, BUTTON_HEIGHT = 26, BUTTON_GAP = 4;
    static constexpr uint32_t BACKGROUND_COLOR = 0x4A2F4B;
    static constexpr uint32_t BONUS_BACKDROP_COLOR = 0x2E2345;

    // One stat row of an artifact: its icon, its name and its value text.
    struct StatRow {
        std::string icon, name, value;
    };
    // The rows of an artifact's non-zero values, in the fixed order, after
    // recomputing its values for its level.
    static std::vector<StatRow> statRows(ZL_Collectible& collectible);
    // "+" and convertNum of the value cut to hundredths.
    static std::string flatText(double value);
    // "+" and value x 100 cut to hundredths, shortest form, and "%".
    static std::string percentText(double value);
    // The skill-bonus box's value lines joined by "\n" (duration, cool-down,
    // then the effect line the skill's first positive field picks), the
    // durations in clockText or secondsText.
    static std::string skillBonusText(const ZL_Collectible& collectible, const ZL_ActiveSkill& skill,
                                      bool clock);
    // "1 hour 1 min 30 sec": the whole hours, minutes and seconds above 0
    // of the value's size, words never plural; "" under one second.
    static std::string clockText(double ms);
    // "90 second": the value in seconds, shortest form.
    static std::string secondsText(double ms);

    // The artifact shown; null while none is.
    const std::shared_ptr<ZL_Collectible>& collectible() const { return m_collectible; }

    // The pieces, for owners and tests.
    const std::shared_ptr<qp::Sprite>& content() const { return m_content; }
    const std::shared_ptr<qp::ui::Label>& labelName() const { return m_labelName; }
    const std::shared_ptr<qp::ui::Label>& labelLevel() const { return m_labelLevel; }
    const std::shared_ptr<qp::ui::Label>& labelExp() const { return m_labelExp; }
    const std::shared_ptr<qp::ui::Label>& labelDesc() const { return m_labelDesc; }
    const std::shared_ptr<qp::NineSliceImage>& expTrack() const { return m_expTrack; }
    const std::shared_ptr<qp::NineSliceImage>& expFill() const { return m_expFill; }
    // The card tile (a basic tile, named "cardTile"); null while none is shown.
    const std::shared_ptr<ZL_CustomSprite>& tile() const { return m_tile; }
    const std::shared_ptr<qp::Sprite>& effectArea() const { return m_effectArea; }
    // The effect area as text, a line per stat row ("Dmg/Click +435") or the
    // bonus box's skill name followed by its value lines.
    std::vector<std::string> effectLines() const;
    const Metrics& metrics() const { return m_metrics; }

    void destroy() override;

protected:
    ZL_CollectibleDescBar(Parent parent, ZL_GameState* gameState, const Metrics& metrics);

    // Builds the description into content(); the subclass adds content()
    // where it belongs and adds its frame under it first.
    void buildDescription(const std::shared_ptr<qp::Sprite>& content, const std::shared_ptr<qp::DisplayObject>& frame);
    // A view button: its icon at the left and its caption "labelName".
    static std::shared_ptr<qp::ui::Button> makeButton(const std::string& name, const std::string& icon,
                                                      const std::string& caption);
    // Shows the artifact: a new tile, the texts, the effect area, the bar.
    void fill(const std::shared_ptr<ZL_Collectible>& collectible);
    // Blank texts, no tile, no effect area, no bar.
    void clear();
    // Lays the description out across `width` units and sets the exp fill
    // from the artifact shown.
    void layoutDescription(double width);
    // Where the caption, the bar, the description, the effect area and the
    // first button start: right of the magnified tile.
    double textColumn() const;
    // The tile's animation plays while the view is shown.
    void setTilePlaying(bool playing);
    // True where durations read as clockText, false for secondsText.
    virtual bool clockDurations() const = 0;

private:
    void removeTile();
    void buildEffectArea(ZL_Collectible& collectible);
    void buildSkillBonus(const ZL_Collectible& collectible);
    void buildStatRows(ZL_Collectible& collectible);

    Metrics m_metrics;
    std::shared_ptr<ZL_Collectible> m_collectible;
    std::shared_ptr<qp::Sprite> m_content;
    std::shared_ptr<qp::Image> m_titleStrip;
    std::shared_ptr<qp::NineSliceImage> m_levelPlate;
    std::shared_ptr<qp::ui::Label> m_labelName, m_labelLevel, m_labelExp, m_labelDesc;
    std::shared_ptr<qp::Sprite> m_tileLayer;
    std::shared_ptr<ZL_CustomSprite> m_tile;
    std::shared_ptr<qp::NineSliceImage> m_expTrack, m_expFill;
    std::shared_ptr<qp::Sprite> m_effectArea;
    std::vector<std::string> m_effectLines;
    double m_width = 0;
};

#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "qp/events/EventDispatcher.h"

namespace qp {
class Image;
class NineSliceImage;
class Quad;
class QuadBatch;
class Sprite;
namespace ui {
class Button;
class Label;
class ScrollContainer;
}  // namespace ui
}  // namespace qp
class ZL_MenuBar;

// The frame every full-screen menu sits in, composed by the screen (a menu
// bar) that owns it: a plain background, a title header across the top (a
// "bg_TitleHeader" strip, a coloured band, a second strip, a batched row of
// "ArrowTexture" along the band's lower edge and the screen's title
// picture on it), a 2 x 2 panel of the player's current values, the
// buy-multiple button of the worker and boost lists, a back button at the
// top right and a content area from 80 design units below the top to the
// bottom. Everything is drawn at the screen scale S and stretched or
// centred across the screen's width.
//
// The pieces go into the screen's root container in the order they are
// created; build() creates them all in the order its variant draws them.
// The frame keeps no state beyond its display objects: the screen calls
// updateGoldDiamond() from its update while it is visible, resize() from
// its resize, and destroyListeners() from its own. The back button calls
// the screen's hide(); the buy-multiple button's trigger belongs to the
// owning list, which listens to buttonXTime().
class ZL_MenuFrame {
public:
    enum class FirstCell { Gold, Derevevi };
    // What fills the content area. The lists are made by the frame; the
    // other kinds are the screen's own content.
    enum class Content {
        List,           // scrolls vertically when taller than the area, fixed scroll bar
        ScrollingList,  // as List, its vertical scrolling always on
        CentredList,    // as List, items centred across it
        TiledGrid,      // tiles in rows, scroll bar shown only while scrolling; made after the header
        ScreenContent,  // none from the frame: the screen adds its own last
    };
    enum class Screen {
        Journal, Achievements, Statistics, Options, Credits, Help, Shop, Premium, Combolist, Upgrades, Boosts,
        Artifacts,
    };
    struct Variant {
        Screen screen;
        const char* title;  // "" : the header without arrow row and title picture
        FirstCell firstCell;
        bool buyMultipleButton;
        Content content;
    };
    static constexpr int NUM_VARIANTS = 12;
    static const std::array<Variant, NUM_VARIANTS>& variants();
    static const Variant& variant(Screen screen);

    static constexpr uint32_t BACKGROUND_COLOR = 0x4A2F4B;
    static constexpr uint32_t BAND_COLOR = 0xFFB238;
    // Design units.
    static constexpr double HEADER_HEIGHT = 80;  // where the content area starts
    static constexpr double BAND_HEIGHT = 70;
    static constexpr double PANEL_TOP = 7;
    static constexpr double CELL_WIDTH = 120, CELL_HEIGHT = 18;
    static constexpr double DENSITY_CELL_WIDTH = 2 * CELL_WIDTH;
    static constexpr double BACK_BUTTON_SIZE = 32, BACK_BUTTON_RIGHT = 5, BACK_BUTTON_TOP = 6;
    // Wide enough for "x1000" inside its rim; its right edge lines up with the
    // back button's, and it sits low enough to clear the value panel.
    static constexpr double XTIME_WIDTH = 40, XTIME_HEIGHT = 20, XTIME_GAP = 6;
    // What the value cells read until the first refresh.
    inline static const std::string GOLD_PLACEHOLDER = "9999 G";
    inline static const std::string DEREVEVI_PLACEHOLDER = "9999 ZL";
    inline static const std::string VALUE_PLACEHOLDER = "9999";
    inline static const std::string XTIME_BUTTON_NAME = "spriteButtonXTime";
    inline static const std::string XTIME_LABEL_NAME = "labelXTimes";

    // Builds nothing yet: the screen calls the create steps from its set-up.
    explicit ZL_MenuFrame(ZL_MenuBar& screen);
    ~ZL_MenuFrame();
    ZL_MenuFrame(const ZL_MenuFrame&) = delete;
    ZL_MenuFrame& operator=(const ZL_MenuFrame&) = delete;

    // The whole frame of a variant, in its drawing order: most screens
    // have their list right after the background, under the header; the
    // journal's grid comes after the back button.
    void build(const Variant& variant);

    void createBackground(uint32_t color = BACKGROUND_COLOR);
    // Built once. Without a title picture ("") only the strips and the band.
    void createTitle(const std::string& titleTexture);
    // Built once: the four cells, and the buy-multiple button when asked.
    void createGoldDiamond(FirstCell firstCell = FirstCell::Gold, bool buyMultipleButton = false);
    // Built once, after the panel: a fifth, double-width cell under its
    // bottom row with the current layer's density (the zoomed-out view's).
    void createDensityCell();
    void createBackButton();
    std::shared_ptr<qp::ui::ScrollContainer> createContentList(Content content = Content::List);
    // Disposes of the content area with everything in it and puts a new,
    // empty one of the same kind in its place in the drawing order; null
    // when there was none.
    std::shared_ptr<qp::ui::ScrollContainer> replaceContentList();

    // convertNum of each value rounded down: gold (or Derevevi), diamonds,
    // damage per second, damage per tap (and the density, where its cell
    // was built), with no unit after them.
    void updateGoldDiamond();
    // Background, back button, buy-multiple button and content area follow
    // the screen; the header and the panel keep the place they were built at.
    void resize();
    void destroyListeners();

    // The number of arrows across a screen width: the width over the scaled
    // arrow width, to the nearest whole number (halves up).
    static int arrowCount(double screenWidth, double arrowWidth, double scale);

    // The pieces (null until built).
    const std::shared_ptr<qp::Quad>& background() const { return m_background; }
    const std::shared_ptr<qp::Sprite>& titleSprite() const { return m_titleSprite; }
    const std::shared_ptr<qp::Image>& topStrip() const { return m_topStrip; }
    const std::shared_ptr<qp::Quad>& band() const { return m_band; }
    const std::shared_ptr<qp::Image>& bottomStrip() const { return m_bottomStrip; }
    const std::shared_ptr<qp::QuadBatch>& arrowRow() const { return m_arrowRow; }
    const std::shared_ptr<qp::Image>& titlePicture() const { return m_titlePicture; }
    const std::shared_ptr<qp::Sprite>& currencySprite() const { return m_currencySprite; }
    const std::shared_ptr<qp::Sprite>& goldSprite() const { return m_goldSprite; }
    const std::shared_ptr<qp::Sprite>& diamondSprite() const { return m_diamondSprite; }
    const std::shared_ptr<qp::Sprite>& dpsSprite() const { return m_dpsSprite; }
    const std::shared_ptr<qp::Sprite>& dpcSprite() const { return m_dpcSprite; }
    const std::shared_ptr<qp::ui::Label>& goldLabel() const { return m_goldLabel; }
    const std::shared_ptr<qp::ui::Label>& diamondLabel() const { return m_diamondLabel; }
    const std::shared_ptr<qp::ui::Label>& dpsLabel() const { return m_dpsLabel; }
    const std::shared_ptr<qp::ui::Label>& dpcLabel() const { return m_dpcLabel; }
    const std::shared_ptr<qp::Sprite>& densitySprite() const { return m_densitySprite; }
    const std::shared_ptr<qp::ui::Label>& densityLabel() const { return m_densityLabel; }
    const std::shared_ptr<qp::ui::Button>& buttonClose() const { return m_buttonClose; }
    const std::shared_ptr<qp::ui::Button>& buttonXTime() const { return m_buttonXTime; }
    const std::shared_ptr<qp::ui::Label>& labelXTimes() const { return m_labelXTimes; }
    const std::shared_ptr<qp::ui::ScrollContainer>& contentList() const { return m_contentList; }
    FirstCell firstCell() const { return m_firstCell; }

private:
    // One value cell at (x, y) of the panel: box, icon, caption, value.
    std::shared_ptr<qp::Sprite> makeCell(double x, double y, const std::string& icon, const std::string& caption,
                                         bool derevevi, const std::string& placeholder,
                                         std::shared_ptr<qp::ui::Label>& valueLabel, double width = CELL_WIDTH);
    qp::Sprite& root() const;

    ZL_MenuBar* m_screen;
    FirstCell m_firstCell = FirstCell::Gold;
    Content m_contentKind = Content::List;
    std::shared_ptr<qp::Quad> m_background;
    std::shared_ptr<qp::Sprite> m_titleSprite;
    std::shared_ptr<qp::Image> m_topStrip;
    std::shared_ptr<qp::Quad> m_band;
    std::shared_ptr<qp::Image> m_bottomStrip;
    std::shared_ptr<qp::QuadBatch> m_arrowRow;
    std::shared_ptr<qp::Image> m_titlePicture;
    std::shared_ptr<qp::Sprite> m_currencySprite;
    std::shared_ptr<qp::Sprite> m_goldSprite, m_diamondSprite, m_dpsSprite, m_dpcSprite;
    std::shared_ptr<qp::ui::Label> m_goldLabel, m_diamondLabel, m_dpsLabel, m_dpcLabel;
    std::shared_ptr<qp::Sprite> m_densitySprite;
    std::shared_ptr<qp::ui::Label> m_densityLabel;
    std::shared_ptr<qp::ui::Button> m_buttonClose;
    std::shared_ptr<qp::ui::Button> m_buttonXTime;
    std::shared_ptr<qp::ui::Label> m_labelXTimes;
    std::shared_ptr<qp::ui::ScrollContainer> m_contentList;
    qp::ListenerId m_closeListener = 0;
};

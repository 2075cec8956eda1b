#pragma once
#include <array>
#include <memory>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp::ui {
class Button;
}  // namespace qp::ui
class ZL_MenuFrame;

// The journal: the hub of the information screens. Nine tiles in a
// scrolling grid under the menu frame, each sending its screen's show
// command to the play state, which shows that screen above the journal; the
// journal stays shown beneath and is there again when the screen closes.
// While open at the first two tutorial steps it hides the tutorial hint and
// puts it back when it closes.
class ZL_OtherMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_OtherMenuBar"; }
    // Design units.
    static constexpr double TILE_SIZE = 100, TILE_GAP = 26;
    static constexpr double ICON_TOP = 20, CAPTION_GAP = 10;

    struct Entry {
        const char* caption;
        const char* icon;
        const char* command;
    };
    static constexpr int NUM_ENTRIES = 9;
    static const std::array<Entry, NUM_ENTRIES>& entries();
    // How many tiles a row holds on a screen `widthInUnits` design units wide.
    static int tilesPerRow(double widthInUnits);

    ZL_OtherMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_OtherMenuBar() override;

    void show() override;
    void hide() override;
    void update(int elapsedTime) override;
    void resize() override;

    // Tile i sends its command, then clicks.
    void onTileTriggered(int index);
    // A full-screen screen opened above the journal: while it is visible
    // the journal, wholly hidden under it, stays shown but is not drawn.
    void addCoveringScreen(const std::shared_ptr<ZL_MenuBar>& screen);
    // Whether a covering screen is visible (as of the last update).
    bool covered() const { return m_covered; }

    const ZL_MenuFrame& frame() const { return *m_frame; }
    const std::vector<std::shared_ptr<qp::ui::Button>>& tiles() const { return m_tiles; }

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    // The journal's pieces drawn or not as a covering screen is visible.
    void followCover();

    std::unique_ptr<ZL_MenuFrame> m_frame;
    std::vector<std::shared_ptr<qp::ui::Button>> m_tiles;
    std::vector<std::weak_ptr<ZL_MenuBar>> m_coveringScreens;
    bool m_covered = false;
};

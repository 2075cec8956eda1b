#pragma once
#include <memory>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"

namespace qp {
class Image;
class Quad;
class Sprite;
namespace ui {
class Label;
class ScrollContainer;
}  // namespace ui
}  // namespace qp
class ZL_MenuFrame;

// The help screen, opened from the journal: one page per help topic of
// ZL_HelpTopics, in its order, in a vertical scroller that settles on whole
// pages of its own visible height. A page shows the topic's picture under a
// title strip and its text below; every page is at least the scroller's
// visible height, so the settled positions land on topic starts on every
// screen shape (a page of 400 units alone would drift on screens taller
// than 2:3 and cut topics in half). The pages never change once built;
// the scroll position stays where it was between openings.
class ZL_HelpMenuBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_HelpMenuBar"; }
    // Design units.
    static constexpr double PAGE_HEIGHT = 400;
    static constexpr double PICTURE_TOP = 5, TEXT_GAP = 20, TEXT_INSET = 30;
    static constexpr double TITLE_X = 9, TITLE_Y = 4;
    static constexpr double SCROLLER_TOP = 80;

    ZL_HelpMenuBar(Parent parent, ZL_GameState* gameState);
    ~ZL_HelpMenuBar() override;

    // Visible and reported; the pages stay where they were. No sound.
    void show() override;
    // Invisible, silently, also when already hidden.
    void hide() override;
    void update(int elapsedTime) override;
    void resize() override;

    int numPages() const { return static_cast<int>(m_pages.size()); }
    qp::Sprite* page(int index) const;
    const std::shared_ptr<qp::ui::ScrollContainer>& scroller() const { return m_scroller; }
    const ZL_MenuFrame& frame() const { return *m_frame; }

protected:
    void initSprite() override;
    void destroyListeners() override;

private:
    struct Page;
    void layoutPage(Page& page, double minHeight);
    // Pages well outside the viewport are not drawn.
    void cullPages();

    std::unique_ptr<ZL_MenuFrame> m_frame;
    std::shared_ptr<qp::ui::ScrollContainer> m_scroller;
    std::vector<std::unique_ptr<Page>> m_pages;
};

/*
 * Builds one page per help topic in a vertical scroller, fits the pages to the screen and hides
 * those far from the viewport. The frame, the scroller and the pages are created once in
 * initSprite; resize then gives them their scale, places and heights. The page records are walked
 * for layout and culling, while the same sprites hang in the scroller to be drawn. While the
 * screen is visible, update refreshes the currency values and culls again from the current scroll
 * position.
 */
#include "p_menuBar/ZL_HelpMenuBar.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_static/ZL_HelpTopics.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/display/Image.h"
#include "qp/display/Quad.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "qp/ui/VerticalLayout.h"

// The parts of one topic's page, kept so that a new screen size can place them again without
// rebuilding them.
struct ZL_HelpMenuBar::Page {
    std::shared_ptr<qp::Sprite> sprite;
    std::shared_ptr<qp::Quad> background;
    std::shared_ptr<qp::Image> picture, strip, stripEnd;
    std::shared_ptr<qp::ui::Label> title, text;
};

ZL_HelpMenuBar::ZL_HelpMenuBar(Parent parent, ZL_GameState* gameState) : ZL_MenuBar(std::move(parent), gameState) {}

// Defined here because the unique_ptr members need the complete Page and ZL_MenuFrame, which the
// header only declares.
ZL_HelpMenuBar::~ZL_HelpMenuBar() = default;

// Null for an index outside the pages, so also for any index before initSprite. The caller gets no
// ownership.
qp::Sprite* ZL_HelpMenuBar::page(int index) const {
    if (index < 0 || index >= numPages()) return nullptr;
    return m_pages[static_cast<size_t>(index)]->sprite.get();
}

void ZL_HelpMenuBar::initSprite() {
    m_frame = std::make_unique<ZL_MenuFrame>(*this);
    m_frame->build(ZL_MenuFrame::variant(ZL_MenuFrame::Screen::Help));

    m_scroller = std::make_shared<qp::ui::ScrollContainer>();
    m_scroller->setName("helpScroller");
    auto layout = std::make_shared<qp::ui::VerticalLayout>();
    layout->setGap(0);
    layout->setPadding(0);
    layout->setHorizontalAlign(qp::ui::HorizontalAlign::Center);
    m_scroller->setLayout(layout);
    m_scroller->setHorizontalScrollPolicy(qp::ui::ScrollPolicy::Off);
    m_scroller->setVerticalScrollPolicy(qp::ui::ScrollPolicy::On);
    // Over the pages, so they keep the screen's full width.
    m_scroller->setScrollBarDisplayMode(qp::ui::ScrollBarDisplayMode::Float);
    m_scroller->setSnapToPages(true);
    m_sprite->addChild(m_scroller);

    for (const ZL_HelpTopic& topic : ZL_HelpTopics::topics()) {
        auto page = std::make_unique<Page>();
        page->sprite = std::make_shared<qp::Sprite>();
        page->sprite->setName(topic.picture);
        page->background = std::make_shared<qp::Quad>(ZL_World::GAME_WIDTH, PAGE_HEIGHT, ZL_MenuFrame::BACKGROUND_COLOR);
        page->picture = std::make_shared<qp::Image>(ZL_World::texture(topic.picture));
        page->picture->setName("picture");
        page->strip = std::make_shared<qp::Image>(ZL_World::texture("bg_TitleBuild"));
        page->stripEnd = std::make_shared<qp::Image>(ZL_World::texture("bg_LevelBuild"));
        page->title = std::make_shared<qp::ui::Label>(topic.title, ZL_Static::bitmapFontUpgradeNameFormat);
        page->title->setName("labelTitle");
        page->text = std::make_shared<qp::ui::Label>(topic.text, ZL_Static::bitmapFontWhiteCenterDesc);
        page->text->setName("labelText");
        // The order is the drawing order: the background goes in first, or it would cover the
        // picture and texts.
        for (const qp::DisplayObjectPtr& part :
             std::initializer_list<qp::DisplayObjectPtr>{page->background, page->picture, page->strip,
                                                         page->stripEnd, page->title, page->text}) {
            part->setTouchable(false);
            page->sprite->addChild(part);
        }
        m_scroller->addItem(page->sprite);
        m_pages.push_back(std::move(page));
    }
}

void ZL_HelpMenuBar::destroyListeners() {
    if (m_frame) m_frame->destroyListeners();
}

// Works from top to bottom, since the text's place depends on the scaled picture and the page's
// height on the wrapped text. Each part is scaled before its width or height is read.
void ZL_HelpMenuBar::layoutPage(Page& page, double minHeight) {
    const double s = ZL_World::screenScale();
    const double w = ZL_World::GAME_WIDTH;

    page.strip->setScale(s);
    // After setScale, which gives the strip its height; the other way round the scale would undo
    // the full width.
    page.strip->setWidth(w);
    page.stripEnd->setScale(s);
    page.stripEnd->setPosition(std::round(w - page.stripEnd->width()), 0);
    page.title->setScale(s);
    page.title->setPosition(std::round(TITLE_X * s), std::round(TITLE_Y * s));

    page.picture->setScale(s);
    page.picture->setPosition(std::round((w - page.picture->width()) / 2), std::round(PICTURE_TOP * s));

    // The wrap width is in the label's own units, before scaling. With w = 640 and s = 2 it is 640
    // / 2 - 30 = 290, drawn 580 pixels wide, which leaves 30 on each side.
    const double textWidth = std::max(0.0, w / s - TEXT_INSET);
    page.text->setScale(s);
    page.text->setWrapWidth(textWidth);
    page.text->setPosition(std::round((w - textWidth * s) / 2),
                           std::round(page.picture->y() + page.picture->height() + TEXT_GAP * s));

    // A text longer than the room under its picture makes its page taller.
    const double textBottom = page.text->y() + page.text->height();
    // With s = 2, a visible height of 976 and a text ending at 700, the candidates are 800, 700
    // and 976, so the page is 976 high.
    const double height = std::max({PAGE_HEIGHT * s, textBottom, minHeight});
    page.background->setWidth(w);
    // The background carries the page's height; cullPages reads it back from here.
    page.background->setHeight(std::round(height));
}

void ZL_HelpMenuBar::resize() {
    // Without a frame initSprite has not run, and there is no scroller to size either.
    if (!m_frame) return;
    m_frame->resize();
    const double s = ZL_World::screenScale();
    const double top = std::round(SCROLLER_TOP * s);
    const double visible = std::max(0.0, ZL_World::GAME_HEIGHT - top);
    m_scroller->setPosition(0, top);
    m_scroller->setSize(ZL_World::GAME_WIDTH, visible);
    // Every page at least a snap's height, so each settled place is a topic start.
    for (const auto& page : m_pages) layoutPage(*page, visible);
    // The page heights have just changed, so the scroller is laid out again at once.
    m_scroller->invalidate();
    m_scroller->validate();
}

void ZL_HelpMenuBar::show() {
    m_sprite->setVisible(true);
    // update does nothing while the screen is hidden, so the pages' visibility may be out of date
    // when it opens.
    cullPages();
    ZL_AnalyticManager::getInstance().trackScreen("Help Screen");
}

void ZL_HelpMenuBar::hide() { m_sprite->setVisible(false); }

void ZL_HelpMenuBar::update(int) {
    if (!m_sprite->visible()) return;
    m_frame->updateGoldDiamond();
    cullPages();
}

void ZL_HelpMenuBar::cullPages() {
    // Page positions and the scroll position are only current after a pending layout has run.
    m_scroller->validate();
    // A viewport of margin each side: more than a snap moves in a frame.
    const double view = m_scroller->viewport().height;
    // With a view of 900 and a scroll position of 1800, the kept range runs from 900 to 3600. A
    // page from 0 to 900 only touches its edge and is hidden; one from 900 to 1800 stays.
    const double top = m_scroller->verticalScrollPosition() - view;
    const double bottom = m_scroller->verticalScrollPosition() + 2 * view;
    for (const auto& page : m_pages) {
        const double y = page->sprite->y();
        page->sprite->setVisible(y < bottom && y + page->background->height() > top);
    }
}

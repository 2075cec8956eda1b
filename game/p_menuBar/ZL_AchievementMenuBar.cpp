/*
 * Builds the achievements list once and afterwards changes its rows in place. initSprite() makes
 * the frame first, then buildRow() creates one row for each entry of ZL_Status::achievements and
 * hands its sprite to the frame's list. refreshRow() copies the achievement's state into the row's
 * parts, while layoutRow() places those parts from their measured sizes and so needs the texts
 * filled in first. While the screen is visible, update() hides the rows away from the viewport
 * through cullRows(), which relies on the list's own layout being current.
 */
#include "p_menuBar/ZL_AchievementMenuBar.h"

#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "qp/core/Numbers.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/render/Painter.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "qp/ui/VerticalLayout.h"

namespace {

constexpr double TEXT_GAP = 2;  // between the stacked texts, and the percentage under the icon
constexpr double NAME_GAP = 5;  // between the icon and the name, and the icon and the bar
// The light box has a two-pixel rim, the dark well an eight-pixel one.
const qp::Rect BOX_GRID{2, 2, 2, 2};
// An eight-pixel rim around a 16 x 16 middle, which is the part that stretches.
const qp::Rect WELL_GRID{8, 8, 16, 16};
const qp::Rect BAR_GRID{3, 3, 2, 2};
const qp::Rect FILL_GRID{2, 2, 2, 2};

// Leaves a label alone when its text is unchanged, so refreshing a row that made no progress sets
// no text.
void setText(qp::TextField& label, const std::string& text) {
    if (label.text() != text) label.setText(text);
}

// A row draws nothing while it lies wholly outside the list's clip. The
// cull of the frame's update keeps half a row around the view, for the move
// the scroll makes later in the same frame; the rows in that margin that
// stay out of sight are passed by here, where the position is final.
class RowSprite final : public qp::Sprite {
public:
    void render(qp::Painter& painter) override {
        // The bounds are taken through the painter's current matrix, so scroll position and row
        // scale are already in them when they are compared with the clip.
        if (painter.outsideClip(boundsIn(painter.matrix()))) return;
        qp::Sprite::render(painter);
    }
};

}  // namespace

// The parts of one row, kept so that refreshRow() and layoutRow() reach them without searching by
// name. `sprite` is the list item and the root; `box` and `content` are its two children, and the
// icon, texts and bar hang below `content`.
struct ZL_AchievementMenuBar::Row {
    std::shared_ptr<ZL_Achievement> achievement;
    std::shared_ptr<qp::Sprite> sprite, content, iconLayer;
    std::shared_ptr<qp::NineSliceImage> box, bar, fill;
    std::shared_ptr<qp::Image> icon;
    std::shared_ptr<qp::ui::Label> percentage, name, desc, achieved, reward;
};

ZL_AchievementMenuBar::ZL_AchievementMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

// Defined here, where Row and ZL_MenuFrame are complete types: the unique_ptr members need that to
// delete what they own, and the header only declares both.
ZL_AchievementMenuBar::~ZL_AchievementMenuBar() = default;

// Needs the frame, so it may be called only after initSprite().
const std::shared_ptr<qp::ui::ScrollContainer>& ZL_AchievementMenuBar::contentList() const {
    return m_frame->contentList();
}

// Null for an index outside the list. The pointer is borrowed: the row keeps the sprite alive.
qp::Sprite* ZL_AchievementMenuBar::row(int index) const {
    if (index < 0 || index >= numRows()) return nullptr;
    return m_rows[static_cast<size_t>(index)]->sprite.get();
}

// Cutting instead of rounding keeps an unfinished achievement below full: p = 0.999 gives 99.9 and
// reads "99%".
std::string ZL_AchievementMenuBar::percentText(double p) {
    return std::to_string(qp::toInt32(ZL_Static::truncateDecimal(p * 100))) + "%";
}

void ZL_AchievementMenuBar::initSprite() {
    m_frame = std::make_unique<ZL_MenuFrame>(*this);
    m_frame->build(ZL_MenuFrame::variant(ZL_MenuFrame::Screen::Achievements));
    const auto& achievements = ZL_Status::achievements;
    m_rows.reserve(achievements.size());
    // Row i shows achievement i, so row(i) and the list share their indices. An achievement added
    // to the list later gets no row.
    for (size_t i = 0; i < achievements.size(); ++i) buildRow(static_cast<int>(i), achievements[i]);
}

void ZL_AchievementMenuBar::destroyListeners() {
    if (m_frame) m_frame->destroyListeners();
}

// Children are added back to front: the box lies behind the content, and the fill is added after
// the bar so that it covers it.
void ZL_AchievementMenuBar::buildRow(int index, const std::shared_ptr<ZL_Achievement>& achievement) {
    auto row = std::make_unique<Row>();
    row->achievement = achievement;
    const ZL_Achievement& a = *achievement;
    row->sprite = std::make_shared<RowSprite>();
    row->sprite->setName(a.id);

    const bool even = index % 2 == 0;
    // Rows alternate by position, the light box at 0, 2, 4 and the dark well at 1, 3, 5. The rims
    // differ in width, so each texture goes with its own grid.
    row->box = std::make_shared<qp::NineSliceImage>(ZL_World::texture(even ? "bg05_Box" : "bg05_Box2"),
                                                    even ? BOX_GRID : WELL_GRID);
    row->box->setName("box");
    row->box->setTouchable(false);
    row->sprite->addChild(row->box);

    row->content = std::make_shared<qp::Sprite>();
    row->content->setName(PART_CONTENT);
    row->content->setTouchable(false);
    row->sprite->addChild(row->content);

    row->iconLayer = std::make_shared<qp::Sprite>();
    row->iconLayer->setName(PART_ICON_LAYER);
    row->icon = std::make_shared<qp::Image>(ZL_World::texture(a.textureName));
    row->icon->setName(PART_ICON);
    row->iconLayer->addChild(row->icon);
    row->content->addChild(row->iconLayer);

    row->percentage = std::make_shared<qp::ui::Label>("0%");
    row->percentage->setName(PART_PERCENTAGE);
    row->content->addChild(row->percentage);
    row->name = std::make_shared<qp::ui::Label>(a.name, ZL_Static::bitmapFontPinkFormat);
    row->name->setName(PART_NAME);
    row->content->addChild(row->name);
    row->desc = std::make_shared<qp::ui::Label>(a.desc());
    row->desc->setName(PART_DESC);
    row->content->addChild(row->desc);
    row->achieved = std::make_shared<qp::ui::Label>("", ZL_Static::bitmapFontGoldFormat);
    row->achieved->setName(PART_ACHIEVED);
    row->content->addChild(row->achieved);

    row->bar = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bar_Empty"), BAR_GRID);
    row->bar->setName(PART_BAR);
    row->bar->setSize(BAR_WIDTH, BAR_HEIGHT);
    row->content->addChild(row->bar);
    row->fill = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bar_Fill"), FILL_GRID);
    row->fill->setName(PART_FILL);
    // Starts empty; refreshRow() sets the width. The height is 10 - 2 x 2 = 6, which leaves the
    // bar's rim showing above and below.
    row->fill->setSize(0, BAR_HEIGHT - 2 * BAR_INSET);
    row->content->addChild(row->fill);

    row->reward = std::make_shared<qp::ui::Label>(a.reward(), ZL_Static::bitmapFontGoldRightFormat);
    row->reward->setName(PART_REWARD);
    row->content->addChild(row->reward);

    // Filled before it is laid out, because layoutRow() measures the labels: the percentage is
    // centred by its width and the achieved mark goes below the height of the condition text.
    refreshRow(*row);
    layoutRow(*row);
    m_frame->contentList()->addItem(row->sprite);
    m_rows.push_back(std::move(row));
}

// Works in design units and scales only the root. With a GAME_WIDTH of 640 and a scale of 2, the
// box is 640 / 2 - 30 = 290 wide and the content 290 - 20 = 270. Both widths stop at 0 on a very
// narrow screen.
void ZL_AchievementMenuBar::layoutRow(Row& row) {
    const double s = ZL_World::screenScale();
    const double boxWidth = std::max(0.0, ZL_World::GAME_WIDTH / s - BOX_INSET);
    row.sprite->setScale(s);
    row.box->setSize(boxWidth, BOX_HEIGHT);

    const double iconW = row.icon->width(), iconH = row.icon->height();
    const double textX = iconW + NAME_GAP;
    const double contentWidth = std::max(0.0, boxWidth - 2 * CONTENT_INSET);
    row.name->setPosition(textX, 0);
    row.desc->setPosition(textX, row.name->height() + TEXT_GAP);
    row.achieved->setPosition(textX, row.desc->y() + row.desc->height() + TEXT_GAP);
    row.bar->setPosition(textX, iconH + NAME_GAP);
    row.fill->setPosition(textX + BAR_INSET, row.bar->y() + BAR_INSET);
    row.reward->setPosition(contentWidth - row.reward->width(), 0);
    row.percentage->setPosition(std::round((iconW - row.percentage->width()) / 2), iconH + TEXT_GAP);

    // The lowest edge among the percentage, the bar and the achieved mark, whichever texts or icon
    // make it so. With a 40-high icon the bar ends at 40 + 5 + 10 = 55; if that is lowest, the
    // content starts at (67 - 55) / 2 = 6.
    const double contentHeight =
        std::max({row.percentage->y() + row.percentage->height(), row.bar->y() + BAR_HEIGHT,
                  row.achieved->y() + row.achieved->height()});
    row.content->setPosition(std::round((boxWidth - contentWidth) / 2),
                             std::round((BOX_HEIGHT - contentHeight) / 2));
}

void ZL_AchievementMenuBar::refreshRow(Row& row) {
    const ZL_Achievement& a = *row.achievement;
    row.iconLayer->setAlpha(a.achieved ? 1 : LOCKED_ALPHA);
    const std::string percent = percentText(a.percentage);
    // A new text has a new width ("9%" to "10%"), so the label is centred under the icon again
    // here, without a full layoutRow().
    if (row.percentage->text() != percent) {
        row.percentage->setText(percent);
        row.percentage->setX(std::round((row.icon->width() - row.percentage->width()) / 2));
    }
    // `percentage` is a fraction of 1: the full fill is 200 - 2 x 2 = 196 wide, and 0.5 gives 98.
    row.fill->setWidth(a.percentage * (BAR_WIDTH - 2 * BAR_INSET));
    setText(*row.desc, a.desc());
    setText(*row.achieved, a.achieved ? ACHIEVED_TEXT : std::string());
}

void ZL_AchievementMenuBar::refresh() {
    for (const auto& row : m_rows) refreshRow(*row);
}

void ZL_AchievementMenuBar::show() {
    m_sprite->setVisible(true);
    refresh();
    // Culled at once, so the rows fit the scroll position even if the screen is drawn before its
    // next update().
    cullRows();
}

void ZL_AchievementMenuBar::hide() {
    m_sprite->setVisible(false);
    ZL_Sound::playClickSfx();
}

void ZL_AchievementMenuBar::update(int) {
    // A hidden screen does no work per frame; show() catches up on what was missed.
    if (!m_sprite->visible()) return;
    m_frame->updateGoldDiamond();
    cullRows();
}

void ZL_AchievementMenuBar::resize() {
    // Without a frame there are no rows to lay out either.
    if (!m_frame) return;
    m_frame->resize();
    const double s = ZL_World::screenScale();
    // The list itself is not scaled, only its rows are, so the padding has to be multiplied here:
    // 10 design units become 20 at a scale of 2.
    if (auto* layout = m_frame->contentList()->layoutAs<qp::ui::VerticalLayout>()) {
        layout->setGap(0);
        layout->setPadding(ROW_MARGIN * s);
    }
    for (const auto& row : m_rows) layoutRow(*row);
    // The rows have changed size behind the list's back; the next validate() in cullRows() then
    // places them anew.
    m_frame->contentList()->invalidate();
}

// Validates the list first, since the rows' y values are read right after and would otherwise be
// those of the old layout.
void ZL_AchievementMenuBar::cullRows() {
    const auto& list = m_frame->contentList();
    list->validate();
    const double rowHeight = BOX_HEIGHT * ZL_World::screenScale();
    // Half a row of margin each side: more than a throw moves in a frame.
    const double margin = rowHeight / 2;
    // Scroll position and row positions are in the list's scaled units, as is rowHeight. At a
    // scale of 2 a row is 134 high and the margin 67: scrolled to 500 in a 400-high viewport, rows
    // between 433 and 967 stay visible, so one at y = 300 (ending at 434) is kept and one at 299
    // is not.
    const double top = list->verticalScrollPosition() - margin;
    const double bottom = list->verticalScrollPosition() + list->viewport().height + margin;
    for (const auto& row : m_rows) {
        const double y = row->sprite->y();
        row->sprite->setVisible(y < bottom && y + rowHeight > top);
    }
}

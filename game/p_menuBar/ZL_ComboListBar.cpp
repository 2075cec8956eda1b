/*
 * Draws each worker pair as a striped row in the scroll list of a shared frame and keeps the pairs
 * in comboList. init() puts two functions into global hooks, and callers reach the published list
 * through them. The loading hook filters pairs already recorded, addCombo() looks both workers up,
 * and createStatBox() builds the row. Rows are laid out in design units and scaled as a whole, so
 * a resize only needs a new scale and box width for each. The frame comes from initSprite(), and
 * adding rows depends on it.
 */
#include "p_menuBar/ZL_ComboListBar.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/core/Numbers.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "qp/ui/VerticalLayout.h"

namespace {

// Design units inside a row.
constexpr double NAME_TOP = 6;
constexpr double PICTURE_TOP = 20;
constexpr double ARROW_UP_GAP = 12;  // from the picture's foot to the up arrow's centre
constexpr double BOOST_TEXT_GAP = 4;
// The light box has a two-pixel rim, the dark well an eight-pixel one.
const qp::Rect BOX_GRID{2, 2, 2, 2};
const qp::Rect WELL_GRID{8, 8, 16, 16};

// A piece per booster kind: its caption and whether the value is a fraction
// shown as a percentage.
struct BoostKind {
    const char* name;
    const char* caption;
    bool percent;
};
// Matched by exact name in boostText(). The flat and the multiplied kinds share a caption, so for
// "dps" and "dpsMult" only the percent sign tells the player which one is shown.
constexpr BoostKind BOOST_KINDS[] = {
    {"dps", "DPS +", false},
    {"dpc", "DPC +", false},
    {"dpsMult", "DPS +", true},
    {"dpcMult", "DPC +", true},
    {"critClickChance", "Critical Click +", true},
    {"treasureChance", "Find Treasure +", true},
    {"goldGainedMult", "Gold Gained +", true},
    {"bonusGoldAfterMult", "Gold Reward +", true},
};

// The order of the ids counts: "a" and "b" give "comboa+b", the reverse pair "combob+a".
std::string rowName(const std::string& id1, const std::string& id2) { return "combo" + id1 + "+" + id2; }

// The first frame of the worker's animation in a TILE_SIZE square at
// (left, PICTURE_TOP), centred and shifted by the worker's pivot.
std::shared_ptr<qp::Image> workerPicture(const ZL_Upgrade& w, double left, const std::string& name) {
    std::vector<qp::TexturePtr> frames = ZL_World::textures(w.textureName);
    // A worker without frames still gets its named image, only without a texture.
    auto picture = std::make_shared<qp::Image>(frames.empty() ? nullptr : frames.front());
    picture->setName(name);
    picture->setTouchable(false);
    // Without a texture there is no size to centre by, so the picture stays unplaced. A 40 by 50
    // frame with pivot (3, 4) and left 16 lands at x = 16 + 12 + 3 = 31 and y = 20 + 7 - 2 = 25.
    if (picture->texture())
        picture->setPosition(
            std::round(left + (ZL_ComboListBar::TILE_SIZE - picture->width()) / 2 + w.pivotX),
            std::round(PICTURE_TOP + (ZL_ComboListBar::TILE_SIZE - picture->height()) / 2 - w.pivotY / 2));
    return picture;
}

// Centred on the middle of the picture area, so a name wider than the tile sticks out equally on
// both sides.
std::shared_ptr<qp::ui::Label> workerName(const ZL_Upgrade& w, double centre, const std::string& name) {
    auto label = std::make_shared<qp::ui::Label>(w.name, ZL_Static::bitmapFontPinkFormat);
    label->setName(name);
    label->setTouchable(false);
    label->setPosition(std::round(centre - label->width() / 2), NAME_TOP);
    return label;
}

}  // namespace

ZL_ComboListBar::ZL_ComboListBar(Parent parent, ZL_GameState* gameState) : ZL_MenuBar(std::move(parent), gameState) {}

ZL_ComboListBar::~ZL_ComboListBar() = default;

const std::shared_ptr<qp::ui::ScrollContainer>& ZL_ComboListBar::contentList() const {
    return m_frame->contentList();
}

// The frame is tested first because contentList() dereferences it. Before initSprite() the count
// is therefore 0, which also makes row() return null.
int ZL_ComboListBar::numRows() const { return m_frame && contentList() ? contentList()->numItems() : 0; }

// The unchecked cast holds because createStatBox() puts nothing but sprites into the list. Another
// kind of item there would break it.
qp::Sprite* ZL_ComboListBar::row(int index) const {
    if (index < 0 || index >= numRows()) return nullptr;
    return static_cast<qp::Sprite*>(contentList()->itemAt(index));
}

// ------------------------------------------------------------ build

void ZL_ComboListBar::init() {
    ZL_MenuBar::init();
    // Through the published list at the moment of the call, so a list made
    // by a later play state is the one reached.
    ZL_Hooks::resetComboList = [] {
        // The local copy of the pointer keeps the list alive for the length of the call, even if
        // the published one is replaced meanwhile.
        if (const std::shared_ptr<ZL_ComboListBar> list = ZL_Static::combolistBar) list->reset();
    };
    // The duplicate test has to stand here, since addCombo() appends whatever known pair it is
    // given.
    ZL_Hooks::addLoadedCombo = [](const std::string& booster, const std::string& boosted) {
        const std::shared_ptr<ZL_ComboListBar> list = ZL_Static::combolistBar;
        if (list && !list->isComboAlreadyThere({booster, boosted})) list->addCombo(booster, boosted);
    };
}

void ZL_ComboListBar::initSprite() {
    m_frame = std::make_unique<ZL_MenuFrame>(*this);
    m_frame->build(ZL_MenuFrame::variant(ZL_MenuFrame::Screen::Combolist));
    // Sets gap and padding right away, so rows added before the first resize are already spaced
    // correctly.
    layoutList();
}

void ZL_ComboListBar::destroyListeners() {
    if (m_frame) m_frame->destroyListeners();
}

void ZL_ComboListBar::destroy() {
    // Clearing the published pointer below may release the last other owner. This reference keeps
    // the object valid until the function returns.
    const std::shared_ptr<ZL_MenuBar> keep = shared_from_this();
    ZL_MenuBar::destroy();
    // Only its own publication is withdrawn. If a newer list has been published already, it stays,
    // and so do the hooks that reach it.
    if (ZL_Static::combolistBar.get() == this) ZL_Static::combolistBar.reset();
    if (!ZL_Static::combolistBar) {
        ZL_Hooks::resetComboList = nullptr;
        ZL_Hooks::addLoadedCombo = nullptr;
    }
}

// ------------------------------------------------------------ rows

std::string ZL_ComboListBar::boostText(const ZL_Upgrade& booster, const ZL_Upgrade& boosted) {
    std::string text;
    // The three vectors are read in parallel, entry k of each describing one booster. The shortest
    // length bounds the loop, so an incomplete entry at the end is ignored.
    const size_t n = std::min({booster.buildingBoosterId.size(), booster.buildingBoosterName.size(),
                               booster.buildingBoosterValue.size()});
    for (size_t k = 0; k < n; ++k) {
        if (booster.buildingBoosterId[k] != boosted.id) continue;
        const std::string& kind = booster.buildingBoosterName[k];
        const double v = booster.buildingBoosterValue[k];
        for (const BoostKind& b : BOOST_KINDS) {
            if (kind != b.name) continue;
            text += b.caption;
            // A fraction is multiplied before floorDecimal, so the cut applies to the percentage
            // the player reads: 0.25 goes in as 25 and gets a "%". A flat 5 goes in unchanged.
            text += b.percent ? qp::numberToString(ZL_Static::floorDecimal(v * 100)) + "%"
                              : qp::numberToString(ZL_Static::floorDecimal(v));
            break;
        }
    }
    return text;
}

void ZL_ComboListBar::addCombo(const std::string& upgrade1ID, const std::string& upgrade2ID) {
    const std::shared_ptr<ZL_Upgrade> w1 = ZL_Status::findUpgradeByID(upgrade1ID);
    const std::shared_ptr<ZL_Upgrade> w2 = ZL_Status::findUpgradeByID(upgrade2ID);
    // Without both names and pictures there is no row to draw.
    if (!w1 || !w2) return;
    // The row and the record are made together, after both lookups have succeeded, so an unknown
    // worker leaves neither behind.
    createStatBox(*w1, *w2);
    comboList.push_back({upgrade1ID, upgrade2ID});
}

bool ZL_ComboListBar::isComboAlreadyThere(const ZL_ComboPair& pair) const {
    return std::find(comboList.begin(), comboList.end(), pair) != comboList.end();
}

void ZL_ComboListBar::createStatBox(const ZL_Upgrade& w1, const ZL_Upgrade& w2) {
    auto row = std::make_shared<qp::Sprite>();
    row->setName(rowName(w1.id, w2.id));

    // The counter starts at 0, so the first row gets the light box, the second the dark well, and
    // so on in turn.
    const bool odd = m_counterStat % 2 != 0;
    ++m_counterStat;
    auto box = std::make_shared<qp::NineSliceImage>(ZL_World::texture(odd ? "bg05_Box2" : "bg05_Box"),
                                                    odd ? WELL_GRID : BOX_GRID);
    box->setName(PART_BOX);
    box->setTouchable(false);
    row->addChild(box);

    auto content = std::make_shared<qp::Sprite>();
    content->setName(PART_CONTENT);
    content->setTouchable(false);
    row->addChild(content);

    // With the current constants the second area starts at 16 + 64 + 36 = 116, and the two centres
    // are at 48 and 148.
    const double left1 = WORKER1_LEFT, left2 = WORKER1_LEFT + TILE_SIZE + ARROW_GAP;
    const double centre1 = left1 + TILE_SIZE / 2, centre2 = left2 + TILE_SIZE / 2;
    // Each picture behind its name.
    content->addChild(workerPicture(w1, left1, PART_PICTURE1));
    content->addChild(workerName(w1, centre1, PART_NAME1));

    // Pointing right, from the first worker to the second.
    auto arrow = std::make_shared<qp::Image>(ZL_World::texture("icon_ArrowDown"));
    arrow->setName(PART_ARROW);
    // The centred pivot lets the arrow turn in place and makes its position below the middle of
    // the gap: x = 16 + 64 + 18 = 98, y = 20 + 32 = 52.
    arrow->alignPivotCenter();
    arrow->setRotation(-90);
    arrow->setPosition(left1 + TILE_SIZE + ARROW_GAP / 2, PICTURE_TOP + TILE_SIZE / 2);
    content->addChild(arrow);

    content->addChild(workerPicture(w2, left2, PART_PICTURE2));
    content->addChild(workerName(w2, centre2, PART_NAME2));

    // Under the second worker, pointing up at it, with what it receives.
    auto arrowUp = std::make_shared<qp::Image>(ZL_World::texture("icon_ArrowUp"));
    arrowUp->setName(PART_ARROW_UP);
    arrowUp->alignPivotCenter();
    // 20 + 64 + 12 = 96, which leaves 16 units to the foot of the 112-unit box for the lower half
    // of the arrow and its text.
    const double arrowUpY = PICTURE_TOP + TILE_SIZE + ARROW_UP_GAP;
    arrowUp->setPosition(centre2, arrowUpY);
    content->addChild(arrowUp);
    auto boost = std::make_shared<qp::ui::Label>(boostText(w1, w2), ZL_Static::bitmapFontGoldFormat);
    boost->setName(PART_BOOST);
    boost->setTouchable(false);
    // The text starts just right of the arrow and is centred on its height. With an arrow 12 wide,
    // x = 148 + 6 + 4 = 158.
    boost->setPosition(std::round(centre2 + arrowUp->width() / 2 + BOOST_TEXT_GAP),
                       std::round(arrowUpY - boost->height() / 2));
    content->addChild(boost);

    // The box has no size of its own until this call, so it comes before the list takes the row
    // in.
    layoutRow(*row);
    m_frame->contentList()->addItem(row);
}

// The row is scaled by s, so the box width is worked out in unscaled units. At a game width of 640
// and s = 2 it is 320 - 20 = 300, drawn 600 wide, with 20 pixels left on each side. The lower
// bound of 0 covers a screen narrower than the margins.
void ZL_ComboListBar::layoutRow(qp::Sprite& row) const {
    const double s = ZL_World::screenScale();
    row.setScale(s);
    if (auto* box = dynamic_cast<qp::NineSliceImage*>(row.getChildByName(PART_BOX)))
        box->setSize(std::max(0.0, ZL_World::GAME_WIDTH / s - 2 * ROW_MARGIN), BOX_HEIGHT);
}

void ZL_ComboListBar::layoutList() const {
    const auto& list = m_frame->contentList();
    if (!list) return;
    if (auto* layout = list->layoutAs<qp::ui::VerticalLayout>()) {
        layout->setGap(0);
        // The list itself is not scaled, unlike its rows, so the margin has to be multiplied here.
        layout->setPadding(ROW_MARGIN * ZL_World::screenScale());
    }
    list->invalidate();
}

void ZL_ComboListBar::reset() {
    if (!m_frame) return;
    m_frame->replaceContentList();
    // Gap and padding belonged to the layout of the old container and must be set again on the new
    // one.
    layoutList();
}

// ------------------------------------------------------------ show, frame

void ZL_ComboListBar::show() {
    m_sprite->setVisible(true);
    ZL_AnalyticManager::getInstance().trackScreen("Combo List Screen");
}

void ZL_ComboListBar::hide() {
    m_sprite->setVisible(false);
    ZL_Sound::playClickSfx();
}

void ZL_ComboListBar::update(int) {
    // Nothing is refreshed while the screen is hidden.
    if (!m_sprite->visible()) return;
    m_frame->updateGoldDiamond();
}

void ZL_ComboListBar::resize() {
    if (!m_frame) return;
    m_frame->resize();
    // The rows get their new scale before the list is invalidated, so that it arranges them by
    // their new sizes.
    for (int i = 0; i < numRows(); ++i) layoutRow(*row(i));
    layoutList();
}

#include "p_gameState/ZL_TutorialOverlay.h"

#include <algorithm>
#include <optional>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_TutorialPicBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_static/ZL_TutorialTargets.h"
#include "qp/anim/Juggler.h"
#include "qp/core/Geom.h"
#include "qp/display/MovieClip.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/TextField.h"

namespace {

using T = ZL_TutorialTargets;

// The tap step's help topic counts as seen once its hand is up; it has no
// card of its own.
void markTapHelpShown() {
    if (ZL_Status::showTutorialImages && !ZL_Static::isHelpShown(ZL_Static::HELP_TAP))
        ZL_Static::markHelpShown(ZL_Static::HELP_TAP);
}

// The combine tab refuses equipped cards: both tutorial artifacts must be
// free before the hand goes to it.
void freeEveryArtifact() { ZL_Status::unEquipCollectibles(); }

constexpr bool BELOW = false, ABOVE = true;

const ZL_TutorialOverlay::Placement PLACEMENTS[] = {
    {"putTutorial0", 0, T::GROUND_BELOW_GRID, BELOW, markTapHelpShown},
    {"putTutorial1", 1, T::GRID_LOWER_ROW, BELOW, nullptr},
    {"putTutorial1b", 1, T::WORKER_LIST_FIRST_BUY, BELOW, nullptr},
    {"putTutorial2", 1, T::WORKER_LIST_FIRST_BUILD, BELOW, nullptr},
    {"putTutorial3", 2, T::FOUND_ITEM_OPEN, BELOW, nullptr},
    {"putTutorial4", 3, T::ARTIFACT_POPUP_USE, BELOW, nullptr},
    {"putTutorial6", 3, T::EQUIP_FIRST_SLOT, BELOW, nullptr},
    {"putTutorial8", 3, T::STASH_USE, ABOVE, nullptr},
    {"putTutorial9", 4, T::FOUND_ITEM_OPEN, BELOW, nullptr},
    {"putTutorial10", 5, T::ARTIFACT_POPUP_USE, BELOW, nullptr},
    {"putTutorial12", 5, T::COMBINE_TAB, BELOW, freeEveryArtifact},
    {"putTutorial13", 5, T::COMBINE_SLOT_1, BELOW, nullptr},
    {"putTutorial15", 5, T::STASH_USE, ABOVE, nullptr},
    {"putTutorial16", 5, T::COMBINE_SLOT_2, BELOW, nullptr},
    {"putTutorial18", 5, T::STASH_USE, ABOVE, nullptr},
    {"putTutorial19", 5, T::COMBINE_BUTTON, ABOVE, nullptr},
    {"putTutorial20", 6, T::ARTIFACT_POPUP_USE, BELOW, nullptr},
    {"putTutorial22", 6, T::EQUIP_FIRST_SLOT, BELOW, nullptr},
    {"putTutorial24", 6, T::STASH_USE, ABOVE, nullptr},
};

// Where the hand's picture has its fingertip: this share of its width in
// from the left, at its top.
constexpr double FINGERTIP_X = 0.3;

}  // namespace

// The play state calls destroy(); a destructor running at the end of the
// process must not reach the animation clock, which may be gone by then.
ZL_TutorialOverlay::~ZL_TutorialOverlay() = default;

const ZL_TutorialOverlay::Placement* ZL_TutorialOverlay::placement(std::string_view operation) {
    for (const Placement& p : PLACEMENTS)
        if (operation == p.operation) return &p;
    return nullptr;
}

void ZL_TutorialOverlay::create(const std::shared_ptr<qp::DisplayObjectContainer>& layer, ZL_GameState* owner) {
    if (m_root || !layer) return;
    const double s = ZL_World::S();
    m_root = std::make_shared<qp::Sprite>();
    m_root->setName("ZL_TutorialOverlay");
    m_root->setTouchable(false);

    m_box = std::make_shared<qp::Sprite>();
    m_box->setName("tutorialBox");
    m_box->setTouchable(false);
    m_box->setScale(s);
    auto frame = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg05_Box"), qp::Rect{2, 2, 2, 2});
    frame->setSize(BOX_WIDTH, BOX_HEIGHT);
    m_box->addChild(frame);
    m_label = std::make_shared<qp::TextField>(ZL_Static::tutorials[0], ZL_Static::bitmapFontWhiteCenterFormat);
    m_label->setName("tutorialLabel");
    m_label->setWrapWidth(BOX_WIDTH);
    m_label->setY(1);
    m_box->addChild(m_label);
    m_root->addChild(m_box);

    m_hand = std::make_shared<qp::MovieClip>(ZL_World::textures("Icon_click"), HAND_FPS);
    m_hand->setName("handTap");
    m_hand->setTouchable(false);
    m_hand->setScale(s);
    m_hand->setLoop(true);
    m_root->addChild(m_hand);
    layer->addChild(m_root);
    qp::defaultJuggler().add(m_hand, this);
    m_hand->play();

    m_picBar = ZL_MenuBar::create<ZL_TutorialPicBar>(layer, owner);
    m_picBar->hide();
    ZL_Static::tutorialPicBar = m_picBar;
}

void ZL_TutorialOverlay::destroy() {
    qp::defaultJuggler().removeByOwner(this);
    // The help card is one of the owner's panels and goes with them.
    if (m_root) m_root->removeFromParent();
}

void ZL_TutorialOverlay::setVisible(bool visible) {
    if (!m_root) return;
    m_box->setVisible(visible);
    m_hand->setVisible(visible);
}

bool ZL_TutorialOverlay::put(std::string_view operation) {
    const Placement* p = placement(operation);
    if (!p) return false;
    if (!m_root) return true;
    if (p->before) p->before();
    m_label->setText(ZL_Static::tutorials[static_cast<size_t>(p->text)]);
    const std::optional<qp::Rect> control = T::find(p->target, ZL_World::GAME_WIDTH, ZL_World::GAME_HEIGHT);
    if (!control) {
        setVisible(false);
        return true;
    }
    setVisible(true);
    pointAt(*control, p->boxAbove);
    return true;
}

// The fingertip on the control's middle, the hand hanging down from it; the
// box centred on the same x, under the hand or just above the control.
void ZL_TutorialOverlay::pointAt(const qp::Rect& control, bool boxAbove) {
    const double x = control.x + control.width / 2, y = control.y + control.height / 2;
    m_hand->setPosition(x - m_hand->width() * FINGERTIP_X, y);
    const double s = ZL_World::S(), boxWidth = BOX_WIDTH * s, boxHeight = BOX_HEIGHT * s;
    const double boxY = boxAbove ? control.y - boxHeight : y + m_hand->height();
    m_box->setPosition(std::clamp(x - boxWidth / 2, 0.0, std::max(0.0, ZL_World::GAME_WIDTH - boxWidth)),
                       std::clamp(boxY, 0.0, std::max(0.0, ZL_World::GAME_HEIGHT - boxHeight)));
}

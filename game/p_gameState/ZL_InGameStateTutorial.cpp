// The tutorial overlay: the pointing hand, the text box under it and the
// help card, and the placements of the steps the play screen itself starts.
#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_ground/ZL_GroundSlot.h"
#include "p_menuBar/ZL_TutorialPicBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_static/ZL_TutorialTargets.h"
#include "qp/anim/Juggler.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/MovieClip.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/TextField.h"

namespace {

constexpr double BOX_WIDTH = 120, BOX_HEIGHT = 28;
constexpr int HAND_FPS = 6;

}  // namespace

void ZL_InGameState::createTutorialBox() {
    m_tutorialBox = std::make_shared<qp::Sprite>();
    m_tutorialBox->setName("tutorialBox");
    m_tutorialBox->setTouchable(false);
    m_tutorialBox->setScale(ZL_World::S());
    auto box = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg05_Box"), qp::Rect{2, 2, 2, 2});
    box->setSize(BOX_WIDTH, BOX_HEIGHT);
    m_tutorialBox->addChild(box);
    m_tutorialLabel = std::make_shared<qp::TextField>(ZL_Static::tutorials[0], ZL_Static::bitmapFontWhiteCenterFormat);
    m_tutorialLabel->setName("tutorialLabel");
    m_tutorialLabel->setWrapWidth(BOX_WIDTH);
    m_tutorialLabel->setY(1);
    m_tutorialBox->addChild(m_tutorialLabel);
    ZL_Static::layerWarning->addChild(m_tutorialBox);

    m_handTap = std::make_shared<qp::MovieClip>(ZL_World::textures("Icon_click"), HAND_FPS);
    m_handTap->setName("handTap");
    m_handTap->setTouchable(false);
    m_handTap->setScale(ZL_World::S());
    m_handTap->setLoop(true);
    ZL_Static::layerWarning->addChild(m_handTap);
    qp::defaultJuggler().add(m_handTap, this);
    m_handTap->play();

    m_tutorialPicBar = ZL_MenuBar::create<ZL_TutorialPicBar>(ZL_Static::layerWarning, this);
    m_tutorialPicBar->hide();
    ZL_Static::tutorialPicBar = m_tutorialPicBar;
}

void ZL_InGameState::makeTutorialVisible(bool visible) {
    if (!m_tutorialBox || !m_handTap) return;
    m_tutorialBox->setVisible(visible);
    m_handTap->setVisible(visible);
}

namespace {

// The hand's fingertip at (x, y); the box centred under the hand.
void pointAt(qp::MovieClip& hand, qp::Sprite& box, qp::TextField& label, const std::string& text, double x,
             double y) {
    label.setText(text);
    hand.setPosition(x - hand.width() * 0.3, y);
    box.setPosition(x - BOX_WIDTH * ZL_World::S() / 2, y + hand.height());
}

}  // namespace

void ZL_InGameState::putTutorial0() {
    if (!m_tutorialBox || !m_handTap) return;
    if (ZL_Status::showTutorialImages && !ZL_Static::isHelpShown(ZL_Static::HELP_TAP))
        ZL_Static::markHelpShown(ZL_Static::HELP_TAP);
    makeTutorialVisible(true);
    // The ground just below the grid's two rows.
    const double x = ZL_World::GAME_WIDTH / 2;
    const double gridTop = m_groundSlot ? m_groundSlot->y() : 80 * ZL_World::S();
    pointAt(*m_handTap, *m_tutorialBox, *m_tutorialLabel, ZL_Static::tutorials[0], x, gridTop + 150 * ZL_World::S());
}

void ZL_InGameState::putTutorial1() {
    if (!m_tutorialBox || !m_handTap) return;
    makeTutorialVisible(true);
    // The middle of the grid's lower row.
    const double x = m_layerBuilding->x() + 2.5 * 64 * ZL_World::S();
    const double y = m_layerBuilding->y() + 64 * ZL_World::S() + 32 * ZL_World::S();
    pointAt(*m_handTap, *m_tutorialBox, *m_tutorialLabel, ZL_Static::tutorials[1], x, y);
}

void ZL_InGameState::pointAtTarget(const std::string& target, const std::string& text) {
    if (!m_tutorialBox || !m_handTap) return;
    m_tutorialLabel->setText(text);
    const std::optional<qp::Rect> r = ZL_TutorialTargets::find(target, ZL_World::GAME_WIDTH, ZL_World::GAME_HEIGHT);
    // No hand pointing at nothing: the text waits for the control.
    if (!r) {
        makeTutorialVisible(false);
        return;
    }
    makeTutorialVisible(true);
    pointAt(*m_handTap, *m_tutorialBox, *m_tutorialLabel, text, r->x + r->width / 2, r->y + r->height / 2);
}

void ZL_InGameState::putTutorial1b() { pointAtTarget(ZL_TutorialTargets::WORKER_LIST_FIRST_BUY, ZL_Static::tutorials[1]); }

void ZL_InGameState::putTutorial2() {
    pointAtTarget(ZL_TutorialTargets::WORKER_LIST_FIRST_BUILD, ZL_Static::tutorials[1]);
}

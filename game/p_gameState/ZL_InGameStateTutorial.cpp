// The play state's side of the tutorial overlay: its entry points, and the
// two places on the play screen itself that the first steps point at.
#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_ground/ZL_GroundSlot.h"
#include "p_menuBar/ZL_UpgradesMenuBar.h"
#include "p_static/ZL_Static.h"
#include "p_static/ZL_TutorialTargets.h"

void ZL_InGameState::createTutorialBox() {
    m_tutorialOverlay.create(ZL_Static::layerWarning, this);
    const double s = ZL_World::S();
    // The ground just below the grid's two rows: a strip whose middle lies
    // 150 units below the grid's top.
    ZL_TutorialTargets::put(ZL_TutorialTargets::GROUND_BELOW_GRID, [this, s]() -> std::optional<qp::Rect> {
        const double gridTop = m_groundSlot ? m_groundSlot->y() : 80 * s;
        return qp::Rect{0, gridTop + 150 * s - 16, ZL_World::GAME_WIDTH, 32};
    });
    ZL_TutorialTargets::put(ZL_TutorialTargets::GRID_LOWER_ROW, [this, s]() -> std::optional<qp::Rect> {
        if (!m_layerBuilding) return std::nullopt;
        return qp::Rect{m_layerBuilding->x(), m_layerBuilding->y() + 64 * s, 5 * 64 * s, 64 * s};
    });
}

void ZL_InGameState::destroyTutorialBox() {
    m_tutorialOverlay.destroy();
    ZL_TutorialTargets::remove(ZL_TutorialTargets::GROUND_BELOW_GRID);
    ZL_TutorialTargets::remove(ZL_TutorialTargets::GRID_LOWER_ROW);
}

void ZL_InGameState::makeTutorialVisible(bool visible) { m_tutorialOverlay.setVisible(visible); }

void ZL_InGameState::putTutorial0() { m_tutorialOverlay.put("putTutorial0"); }
// The worker list cannot be closed at step 1, so while it is up (the back key
// runs the journal's hide under it) the hint stays on the list's buy button
// rather than on the grid the list covers.
void ZL_InGameState::putTutorial1() {
    const bool listUp = m_upgradesMenuBar && m_upgradesMenuBar->sprite()->visible();
    m_tutorialOverlay.put(listUp ? "putTutorial1b" : "putTutorial1");
}
void ZL_InGameState::putTutorial1b() { m_tutorialOverlay.put("putTutorial1b"); }
void ZL_InGameState::putTutorial2() { m_tutorialOverlay.put("putTutorial2"); }
void ZL_InGameState::putTutorial3() { m_tutorialOverlay.put("putTutorial3"); }
void ZL_InGameState::putTutorial9() { m_tutorialOverlay.put("putTutorial9"); }

// The HUD bar's buttons of the play screen.
#include "p_gameState/ZL_InGameState.h"
#include "p_menuBar/ZL_BoostMenuBar.h"
#include "p_menuBar/ZL_CollectibleMenuBar.h"
#include "p_menuBar/ZL_OtherMenuBar.h"
#include "p_menuBar/ZL_PremiumMenuBar.h"
#include "p_menuBar/ZL_ShopMenuBar.h"
#include "p_menuBar/ZL_UpgradesMenuBar.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_menuBar/ZL_ZoomOutBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/core/Numbers.h"
#include "qp/input/TouchEvent.h"

namespace {

// Every handler acts when a touch on its control ends, wherever it ends.
bool endedOn(qp::TouchEvent& e) {
    // The touch is looked up against the control the listener sits on, not the child that was hit.
    // If that control is not a display object the cast gives null, the result is false and the
    // handler does nothing.
    auto* target = dynamic_cast<const qp::DisplayObject*>(e.currentTarget());
    return target && e.getTouch(target, qp::TouchPhase::Ended) != nullptr;
}

// Steps 0 and 1 hold back the shop, artifact and premium buttons; the upgrade button has its own
// check, on steps 1 and 2.
bool tutorialAtStart() { return ZL_Status::tutorialCounter == 0 || ZL_Status::tutorialCounter == 1; }

}  // namespace

// A button's screen opens and the press is reported only when it opened; a
// button without its screen yet clicks and opens nothing.
void ZL_InGameState::clickGate(const std::function<void()>& open, bool tutorialBlocked, const char* analytics,
                               bool clickFirst) {
    // A blocked press still clicks once, but it returns before open can run and is not reported.
    if (tutorialBlocked) {
        ZL_Sound::playClickSfx();
        if (ZL_Static::warningTextMenuBar)
            ZL_Static::warningTextMenuBar->showWarning("Follow the tutorial first", "", "", "OK", "CANCEL", false);
        return;
    }
    // The two clickFirst tests are opposites, so exactly one click sounds, either before the
    // screen's own opening work or after it.
    if (clickFirst) ZL_Sound::playClickSfx();
    // The comma expression runs open and yields true, so opened means that a callback was
    // supplied, not that the panel confirmed it is showing.
    const bool opened = open ? (open(), true) : false;
    if (!clickFirst) ZL_Sound::playClickSfx();
    if (opened) ZL_AnalyticManager::getInstance().trackEvent("Button", analytics);
}

void ZL_InGameState::showUpgradeMenu(qp::TouchEvent& e) {
    if (!endedOn(e)) return;
    // At steps 1 and 2 the press is dropped without click, warning or report; at step 0 it still
    // opens the list.
    if (ZL_Status::tutorialCounter == 1 || ZL_Status::tutorialCounter == 2) return;
    std::function<void()> open;
    // With no panel, open stays empty and clickGate only clicks. The lambda needs no null test of
    // its own because clickGate runs it before returning.
    if (m_upgradesMenuBar) open = [this] { m_upgradesMenuBar->showUpgrade(false); };
    clickGate(open, false, "Upgrade Button Pressed", false);
}

void ZL_InGameState::showOtherMenu(qp::TouchEvent& e) {
    if (!endedOn(e)) return;
    std::function<void()> open;
    if (m_panels.other) open = [this] { m_panels.other->show(); };
    clickGate(open, false, "Journal Button Pressed", false);
}

void ZL_InGameState::showBoostMenu(qp::TouchEvent& e) {
    if (!endedOn(e)) return;
    std::function<void()> open;
    if (m_panels.boost) open = [this] { m_panels.boost->show(); };
    clickGate(open, false, "Boost Button Pressed", false);
}

void ZL_InGameState::showZoomMenu(qp::TouchEvent& e) {
    if (!endedOn(e)) return;
    std::function<void()> open;
    if (m_panels.zoomOut) open = [this] { m_panels.zoomOut->show(); };
    clickGate(open, false, "Zoom Button Pressed", false);
}

void ZL_InGameState::showShopMenu(qp::TouchEvent& e) {
    if (!endedOn(e)) return;
    std::function<void()> open;
    if (ZL_Static::shopMenuBar) open = [] { ZL_Static::shopMenuBar->show(); };
    clickGate(open, tutorialAtStart(), "Shop Button Pressed", true);
}

void ZL_InGameState::showCollectibleMenu(qp::TouchEvent& e) {
    if (!endedOn(e)) return;
    std::function<void()> open;
    if (m_panels.collectible) open = [this] { m_panels.collectible->show(); };
    clickGate(open, tutorialAtStart(), "Artifact Button Pressed", true);
}

void ZL_InGameState::showPremiumMenu(qp::TouchEvent& e) {
    if (!endedOn(e)) return;
    std::function<void()> open;
    if (ZL_Static::premiumMenuBar) open = [] { ZL_Static::premiumMenuBar->show(); };
    clickGate(open, tutorialAtStart(), "Premium Button Pressed", true);
}

void ZL_InGameState::showPortalMenu(qp::TouchEvent& e) {
    if (!endedOn(e)) return;
    // Nothing restarts here: the dialog is handed the text newGamePlus, which doSomething maps to
    // newGame(true). The gain shown is the stored count plus one, so 4 stored reads as +5.
    if (ZL_Static::warningTextMenuBar)
        ZL_Static::warningTextMenuBar->showWarning("Start from the beginning? You'll gain +" +
                                                       qp::numberToString(ZL_Status::storedDerevevi + 1) +
                                                       " Derevevi and you can keep all the artifacts and diamonds "
                                                       "you have",
                                                   "newGamePlus", "", "NEW GAME+", "CANCEL");
    // This button bypasses clickGate, so no tutorial step blocks it, and the click and the report
    // happen even when there is no dialog to show.
    ZL_Sound::playClickSfx();
    ZL_AnalyticManager::getInstance().trackEvent("Button", "Portal Button Pressed");
}

#include "p_gameState/ZL_InGameState.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_entity/ZL_MoleRat.h"
#include "p_gameState/ZL_ActiveSkillRow.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_ground/ZL_Filler.h"
#include "p_ground/ZL_GroundSlot.h"
#include "p_ground/ZL_Grounds.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_menuBar/ZL_BonusMenuBar.h"
#include "p_menuBar/ZL_BonusTextMenuBar.h"
#include "p_menuBar/ZL_InGameMenuBar.h"
#include "p_menuBar/ZL_NewItemFoundBar.h"
#include "p_menuBar/ZL_OptionMenuBar.h"
#include "p_menuBar/ZL_ShowBuildMenuBar.h"
#include "p_menuBar/ZL_ToolTip.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AndroidIAB.h"
#include "p_util/ZL_RewardAds.h"
#include "qp/anim/Juggler.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Clock.h"
#include "qp/core/Numbers.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/input/TouchEvent.h"
#include "qp/ui/Button.h"

namespace {

constexpr double AD_DIAMONDS = 15;

}  // namespace

ZL_InGameState::ZL_InGameState(std::shared_ptr<qp::DisplayObjectContainer> parent)
    : ZL_GameState(std::move(parent)),
      m_breakCycle(*this),
      m_risingLabels(*this),
      m_comboHighlight(*this),
      m_screenShake(*this),
      m_densityBar(this) {
    ZL_Sound::sfxTransform->volume = 0;
}

ZL_InGameState::~ZL_InGameState() = default;

ZL_InGameState* ZL_InGameState::current() {
    return dynamic_cast<ZL_InGameState*>(ZL_GameManager::getInstance().currentGameState());
}

void ZL_InGameState::init() {
    ZL_Sound::saveSfxVolume();
    // The rules reach the screen through these hooks: the active-skill row
    // test and the automatic-tap request; the registry makes the tooltip
    // with the saving label.
    ZL_Hooks::setClickTheGround = [](bool on) {
        if (ZL_InGameState* state = ZL_InGameState::current()) state->clickTheGround = on;
    };
    ZL_Hooks::makeToolTip = [] { return std::make_shared<ZL_ToolTip>(); };
    ZL_Hooks::isIconInRow = [](const ZL_ActiveSkill& skill) {
        ZL_InGameState* state = ZL_InGameState::current();
        return state && state->m_activeSkillRow && state->m_activeSkillRow->isIconInRow(skill);
    };
    ZL_GameState::init();
}

// ---------------------------------------------------------------- set-up

void ZL_InGameState::initSprite() {
    m_layerBackground = std::make_shared<qp::Sprite>();
    m_layerObject = std::make_shared<qp::Sprite>();
    m_layerSlot = std::make_shared<qp::Sprite>();
    m_layerMoleRat = std::make_shared<qp::Sprite>();
    m_layerForeground = std::make_shared<qp::Sprite>();
    m_layerMenu = std::make_shared<qp::Sprite>();
    m_layerBackground->setName("layerBackground");
    m_layerObject->setName("layerObject");
    m_layerSlot->setName("layerSlot");
    m_layerMoleRat->setName("layerMoleRat");
    m_layerForeground->setName("layerForeground");
    m_layerMenu->setName("layerMenu");
    for (const auto& layer :
         {m_layerBackground, m_layerObject, m_layerSlot, m_layerMoleRat, m_layerForeground, m_layerMenu})
        m_sprite->addChild(layer);

    m_slotGroup = std::make_shared<qp::Sprite>();
    m_groundSlotHolder = std::make_shared<qp::Sprite>();
    m_layerBuilding = std::make_shared<qp::Sprite>();
    m_slotGroup->setName("slotGroup");
    m_layerBuilding->setName("layerBuilding");
    m_slotGroup->addChild(m_groundSlotHolder);
    m_slotGroup->addChild(m_layerBuilding);
    m_layerSlot->addChild(m_slotGroup);

    m_background = std::make_shared<qp::Quad>(ZL_World::GAME_WIDTH, ZL_World::GAME_HEIGHT, 0x4A2F4B);
    m_background->setName("background");
    m_layerBackground->addChild(m_background);

    m_densityBar.build();

    m_comboHighlight.build();

    ZL_Static::initLabelSaving();
    m_layerMoleRat->setTouchable(false);
}

void ZL_InGameState::initListeners() {
    ZL_GameState::initListeners();
    auto listen = [this](const std::shared_ptr<qp::EventDispatcher>& target, const char* type,
                         std::function<void(qp::Event&)> fn) {
        if (!target) return;
        m_listeners.emplace_back(target, target->addEventListener(type, std::move(fn)));
    };
    auto ground = [this](qp::Event& e) { doClickDamage(static_cast<qp::TouchEvent&>(e)); };
    listen(m_layerObject, qp::Event::TOUCH, ground);
    listen(m_background, qp::Event::TOUCH, ground);

    if (m_inGameMenuBar) {
        auto touch = [&listen, this](const std::shared_ptr<qp::DisplayObject>& button,
                                     void (ZL_InGameState::*handler)(qp::TouchEvent&)) {
            listen(button, qp::Event::TOUCH,
                   [this, handler](qp::Event& e) { (this->*handler)(static_cast<qp::TouchEvent&>(e)); });
        };
        touch(m_inGameMenuBar->buttonUpgrade(), &ZL_InGameState::showUpgradeMenu);
        touch(m_inGameMenuBar->buttonMenu(), &ZL_InGameState::showOtherMenu);
        touch(m_inGameMenuBar->buttonBoost(), &ZL_InGameState::showBoostMenu);
        touch(m_inGameMenuBar->buttonZoom(), &ZL_InGameState::showZoomMenu);
        touch(m_inGameMenuBar->buttonPortal(), &ZL_InGameState::showPortalMenu);
        touch(m_inGameMenuBar->buttonShop(), &ZL_InGameState::showShopMenu);
        touch(m_inGameMenuBar->buttonPremium(), &ZL_InGameState::showPremiumMenu);
        touch(m_inGameMenuBar->buttonCard(), &ZL_InGameState::showCollectibleMenu);
    }
    if (m_newItemFoundBar) {
        // Each acts when a touch on it ends.
        auto onEnded = [](const qp::Event& e) {
            const auto& t = static_cast<const qp::TouchEvent&>(e);
            auto* target = dynamic_cast<const qp::DisplayObject*>(t.currentTarget());
            return target && t.getTouch(target, qp::TouchPhase::Ended) != nullptr;
        };
        listen(m_newItemFoundBar->bg(), qp::Event::TOUCH, [this, onEnded](qp::Event& e) {
            if (onEnded(e)) m_newItemFoundBar->showFoundItem();
        });
        listen(m_newItemFoundBar->buttonTakeAll(), qp::Event::TOUCH, [this, onEnded](qp::Event& e) {
            if (onEnded(e)) m_newItemFoundBar->getAllFoundItems();
        });
    }

    ZL_RewardAds& ads = ZL_RewardAds::getInstance();
    auto events = ads.events().shared_from_this();
    listen(events, "successAdFailed", [this](qp::Event&) { rewardAdFailed(); });
    listen(events, "successAdUnavailable", [this](qp::Event&) { rewardAdUnavailable(); });
    listen(events, "successAdGranted", [this](qp::Event&) { rewardAdSuccess(); });
}

void ZL_InGameState::destroyListeners() {
    detachSlotHandlers();
    for (auto& [target, id] : m_listeners)
        if (auto t = target.lock()) t->removeEventListener(id);
    m_listeners.clear();
    ZL_GameState::destroyListeners();
}

void ZL_InGameState::initEverythingElse() {
    m_sky.build(m_layerBackground);
    clearSelection();
    m_filler = std::make_shared<ZL_Filler>();
    m_layerForeground->addChild(m_filler);
    createTutorialBox();
    // The slots exist before the ground and the load, which fill them.
    ZL_InGameStateSlots::initSlotVariables();
    initGrounds();

    // Saving is allowed only once the stored game is loaded, so nothing
    // during the set-up can write the fresh run over it. (A damaged main
    // store is still restored from the backup inside the load.)
    loadGame();
    ZL_Status::ableToSave = true;

    showFirstTutorialStep();
    // Effects were silent since construction, so the set-up makes no sound.
    restoreSoundLevels();
    // A saved penalty of the bonus mole rat runs again from its saved time.
    if (ZL_Static::bonusMenuBar) ZL_Static::bonusMenuBar->checkInitialBonus();
    startLayerAtFullDensity();
    m_setUpDone = true;
}

void ZL_InGameState::clearSelection() {
    selectedSlotIndex = -1;
    selectedUpgrade.reset();
}

void ZL_InGameState::showFirstTutorialStep() {
    makeTutorialVisible(false);
    if (ZL_Status::tutorialCounter == 0) putTutorial0();
}

void ZL_InGameState::restoreSoundLevels() {
    ZL_Sound::loadSfxVolume();
    // The sliders move from 0 to the saved levels, and each one that moves
    // applies its level: the effects and the music play as the player set.
    if (m_panels.option) m_panels.option->refresh();
}

void ZL_InGameState::startLayerAtFullDensity() {
    // The layer the load left starts again from full, without counting one.
    ZL_Status::calculateNewHp(false);
    updateBar();
}

void ZL_InGameState::initGrounds() {
    ZL_Status::depthCounter = ZL_Status::hpCounter;
    ZL_Status::groundCounter = qp::toInt32(ZL_Status::hpCounter);
    m_grounds = std::make_shared<ZL_Grounds>();
    m_layerObject->addChild(m_grounds);
    m_groundSlot = m_grounds->groundSlot();
    m_groundSlotHolder->addChild(m_groundSlot);
    attachSlotHandlers();
    m_layerBuilding->setPosition(m_groundSlot->posX + m_groundSlot->x(), m_groundSlot->y());
    m_layerBuilding->addChild(m_densityBar.sprite());
    m_layerBuilding->addChild(m_comboHighlight.sprite());
    placeSlotDisplays();
    ++m_groundRebuilds;
}

void ZL_InGameState::placeSlotDisplays() {
    // Building containers (a worker's, or a sack's left from a restored
    // save) stand on their cells, above the bar and the highlight.
    for (const auto& slot : ZL_InGameStateSlots::buildingSlots) {
        if (!slot || !slot->sprite) continue;
        const int32_t i = slot->buildingIndex;
        slot->sprite->setScale(ZL_World::S());
        slot->sprite->setPosition((i % 5) * 64 * ZL_World::S(), (i / 5) * 64 * ZL_World::S());
        m_layerBuilding->addChild(slot->sprite);
    }
}

void ZL_InGameState::destroyGrounds() {
    detachSlotHandlers();
    if (m_grounds) {
        m_grounds->removeFromParent();
        m_grounds->destroy();
    }
    m_grounds.reset();
    m_groundSlot.reset();
    m_prevImageSlotHovered.reset();
}

void ZL_InGameState::attachSlotHandlers() {
    detachSlotHandlers();
    if (!m_groundSlot) return;
    for (const auto& tile : m_groundSlot->getSlots()) {
        if (!tile) continue;
        m_slotListeners.emplace_back(tile, tile->addEventListener(qp::Event::TOUCH, [this](qp::Event& e) {
            onSlotTouched(static_cast<qp::TouchEvent&>(e));
        }));
    }
}

void ZL_InGameState::takeNextGroundSlot() {
    detachSlotHandlers();
    m_grounds->createNewGroundSlot();
    m_groundSlot = m_grounds->groundSlot();
    m_prevImageSlotHovered.reset();
    attachSlotHandlers();
}

void ZL_InGameState::detachSlotHandlers() {
    for (auto& [target, id] : m_slotListeners)
        if (auto t = target.lock()) t->removeEventListener(id);
    m_slotListeners.clear();
}

// ---------------------------------------------------------------- frame

void ZL_InGameState::update(int elapsedTime) {
    if (!ready || !m_setUpDone) return;
    // The time a frame plays is never credited again as time away.
    m_creditedUpTo = qp::clock().wallMillis();
    ZL_GameState::update(elapsedTime);
    // A multi-layer run asked for its rebuild during a touch; it is done
    // here, before anything reads the ground this frame.
    m_breakCycle.runDeferredGroundRebuild();
    countDigSoundGap(elapsedTime);
    // The mole rat that left the screen starts its next crossing at once.
    if (m_moleRat) {
        if (m_moleRat->arrived()) m_moleRat->reset();
        m_moleRat->update(elapsedTime);
    }
    loadOwnedItems();
    copyStorePrices();
    // A due save is written before this frame changes anything; the
    // autosave only makes one due, so its saving label is on screen for a
    // frame before the write.
    writeDueSave();
    countAutosave(elapsedTime);
    m_sky.update(elapsedTime);
    if (m_grounds) m_grounds->update(elapsedTime);
    serveAutomaticTap();
    m_screenShake.update(elapsedTime);

    // A hit that took the layer below 0 breaks it like one that took it to
    // exactly 0, and what went past is lost.
    if (ZL_Status::hp < 0) ZL_Status::hp = 0;
    // The descent advances on the frame of its break, and the rise on the
    // frame its descent ends.
    m_breakCycle.breakCheck();
    m_breakCycle.moveGroundDown(elapsedTime);
    riseGround(elapsedTime);
    // A return that came during the break is credited once the rise has ended.
    runHeldCredit();
    if (m_newItemFoundBar) m_newItemFoundBar->checkAnyNewItem();
    // After the break check, so the explosion in progress ends one frame
    // after its last explosion finished.
    m_breakCycle.updateExplosions(elapsedTime);
    updateSlots(elapsedTime);
    // After the break steps, so damage over time pauses from the frame a
    // break starts the descent and resumes on the frame the rise ends.
    reduceHP(elapsedTime);
    ZL_Status::update(elapsedTime);
    updateRewardAds(elapsedTime);
}

void ZL_InGameState::countDigSoundGap(int elapsedTime) {
    if (m_delayClickSoundCounter < m_delayClickSound) m_delayClickSoundCounter += elapsedTime;
}

void ZL_InGameState::loadOwnedItems() {
    ZL_AndroidIAB& iab = ZL_AndroidIAB::getInstance();
    if (m_androidIABInventoryLoaded || !iab.serviceReady) return;
    m_androidIABInventoryLoaded = true;
    iab.loadInventory();
}

void ZL_InGameState::copyStorePrices() {
    // Once per play state: the premium screen copies later prices itself.
    ZL_AndroidIAB& iab = ZL_AndroidIAB::getInstance();
    if (m_priceLoaded || !iab.purchaseObjects) return;
    m_priceLoaded = true;
    for (const auto& product : *iab.purchaseObjects) ZL_Static::premiumPriceList[product.id] = product.price;
}

void ZL_InGameState::writeDueSave() {
    if (!ZL_Status::nextFrameSave) return;
    ZL_Status::saveGameAndBackup();
}

void ZL_InGameState::countAutosave(int elapsedTime) {
    m_saveCounter += elapsedTime;
    if (m_saveCounter < m_saveDelay) return;
    m_saveCounter = 0;
    ZL_Status::saveGamePre();
}

void ZL_InGameState::serveAutomaticTap() {
    if (!clickTheGround) return;
    clickTheGround = false;
    doRandomClick();
}

void ZL_InGameState::riseGround(int elapsedTime) {
    if (!m_breakCycle.groundIsGoingUp()) return;
    m_breakCycle.moveGroundUp(elapsedTime);
    // The slot-tap hint, once per game, from the first rise after the
    // first break.
    if (ZL_Status::tutorialCounter == 1 && !m_tutorial1Shown) {
        putTutorial1();
        m_tutorial1Shown = true;
    }
}

void ZL_InGameState::updateSlots(int elapsedTime) {
    auto& slots = ZL_InGameStateSlots::buildingSlots;
    for (size_t k = slots.size(); k-- > 0;) {
        const std::shared_ptr<ZL_SlotVariable> slot = slots.shared(k);
        if (!slot) continue;
        if (slot->upgrade) {
            slot->update(elapsedTime);
            if (slot->deactivate && slot->upgrade) {
                // The worker's shift ended: a sack stays behind.
                slot->createBagOfCoin();
                destroyBuildingIndex(slot->buildingIndex);
                recalcUpgrades();
                // The panel up on this slot turns to its empty form.
                if (m_showBuildMenuBar && !m_showBuildMenuBar->hiding() && m_showBuildMenuBar->m_prevSlotVar &&
                    m_showBuildMenuBar->m_prevSlotVar->buildingIndex == slot->buildingIndex) {
                    m_showBuildMenuBar->createClip(nullptr, nullptr);
                    m_showBuildMenuBar->setMenu(true);
                }
            }
        }
        if (slot->layerTimer) slot->layerTimer->setVisible(slot->buildingIndex == selectedSlotIndex && slot->upgrade);
    }
}

void ZL_InGameState::updateRewardAds(int elapsedTime) {
    ZL_RewardAds& ads = ZL_RewardAds::getInstance();
    if (!m_ableToLoadAd) {
        m_loadAdCounter += elapsedTime;
        if (m_loadAdCounter >= AD_RELOAD_DELAY) m_ableToLoadAd = true;
        return;
    }
    m_ableToLoadAd = false;
    m_loadAdCounter = 0;
    if (!ads.isHelperAdAvailable) {
        ads.loadHelperVideo("Need more diamonds?", "Watch a short message and", "GET 10 FREE DIAMONDS",
                            "Tap to get moving");
        ZL_Static::adType = 2;
    }
    if (!ads.isSuccessAdAvailable) ads.loadRewardVideo("You've destroyed 20 layers!", "GET 15 Diamonds");
}

void ZL_InGameState::rewardAdSuccess() {
    ZL_Status::diamondIncrease(AD_DIAMONDS);
    if (ZL_Static::bonusTextMenuBar)
        ZL_Static::bonusTextMenuBar->showWarning("15 Diamonds have been added", "", "", "NICE", "CANCEL", false);
}

void ZL_InGameState::resize() {
    ZL_GameState::resize();
    const double s = ZL_World::S();
    if (m_activeSkillLayer) {
        m_activeSkillLayer->setScale(s);
        m_activeSkillLayer->setY(-20 * s);
    }
    m_densityBar.layout();
    m_comboHighlight.resize();
    if (m_background) {
        m_background->setWidth(ZL_World::GAME_WIDTH);
        m_background->setHeight(ZL_World::GAME_HEIGHT);
    }
}

void ZL_InGameState::destroy() {
    m_breakCycle.destroy();
    qp::defaultJuggler().removeByOwner(this);
    if (m_filler) m_filler->destroy();
    destroyGrounds();
    // The overlay lives on the shared warning layer, not in the state's tree.
    destroyTutorialBox();
    ZL_Hooks::clearPlayScreen();
    m_activeSkillRow.reset();
    m_moleRat.reset();
    ZL_GameState::destroy();
}

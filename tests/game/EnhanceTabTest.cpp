// The artifact screen's Enhance tab: choosing the target and the materials
// through the tab's picker, the three refusals of ENHANCE, the fly-in of the
// material cards and its sounds, the exp pour frame by frame, the end (the
// materials out of the stash, the lock released by the closing clip), hiding
// during an enhance, artifacts that left the stash while the screen was
// closed, the worth kept by a save, and how the tab looks.
#include <algorithm>
#include <cfloat>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ArtifactSceneFixture.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_CardSlot.h"
#include "p_menuBar/ZL_CardTile.h"
#include "p_menuBar/ZL_EnchanceCollectibleMenuBar.h"
#include "p_menuBar/ZL_FoundItemMenuBar.h"
#include "p_menuBar/ZL_InventoryCollectibleMenuBar.h"
#include "p_menuBar/ZL_ShowCollectibleDescMenuBar.h"
#include "p_menuBar/ZL_ShowCollectibleDescPopUpBar.h"
#include "p_particle/ZL_ObjectPooler.h"
#include "p_singleton/ZL_SaveSections.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/display/MovieClip.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/TextField.h"
#include "qp/storage/StoreText.h"
#include "qp/ui/Button.h"
#include "qp/ui/ScrollContainer.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using namespace workerscreens;
using namespace artifactscene;
using Tab = ZL_EnchanceCollectibleMenuBar;
using Card = std::shared_ptr<ZL_Collectible>;

// One artifact of each grade and a second grade-F one. "cf1" is the
// tutorial's gift: maximum level 5, worth 20, its levels end at 50, 60, 90
// and 140 exp. Each level gives 3 more damage a tap.
std::string collectiblesTable() {
    std::vector<std::string> cards;
    const struct {
        const char* id;
        const char* grade;
        const char* picture;
    } rows[] = {{"cf1", "F", "cardPickaxe01"}, {"cf2", "F", "cardAnvil01"}, {"ce1", "E", "cardLamp01"},
                {"cd1", "D", "cardGlove01"},   {"cc1", "C", "cardPickaxe01"}, {"cb1", "B", "cardGlove01"},
                {"ca1", "A", "cardAnvil01"},   {"cs1", "S", "cardLamp01"}};
    for (const auto& r : rows)
        cards.push_back(std::string("<id>") + r.id + "</id><name>" + r.grade + " card " + r.id + "</name><type>" +
                        r.grade + "</type><textureName>" + r.picture +
                        "</textureName><idCombine/><initialExp>20</initialExp><nextExp>50</nextExp>"
                        "<nextExpMult>0.2</nextExpMult><dpcIncrease>3</dpcIncrease><dpcIncreasePerLevel>3"
                        "</dpcIncreasePerLevel>");
    return tablefixture::doc("collectibles", "collectible", cards);
}

class EnhanceTab : public Scene {
protected:
    EnhanceTab() : Scene(collectiblesTable()) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Scene::SetUp());
        ZL_Status::tutorialCounter = 100;
        ZL_Status::enhanceTime = 0;
        ZL_Static::combiningCards = false;
        for (const char* name : {"enchanceMove", "enchanceMove2", "enchanceComplete"}) sound->defineSound(name, 40);
        analytics = std::make_shared<AnalyticsCloud>();
        qp::services::CloudBackendService::install(analytics);
        makePopUp();
        tab = ZL_MenuBar::create<Tab>(ZL_Static::layerMenuBar, play);
        tab->hide();
        picker = tab->inventoryMenuBar();
    }
    void TearDown() override {
        tab->destroy();
        picker->foundItemMenuBar()->destroy();
        picker->panel()->destroy();
        popUp->destroy();
        tab.reset();
        picker.reset();
        ZL_Static::combiningCards = false;
        ZL_Status::enhanceTime = 0;
        Scene::TearDown();
    }

    // The tab's worth and exp figures are read off artifacts as the registry
    // makes them: a level-1 one is not passed through changeLevel.
    static Card add(const std::string& id, double level = 1) { return Scene::add(id, level, LevelOne::AsMade); }
    static Card material(double worth) {
        Card c = add("cf2");
        c->collectedExp = worth;
        return c;
    }

    void open() {
        tab->refresh();
        tab->show();
    }
    ZL_CustomSprite* pickerTile(const Card& c) const {
        for (ZL_CustomSprite* t : picker->gridChildren())
            if (ZL_CardTile::collectibleOf(*t) == c) return t;
        return nullptr;
    }
    void tapTile(const Card& c) {
        ZL_CustomSprite* t = pickerTile(c);
        ASSERT_NE(t, nullptr);
        tap(*t->childAt(0));
    }
    // The slot, the artifact's tile, USE.
    void chooseTarget(const Card& c) {
        tap(tab->slot().buttonCard());
        ASSERT_TRUE(picker->sprite()->visible());
        ASSERT_NO_FATAL_FAILURE(tapTile(c));
        tap(*picker->buttonUse());
    }
    // "Add Material", each artifact's tile, USE.
    void chooseMaterials(const std::vector<Card>& materials) {
        tap(*tab->buttonAddMaterial());
        ASSERT_TRUE(picker->sprite()->visible());
        for (const Card& c : materials) ASSERT_NO_FATAL_FAILURE(tapTile(c));
        tap(*picker->buttonUse());
    }
    std::vector<Card> strip() const {
        std::vector<Card> out;
        for (ZL_CustomSprite* card : tab->stripCards()) out.push_back(ZL_CardTile::collectibleOf(*card));
        return out;
    }
    int children(const std::string& name) const {
        int n = 0;
        for (int i = 0; i < tab->flyLayer()->numChildren(); ++i) n += tab->flyLayer()->childAt(i)->name() == name;
        return n;
    }
    bool inStash(const Card& c) const {
        const auto& s = ZL_Status::collectibles;
        return std::find(s.begin(), s.end(), c) != s.end();
    }

    // One frame: the animation clock, then the tab's update, and each sound
    // started stamped with the frame's end time.
    void frame(int ms) {
        advance(ms / 1000.0);
        tab->update(ms);
        m_clockMs += ms;
        const auto& log = sound->log();
        for (size_t i = m_soundsSeen; i < log.size(); ++i) m_sounds.emplace_back(log[i].name, m_clockMs);
        m_soundsSeen = log.size();
    }
    std::vector<int> soundTimes(const std::string& name) const {
        std::vector<int> out;
        for (const auto& [n, t] : m_sounds)
            if (n == name) out.push_back(t);
        return out;
    }
    void startClock() {
        m_clockMs = 0;
        m_sounds.clear();
        m_soundsSeen = sound->log().size();
    }

    std::shared_ptr<Tab> tab;
    std::shared_ptr<ZL_InventoryCollectibleMenuBar> picker;
    std::shared_ptr<AnalyticsCloud> analytics;
    int m_clockMs = 0;
    size_t m_soundsSeen = 0;
    std::vector<std::pair<std::string, int>> m_sounds;
};

TEST_F(EnhanceTab, TheSlotsPickerSetsTheTargetAndAddMaterialMarksTheStrip) {
    const Card target = add("cb1", 3), a = add("ce1"), b = add("cf1"), c = add("cf2");
    open();
    EXPECT_EQ(analytics->screens, Log{Tab::SCREEN_NAME});
    EXPECT_FALSE(tab->expTrack()->parent()->visible()) << "no exp bar without a target";

    // From the slot, a tile tap only selects it; USE makes it the target.
    clearLogs();
    tap(tab->slot().buttonCard());
    EXPECT_TRUE(picker->sprite()->visible());
    EXPECT_FALSE(picker->enhance);
    EXPECT_TRUE(tab->firstSpriteTouched());
    EXPECT_TRUE(tab->slotSelected());
    EXPECT_EQ(picker->buttonUse()->label("labelName")->text(), "USE");
    tapTile(target);
    EXPECT_TRUE(picker->collectiblesForEnchanced.empty());
    tap(*picker->buttonUse());
    EXPECT_FALSE(picker->sprite()->visible());
    EXPECT_EQ(tab->slot().collectible(), target);
    EXPECT_EQ(tab->collectibleArray(), std::vector<Card>{target});
    EXPECT_FALSE(tab->slotSelected());
    // The bar's fill runs inside it, 4 units in, over exp / nextExp of the rest.
    ASSERT_TRUE(tab->expTrack()->parent()->visible());
    target->exp = target->nextExp / 4;
    tab->refresh();
    EXPECT_EQ(tab->expFill()->x(), 4);
    EXPECT_DOUBLE_EQ(tab->expFill()->width(), (tab->expTrack()->width() - 8) / 4);
    EXPECT_DOUBLE_EQ(tab->expTrack()->width(), ZL_CardSlot::cardWidth() * ZL_CardSlot::SCALE);

    // "Add Material": the target is not listed, the first showing has no
    // frame until a tap, and each tap marks (or unmarks) a material.
    tap(*tab->buttonAddMaterial());
    EXPECT_TRUE(picker->enhance);
    EXPECT_FALSE(tab->firstSpriteTouched());
    EXPECT_EQ(pickerTile(target), nullptr);
    EXPECT_FALSE(picker->selectionImage()->visible());
    tapTile(c);
    EXPECT_TRUE(picker->selectionImage()->visible());
    tapTile(a);
    tapTile(b);
    tapTile(b);
    EXPECT_EQ(picker->collectiblesForEnchanced, (std::vector<Card>{c, a}));
    tap(*picker->buttonUse());
    EXPECT_EQ(strip(), (std::vector<Card>{c, a})) << "in marking order";
    // The strip's cards overlap.
    const auto cards = tab->stripCards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_LT(cards[1]->x(), cards[0]->x() + cards[0]->width());

    // The slot's delete button empties it; the materials stay.
    clearLogs();
    tap(tab->slot().xButton());
    EXPECT_FALSE(tab->slot().filled());
    EXPECT_EQ(tab->collectibleArray(), std::vector<Card>{nullptr});
    EXPECT_FALSE(tab->expTrack()->parent()->visible());
    EXPECT_EQ(strip(), (std::vector<Card>{c, a}));
    EXPECT_EQ(soundText(), "click");

    // A marked material chosen as the target leaves the list and the strip.
    chooseTarget(c);
    EXPECT_EQ(tab->slot().collectible(), c);
    EXPECT_EQ(picker->collectiblesForEnchanced, std::vector<Card>{a});
    EXPECT_EQ(strip(), std::vector<Card>{a});
    EXPECT_TRUE(inStash(target)) << "the old target stays in the stash";

    // A tap on the filled slot queues its artifact on the pop-up; no picker.
    clearLogs();
    tap(tab->slot().buttonCard());
    EXPECT_FALSE(picker->sprite()->visible());
    ASSERT_EQ(popUp->pending().size(), 1u);
    EXPECT_EQ(popUp->pending().back(), c);
    EXPECT_EQ(soundText(), "click");

    tap(tab->slot().xButton());
    // The strip's delete button clears the materials and the picker's marks.
    tap(*tab->buttonAddMaterial());
    ASSERT_NE(pickerTile(a), nullptr);
    EXPECT_TRUE(pickerTile(a)->getChildByName(ZL_CardTile::SPRITE_SELECTED)->visible());
    tab->deleteMaterials();
    EXPECT_FALSE(pickerTile(a)->getChildByName(ZL_CardTile::SPRITE_SELECTED)->visible());
    tap(*picker->buttonCancel());
    chooseMaterials({a});
    tap(*tab->buttonDeleteMaterials());
    EXPECT_TRUE(picker->collectiblesForEnchanced.empty());
    EXPECT_TRUE(strip().empty());
}

TEST_F(EnhanceTab, CancelInThePickerClearsTheMaterialsHoweverItWasOpened) {
    const Card target = add("cb1", 3), a = add("ce1"), b = add("cf1");
    open();
    struct Case {
        const char* name;
        bool fromSlot;
    };
    for (const Case k : {Case{"opened from the slot", true}, Case{"opened by Add Material", false}}) {
        SCOPED_TRACE(k.name);
        chooseMaterials({a, b});
        ASSERT_EQ(strip().size(), 2u);
        if (k.fromSlot) tap(tab->slot().buttonCard());
        else tap(*tab->buttonAddMaterial());
        tap(*picker->buttonCancel());
        EXPECT_FALSE(picker->sprite()->visible());
        EXPECT_TRUE(picker->collectiblesForEnchanced.empty());
        EXPECT_TRUE(strip().empty());
    }
    // With nothing to list but the target, the picker opens empty, without USE.
    ZL_Status::collectibles = {target};
    chooseTarget(target);
    tap(*tab->buttonAddMaterial());
    EXPECT_TRUE(picker->gridChildren().empty());
    EXPECT_FALSE(picker->buttonUse()->visible());
    EXPECT_TRUE(picker->buttonCancel()->visible());
}

TEST_F(EnhanceTab, EnhanceRefusesInOrderAndChangesNothing) {
    const Card low = add("cf1"), maxed = add("cf1", 5), other = add("ce1");
    open();
    struct Case {
        const char* name;
        Card target;
        std::vector<Card> materials;
        std::string message;
    };
    const Case cases[] = {
        {"no target", nullptr, {other}, Tab::NO_TARGET},
        {"no material", low, {}, Tab::NO_MATERIAL},
        {"a maxed target without material", maxed, {}, Tab::NO_MATERIAL},
        {"a maxed target", maxed, {other}, "F card cf1" + Tab::AT_MAX_LEVEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tab->hide();
        open();
        if (c.target) chooseTarget(c.target);
        if (!c.materials.empty()) chooseMaterials(c.materials);
        clearLogs();
        analytics->events.clear();
        tap(*tab->buttonEnhance());
        EXPECT_EQ(warnings, std::vector<std::string>{c.message + " |  |  | OK | alone"});
        EXPECT_FALSE(ZL_Static::combiningCards);
        EXPECT_EQ(ZL_Status::enhanceTime, 0);
        EXPECT_TRUE(analytics->events.empty());
        EXPECT_EQ(strip().size(), c.materials.size());
        EXPECT_EQ(ZL_Status::collectibles.size(), 3u);
    }
}

// The strip's last card flies first, one every 0.3 s, each taking 0.5 s;
// every arrival but the last has its completion sound 2.5 s later.
TEST_F(EnhanceTab, MaterialsFlyInTurnAndEachButTheLastSoundsItsCompletion) {
    struct Case {
        int materials;
        std::vector<int> arrivals, completions;
    };
    for (const Case& k : {Case{1, {500}, {}}, Case{5, {500, 800, 1100, 1400, 1700}, {3000, 3300, 3600, 3900}}}) {
        SCOPED_TRACE(k.materials);
        ZL_Status::collectibles.clear();
        ZL_Status::enhanceTime = 0;
        const Card target = add("cb1", 3);
        std::vector<Card> materials;
        for (int i = 0; i < k.materials; ++i) materials.push_back(material(100));
        tab->hide();
        open();
        chooseTarget(target);
        chooseMaterials(materials);
        startClock();
        analytics->events.clear();
        const double worthBefore = target->collectedExp;
        tap(*tab->buttonEnhance());
        EXPECT_TRUE(ZL_Static::combiningCards);
        EXPECT_EQ(ZL_Status::enhanceTime, 1);
        EXPECT_EQ(analytics->events, Log{"Button::Button Enhance Pressed"});
        EXPECT_DOUBLE_EQ(tab->currentReductionExp(), 100.0 * k.materials / 2000);

        frame(100);
        // Lifted out of the strip onto the layer above it: the strip's last card.
        ASSERT_EQ(children(ZL_CardTile::NAME), 1);
        EXPECT_EQ(strip().size(), static_cast<size_t>(k.materials - 1));
        for (int i = 0; i < tab->flyLayer()->numChildren(); ++i) {
            if (auto* card = dynamic_cast<ZL_CustomSprite*>(tab->flyLayer()->childAt(i))) {
                EXPECT_EQ(ZL_CardTile::collectibleOf(*card), materials.back());
            }
        }

        bool pouringBefore = false;
        int pourStart = -1;
        while (m_clockMs < 6000) {
            pouringBefore = tab->pouring();
            frame(100);
            if (!pouringBefore && tab->pouring() && pourStart < 0) pourStart = m_clockMs;
            if (m_clockMs == k.arrivals.front()) {
                // The card has gone; its burst plays on the target card's centre.
                qp::DisplayObject* burst = tab->flyLayer()->getChildByName(Tab::FX_ENHANCE);
                ASSERT_NE(burst, nullptr);
                const qp::Point at = centreOf(*burst), card = centreOf(tab->slot().buttonCard());
                EXPECT_NEAR(at.x, card.x, 1);
                EXPECT_NEAR(at.y, card.y, 1);
            }
        }
        EXPECT_EQ(soundTimes("enchanceMove2"), k.arrivals);
        EXPECT_EQ(soundTimes("enchanceComplete"), k.completions);
        EXPECT_EQ(soundTimes("enchanceMove").size(), static_cast<size_t>(k.materials));
        EXPECT_EQ(pourStart, k.arrivals.back());
        EXPECT_FALSE(tab->pouring()) << "the pour lasts 2000 ms of frame time";
        EXPECT_EQ(children(ZL_CardTile::NAME), 0) << "every card disappears on arrival";
        EXPECT_EQ(children(Tab::FX_ENHANCE), 0) << "the bursts remove themselves";
        EXPECT_FALSE(ZL_Static::combiningCards);
        for (const Card& m : materials) EXPECT_FALSE(inStash(m));
        // The last step is applied whole: up to one frame's step more than the sum.
        EXPECT_GE(target->collectedExp, worthBefore + 100.0 * k.materials - 1e-9);
        EXPECT_LE(target->collectedExp, worthBefore + 105.0 * k.materials + 1e-9);
    }
}

// 2000 exp poured at 16 ms frames into a level-1 "cf1": one exp a
// millisecond, the surplus of each level-up lost.
TEST_F(EnhanceTab, ThePourRaisesAtMostOneLevelAFrameAndEndsWhenTheSumIsPoured) {
    const Card target = add("cf1"), worth = material(2000), other = add("ce1");
    ZL_Status::setEquippedCollectible(0, target);
    open();
    chooseTarget(target);
    chooseMaterials({worth});
    ASSERT_DOUBLE_EQ(target->collectedExp, 20);
    tap(*tab->buttonEnhance());
    advance(0.5);
    ASSERT_TRUE(tab->pouring());
    ASSERT_EQ(tab->currentCollectible(), target);

    clearLogs();
    std::vector<int> levelUps;
    int frames = 0;
    double level = target->level;
    while (tab->pouring() && frames < 500) {
        tab->update(16);
        ++frames;
        if (target->level != level) levelUps.push_back(frames);
        level = target->level;
    }
    EXPECT_EQ(levelUps, (std::vector<int>{4, 8, 14, 23}));
    EXPECT_EQ(frames, 125);
    EXPECT_DOUBLE_EQ(target->collectedExp, 2020);
    EXPECT_EQ(target->level, 5);
    EXPECT_EQ(target->exp, 1);
    EXPECT_EQ(children(Tab::FX_SPARKLE), 4) << "one sparkle a level";
    EXPECT_EQ(ZL_CardTile::label(*tab->slot().tile(), ZL_CardTile::LABEL_LEVEL)->text(), "5");
    EXPECT_DOUBLE_EQ(tab->expFill()->width(), tab->expTrack()->width() - 8) << "full at the maximum level";

    // The end: the equipped target counts at its new level at once, the
    // material leaves the stash, and the target keeps its place.
    EXPECT_EQ(ZL_Status::collectibleDPCIncrease, 15);
    EXPECT_EQ(play->commands, std::vector<std::string>{"recalcUpgrades"});
    EXPECT_EQ(ZL_Status::collectibles, (std::vector<Card>{target, other}));
    EXPECT_TRUE(strip().empty());
    EXPECT_TRUE(picker->collectiblesForEnchanced.empty());
    EXPECT_EQ(tab->slot().collectible(), target);
    EXPECT_EQ(tab->currentCollectible(), nullptr);

    // The lock lasts until the closing clip has played; without one in the
    // atlas it ends with the pour.
    const size_t closing = ZL_World::textures(Tab::FX_COMBINE).size();
    if (closing == 0) {
        EXPECT_FALSE(ZL_Static::combiningCards);
    } else {
        EXPECT_TRUE(ZL_Static::combiningCards);
        EXPECT_EQ(children(Tab::FX_COMBINE), 1);
        advance(static_cast<double>(closing) / Tab::FX_FPS + 0.1);
        EXPECT_FALSE(ZL_Static::combiningCards);
        EXPECT_EQ(children(Tab::FX_COMBINE), 0);
    }
}

TEST_F(EnhanceTab, OneFramesStepGivesOneLevelAtMostAndItsSurplusIsLost) {
    struct Case {
        const char* name;
        double exp, nextExp, step;
        double level, expAfter;
    };
    const Case cases[] = {
        {"90 of 100 plus 30", 90, 100, 30, 2, 0},
        {"a step worth several levels", 0, 50, 500, 2, 0},
        {"short of the level", 10, 100, 30, 1, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZL_Status::collectibles.clear();
        const Card target = add("cf1");
        // The frame is 16 ms, so the sum is what pours `step` a frame.
        const Card worth = material(c.step * 2000 / 16);
        tab->hide();
        open();
        chooseTarget(target);
        chooseMaterials({worth});
        target->exp = c.exp;
        target->nextExp = c.nextExp;
        tap(*tab->buttonEnhance());
        advance(0.5);
        tab->update(16);
        EXPECT_EQ(target->level, c.level);
        EXPECT_DOUBLE_EQ(target->exp, c.expAfter);
        EXPECT_DOUBLE_EQ(target->collectedExp, 20 + c.step);
        EXPECT_DOUBLE_EQ(tab->currentExpAdd(), c.step * 2000 / 16 - c.step);
        while (tab->pouring()) tab->update(16);
        advance(2);
    }
}

TEST_F(EnhanceTab, MaterialsWorthNothingEndThePourOnItsFirstFrameAndStillLeave) {
    const Card target = add("cf1"), a = material(0), b = material(0);
    open();
    chooseTarget(target);
    chooseMaterials({a, b});
    tap(*tab->buttonEnhance());
    advance(0.8);
    ASSERT_TRUE(tab->pouring());
    tab->update(16);
    EXPECT_FALSE(tab->pouring());
    EXPECT_EQ(target->level, 1);
    EXPECT_EQ(target->exp, 0);
    EXPECT_DOUBLE_EQ(target->collectedExp, 20);
    EXPECT_EQ(ZL_Status::collectibles, std::vector<Card>{target});
}

// Two materials at the largest worth a save keeps add up to no finite
// number: the pour must still end, or the lock would hold the screen for good.
TEST_F(EnhanceTab, MaterialsWorthTooMuchToAddUpStillEndThePour) {
    const Card target = add("cf1"), a = material(DBL_MAX), b = material(DBL_MAX);
    open();
    chooseTarget(target);
    chooseMaterials({a, b});
    tap(*tab->buttonEnhance());
    advance(0.8);
    ASSERT_TRUE(tab->pouring());
    tab->update(16);
    EXPECT_FALSE(tab->pouring());
    EXPECT_EQ(target->level, 2) << "still one level a frame";
    advance(2);
    EXPECT_FALSE(ZL_Static::combiningCards);
    EXPECT_EQ(ZL_Status::collectibles, std::vector<Card>{target});
}

TEST_F(EnhanceTab, AtTheMaximumLevelTheBarStaysFullAndTheWorthStillGrows) {
    const Card target = add("cf1", 4), worth = material(20000);
    open();
    chooseTarget(target);
    chooseMaterials({worth});
    const double before = target->collectedExp;
    tap(*tab->buttonEnhance());
    advance(0.5);
    while (tab->pouring()) tab->update(16);
    EXPECT_EQ(target->level, 5);
    EXPECT_EQ(children(Tab::FX_SPARKLE), 1) << "one sparkle for the last level, none after";
    EXPECT_DOUBLE_EQ(tab->expFill()->width(), tab->expTrack()->width() - 8);
    EXPECT_DOUBLE_EQ(target->collectedExp, before + 20000);
}

// The back key hides every bar: during the fly-in the tab goes empty, but
// the enhance completes with the target it had.
TEST_F(EnhanceTab, HidingDuringTheFlyInLetsTheEnhanceComplete) {
    const Card target = add("cf1"), a = material(100), b = material(100);
    open();
    chooseTarget(target);
    chooseMaterials({a, b});
    tap(*tab->buttonEnhance());
    frame(100);
    clearLogs();
    tab->hide();
    EXPECT_FALSE(tab->sprite()->visible());
    EXPECT_FALSE(picker->sprite()->visible());
    EXPECT_FALSE(tab->slot().filled()) << "the target always leaves the slot";
    EXPECT_EQ(tab->collectibleArray(), std::vector<Card>{nullptr});
    EXPECT_EQ(picker->collectiblesForEnchanced, (std::vector<Card>{a, b})) << "kept while the enhance runs";
    EXPECT_EQ(soundText(), "") << "no sound and no command";
    EXPECT_TRUE(play->commands.empty());
    // The controls do nothing meanwhile.
    tab->onButtonAddMaterial();
    EXPECT_FALSE(picker->sprite()->visible());

    startClock();
    while (m_clockMs < 4000) frame(100);
    EXPECT_FALSE(ZL_Static::combiningCards);
    EXPECT_EQ(target->level, 4) << "200 exp: the levels end at 50, 60 and 90";
    EXPECT_EQ(ZL_Status::collectibles, std::vector<Card>{target});
    EXPECT_TRUE(picker->collectiblesForEnchanced.empty());

    // Shown again, the tab is empty; a hidden, empty tab hides silently.
    clearLogs();
    tab->hide();
    EXPECT_EQ(soundText(), "");
    open();
    EXPECT_FALSE(tab->slot().filled());
    EXPECT_TRUE(strip().empty());
}

// A full stash drops its last artifact that is not equipped when a new one
// comes in; the screen's close leaves the tab as it was, so the drop is
// found at the next refresh or ENHANCE.
TEST_F(EnhanceTab, ATargetOrMaterialThatLeftTheStashIsDroppedAndGivesNothing) {
    struct Case {
        const char* name;
        bool dropTarget;
        bool refreshFirst;
    };
    for (const Case k : {Case{"the target, at the refresh", true, true}, Case{"a material, at the refresh", false, true},
                         Case{"a material, at ENHANCE", false, false}}) {
        SCOPED_TRACE(k.name);
        ZL_Status::collectibles.clear();
        const Card target = add("cf1"), kept = material(100), dropped = material(900);
        for (int i = static_cast<int>(ZL_Status::collectibles.size()); i < ZL_Static::STASH_LIMIT; ++i) add("cb1", 3);
        tab->hide();
        open();
        chooseTarget(target);
        chooseMaterials({kept, dropped});
        // The stash's last artifact is the one dropped next.
        auto& stash = ZL_Status::collectibles;
        const Card leaving = k.dropTarget ? target : dropped;
        std::erase(stash, leaving);
        stash.push_back(leaving);
        ZL_Static::pushCollectibles(std::make_shared<ZL_Collectible>(ZL_Static::collectibles.find("ce1")));
        ASSERT_FALSE(inStash(leaving));

        clearLogs();
        if (k.refreshFirst) {
            tab->refresh();
            EXPECT_EQ(tab->slot().filled(), !k.dropTarget);
            EXPECT_EQ(strip(), k.dropTarget ? (std::vector<Card>{kept, dropped}) : std::vector<Card>{kept});
        }
        tap(*tab->buttonEnhance());
        if (k.dropTarget) {
            EXPECT_EQ(warnings, std::vector<std::string>{Tab::NO_TARGET + " |  |  | OK | alone"});
            EXPECT_FALSE(ZL_Static::combiningCards);
            EXPECT_EQ(target->collectedExp, 20) << "nothing poured";
            continue;
        }
        EXPECT_TRUE(warnings.empty());
        EXPECT_DOUBLE_EQ(tab->currentExpAdd(), 100) << "the dropped material gives nothing";
        EXPECT_EQ(strip(), std::vector<Card>{kept});
        advance(0.5);
        while (tab->pouring()) tab->update(100);
        advance(2);
        EXPECT_GE(target->collectedExp, 20 + 100 - 1e-9);
        EXPECT_LE(target->collectedExp, 20 + 105 + 1e-9);
        EXPECT_FALSE(inStash(kept));
    }
}

// An enhanced artifact's worth as material is saved with it.
TEST_F(EnhanceTab, AnEnhancedArtifactKeepsItsWorthAfterASaveAndReload) {
    const Card target = add("cf1"), worth = material(200);
    open();
    chooseTarget(target);
    chooseMaterials({worth});
    tap(*tab->buttonEnhance());
    advance(0.5);
    while (tab->pouring()) tab->update(16);
    const double enhancedWorth = target->collectedExp, level = target->level;
    ASSERT_GT(enhancedWorth, 200);

    ZL_SaveSnapshot snapshot;
    ZL_SaveSections::captureCollectibles(snapshot);
    qp::StoreText out;
    out.beginObject();
    ZL_SaveSections::writeCollectibles(snapshot, out.key("section"));
    out.endObject();
    ASSERT_TRUE(out.ok()) << out.refusal();
    const ZL_SaveTree saved = ZL_SaveTree::parse(out.take()).at("section");
    ZL_Status::collectibles.clear();
    ZL_SaveSections::readCollectibles(&saved);
    ASSERT_EQ(ZL_Status::collectibles.size(), 1u);
    const Card reloaded = ZL_Status::collectibles.front();
    EXPECT_NE(reloaded, target);
    EXPECT_EQ(reloaded->level, level);
    EXPECT_DOUBLE_EQ(reloaded->collectedExp, enhancedWorth);
}

TEST_F(EnhanceTab, LooksWithATargetAndThreeMaterials) {
    const Card target = add("cb1", 3), a = add("ce1"), b = add("cf1"), c = add("cf2");
    target->exp = target->nextExp * 0.6;
    open();
    chooseTarget(target);
    chooseMaterials({a, b, c});
    ASSERT_TRUE(tab->sprite()->visible());
    qp::Bitmap shot;
    ASSERT_NO_FATAL_FAILURE(shot = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(shot, "enhance_tab_360x640");
}

// The play screen taking its bars down mid-enhance: nothing of the tab's
// keeps running and the lock does not outlive it.
TEST_F(EnhanceTab, ATabTakenDownMidEnhanceLeavesNoLockNorAnimationBehind) {
    const Card target = add("cf1"), a = material(100), b = material(100);
    open();
    chooseTarget(target);
    chooseMaterials({a, b});
    tap(*tab->buttonEnhance());
    frame(100);
    ASSERT_TRUE(ZL_Static::combiningCards);
    tab->destroy();
    EXPECT_FALSE(ZL_Static::combiningCards);
    clearLogs();
    for (int i = 0; i < 40; ++i) frame(100);
    EXPECT_EQ(soundText(), "") << "no landing, no completion sound";
    EXPECT_EQ(target->level, 1);
}

}  // namespace

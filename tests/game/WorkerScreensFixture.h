/*
 * Gives each worker-screen test a fresh game whose effects can be read back from logs. The
 * renderer and assets are opened once per suite; SetUp then resets the global state, installs the
 * services, loads the tables, starts a new game and makes the play state last, since later steps
 * use what earlier ones set. Tests drive the screens through touch() and tap() or direct calls,
 * and read soundText(), commandLog and the cloud's infos. Most of this state is global, so
 * TearDown must undo whatever SetUp installs.
 */
#pragma once
// The worker screens on a 360 x 640 screen (scale 1.125): the generated
// atlas and PixelFont on a software renderer, the game's text formats, a
// theme that finds the skins in that atlas, a virtual mixer that logs the
// sounds, a recording cloud backend (where the analytics hub writes
// "category::name"), a recorder in the message dialog's slot and a fake play
// state that is current and records each command it is sent with the
// sounds played by then. The registry holds three small workers:
//
//   w1  unlock 30, then 34; a 300000 ms shift growing 0.15 a level; skills
//       "Frenzy" (level 10, grants the auto-click skill as1: 8 taps a
//       second for 30 s, 15 min cool-down) and "Heavy Hands" (level 25,
//       +50% DPC)
//   w2  initial price 1: 203.25 for ten levels from level 1; 29% item chance
//   w3  the last worker: a 48 h shift
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameReset.h"

#include "TableFixture.h"
#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/anim/Juggler.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/Stage.h"
#include "qp/input/TouchEvent.h"
#include "qp/input/TouchProcessor.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/services/CloudBackendService.h"
#include "qp/sound/SoundSystem.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "qp/ui/Theme.h"
#include "support/GeneratedAssets.h"

namespace workerscreens {

using Log = std::vector<std::string>;
// S is pixels per design unit: 360 pixels are 320 units across. 1.125 is exact in binary, which
// keeps scaled positions free of rounding noise.
constexpr int SCREEN_W = 360, SCREEN_H = 640;
constexpr double S = 1.125;

// The three tables refer to each other by id: w1 names s1 and s3, w2 names s4, and s1 names as1.
// An id changed in one has to be changed in the others.
inline std::map<std::string, std::string> tables() {
    using tablefixture::doc;
    // Starts from a complete valid set and replaces three tables, so the rest still load.
    auto t = tablefixture::validTables();
    // An empty activeSkill element marks a skill that only raises figures; s1 alone grants an
    // active one.
    t["upgradeSkills"] = doc("upgradeSkills", "upgradeSkill",
                             {"<id>s1</id><name>Frenzy</name><desc>Tap by itself for a while.</desc>"
                              "<textureName>icon_Skill_u1a</textureName><price>500</price><activeSkill>as1</activeSkill>",
                              "<id>s3</id><name>Heavy Hands</name><desc>Harder taps.</desc>"
                              "<textureName>icon_Skill_u1b</textureName><price>900</price>"
                              "<dpcIncreaseMult>0.5</dpcIncreaseMult><activeSkill/>",
                              "<id>s4</id><name>Keen Eye</name><desc>Finds more.</desc>"
                              "<textureName>icon_Skill_u1c</textureName><price>50</price>"
                              "<treasureChance>0.29</treasureChance><activeSkill/>"});
    t["activeSkills"] = doc("activeSkills", "activeSkill",
                            {"<id>as1</id><name>Frenzy</name><textureName>btn_ActiveSkill01_</textureName>"
                             "<duration>30000</duration><coolDown>900000</coolDown>"
                             "<autoClick>1</autoClick><clicksPerSecond>8</clicksPerSecond>"});
    // The order here is the order of the rows and of the reveals: w2 appears once w1 is bought,
    // and w3 has nothing after it. Tests check sums made from these numbers, so changing one
    // changes their expected texts.
    t["upgrades"] = doc(
        "upgrades", "upgrade",
        {"<id>w1</id><name>Mole Digger</name><desc>Digs with its claws.</desc><textureName>B01MoleRats</textureName>"
         "<pivot>0,6</pivot><dpc>1</dpc><dpcMult>0.1</dpcMult><initialPrice>10</initialPrice>"
         "<priceMult>0.15</priceMult><buildingPrice>2</buildingPrice><activeTime>300000</activeTime>"
         "<activeTimeMult>0.15</activeTimeMult>"
         "<skills><skill requirement=\"10\">s1</skill><skill requirement=\"25\">s3</skill></skills>",
         "<id>w2</id><name>Old Prospector</name><desc>Knows where to look.</desc><textureName>B02Digger</textureName>"
         "<pivot>0,6</pivot><dps>100</dps><initialPrice>1</initialPrice><priceMult>0.15</priceMult>"
         "<buildingPrice>1</buildingPrice><activeTime>60000</activeTime><treasureChance>0.29</treasureChance>"
         "<skills><skill requirement=\"5\">s4</skill></skills>",
         "<id>w3</id><name>Drill Rig</name><desc>Never sleeps.</desc><textureName>B03Dog</textureName>"
         "<pivot>0,6</pivot><dps>50</dps><initialPrice>100</initialPrice><priceMult>0.15</priceMult>"
         "<buildingPrice>10</buildingPrice><activeTime>172800000</activeTime><skills/>"});
    return t;
}

// A play state that records every command with the sounds played so far.
class RecordingState : public ZL_GameState {
public:
    using ZL_GameState::ZL_GameState;
    // Only records: no command has any effect here. The command is stored before the callback
    // runs, so the callback already finds it in commands and can play the part of the real play
    // state.
    void doSomething(const std::string& command) override {
        commands.push_back(command);
        if (onCommand) onCommand(command);
    }
    Log commands;
    // Optional; SetUp fills it with the logger for commandLog, and a test that replaces it has to
    // keep that log itself.
    std::function<void(const std::string&)> onCommand;
};

// Keeps the info lines and drops start calls and events, so nothing leaves the test.
class RecordingCloud final : public qp::services::CloudBackendService {
public:
    void start(const std::string&, const std::string&, const std::string&) override {}
    void logInfo(const std::string& text) override { infos.push_back(text); }
    void logEvent(const std::string&) override {}
    Log infos;
};

class Fixture : public ::testing::Test {
protected:
    // Runs once per suite; the renderer and the assets are shared by its tests, while everything
    // in SetUp is made anew.
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(qtest::openSuiteScreen(SCREEN_W, SCREEN_H,
                                                       qtest::GeneratedAssets::Font::RegisteredIfMissing, backend,
                                                       assets));
    }
    static void TearDownTestSuite() { qtest::closeSuiteScreen(backend, assets); }

    void SetUp() override {
        // The default juggler is global: tweens left over from another test would otherwise go on
        // running in this one.
        qp::defaultJuggler().purge();
        qtest::resetGameSingletons();
        // Screen size and scale have to be set before any layer or screen is built, because
        // positions are computed from them.
        ZL_World::GAME_WIDTH = SCREEN_W;
        ZL_World::GAME_HEIGHT = SCREEN_H;
        ZL_World::SCALE_ROUNDED = ZL_World::SCALE = S;
        ZL_World::assetManager = assets->sharedManager();
        auto theme = std::make_shared<qp::ui::Theme>();
        // The lookup holds the assets weakly, so an installed theme cannot keep them alive after
        // the suite closes them; it then finds no texture instead.
        std::weak_ptr<qp::AssetManager> weak = assets->sharedManager();
        theme->setTextureLookup([weak](const std::string& name) -> qp::TexturePtr {
            auto a = weak.lock();
            // An unknown skin gives null without asking the manager for a texture it does not
            // have.
            return a && a->hasTexture(name) ? a->getTexture(name) : nullptr;
        });
        theme->setLabelFormat(qp::TextFormat{"PixelFont", 12, 0xFFFFFF, qp::TextFormat::Align::Left});
        qp::ui::Theme::install(theme);
        installFormats();

        sound = std::make_shared<qp::VirtualSoundSystem>();
        for (const char* name : {"click", "buy", "denied", "build", "popup", "cring"}) sound->defineSound(name, 40);
        qp::SoundSystem::install(sound);
        ZL_AnalyticManager::reset();
        cloud = std::make_shared<RecordingCloud>();
        qp::services::CloudBackendService::install(cloud);
        // Joins the dialog's arguments into one line, ending in " | alone" when there is no cancel
        // button. It captures this fixture, so TearDown has to clear the hook before the fixture
        // goes.
        ZL_Hooks::showWarning = [this](const std::string& text, const std::string& ok, const std::string& cancel,
                                             const std::string& okLabel, const std::string&, bool cancelVisible) {
            warnings.push_back(text + " | " + ok + " | " + cancel + " | " + okLabel + (cancelVisible ? "" : " | alone"));
        };

        tablefixture::clearRegistry();
        m_tables = std::make_unique<tablefixture::Tables>(tables());
        // initTables answers with an error text; empty means the tables were loaded. newGame comes
        // after it because the new game is built on the loaded workers.
        ASSERT_EQ(ZL_Static::initTables(m_tables->assets()), "");
        ZL_Status::newGame();
        // Written after newGame, so that the value holds: step 3 is past the steps that keep the
        // worker list open.
        ZL_Status::tutorialCounter = 3;
        ZL_Status::levels = {ZL_Static::groundLevels[0]};
        ZL_Static::helpTutorialArray.clear();
        // -1 means that no slot is selected.
        ZL_Static::selectedSlotIndex = -1;
        ZL_Static::selectedUpgrade.reset();

        // The layers come before the play state, which is created on layerInGame.
        ZL_Static::initLayers(*stage);
        ZL_GameManager::getInstance().changeGameStateInstant(
            [](const ZL_GameManager::Parent& p) { return std::make_shared<RecordingState>(p); }, ZL_Static::layerInGame);
        // The cast holds because the factory above makes a RecordingState. The manager owns it;
        // play is only a borrowed pointer.
        play = static_cast<RecordingState*>(ZL_GameManager::getInstance().currentGameState());
        // An entry reads like "putTutorial2 @buy": the command, then the sounds since the last
        // clearLogs, not just those since the command before.
        play->onCommand = [this](const std::string& c) { commandLog.push_back(c + " @" + soundText()); };
    }

    void TearDown() override {
        // Tweens go first, so that none can run on objects taken apart below.
        qp::defaultJuggler().purge();
        qtest::resetGameSingletons();
        ZL_Static::buyUpgradeSkillBar.reset();
        ZL_Static::foundItemMenuBar.reset();
        ZL_Static::tutorialPicBar.reset();
        ZL_Hooks::showWarning = nullptr;
        // The layers are held by static pointers, so they are emptied and taken off this test's
        // stage by hand.
        for (const auto& layer : {ZL_Static::layerInGame, ZL_Static::layerParticleInGame, ZL_Static::layerMenuBar,
                                  ZL_Static::layerParticle, ZL_Static::layerWarning, ZL_Static::layerTransition}) {
            layer->removeChildren();
            layer->removeFromParent();
        }
        ZL_Status::foundItems.clear();
        ZL_Status::levels.clear();
        ZL_Status::collectibleBonusActiveSkill.clear();
        ZL_Status::upgrades.clear();
        ZL_Status::tutorialCounter = 0;
        ZL_Status::showPortal = false;
        ZL_Status::chestBronzeNum = ZL_Status::chestSilverNum = 0;
        // Taking away the whole amount brings the balance to zero; setGold uses the same step.
        ZL_Status::goldDecrease(ZL_Status::gold());
        ZL_Status::diamondDecrease(ZL_Status::diamond());
        ZL_Static::selectedSlotIndex = -1;
        ZL_Static::selectedUpgrade.reset();
        ZL_Static::helpTutorialArray.clear();
        // The registry is cleared before the tables it was loaded from are released.
        tablefixture::clearRegistry();
        m_tables.reset();
        qp::services::CloudBackendService::install(nullptr);
        ZL_AnalyticManager::reset();
        qp::SoundSystem::install(nullptr);
        qp::ui::Theme::install(nullptr);
        ZL_World::assetManager.reset();
    }

    // The screens take their label formats from these statics, so they are filled before any
    // screen is made. They share one font and size and differ only in colour and alignment.
    static void installFormats() {
        using Align = qp::TextFormat::Align;
        auto format = [](uint32_t color, Align align = Align::Left) {
            return qp::TextFormat{"PixelFont", 12, color, align};
        };
        ZL_Static::bitmapFontGoldFormat = format(0xFFFF00);
        ZL_Static::bitmapFontUpgradeNameFormat = format(0xFFD2A6);
        ZL_Static::bitmapFontWhiteRightFormat = format(0xFFFFFF, Align::Right);
        ZL_Static::bitmapFontGoldThinFormat = format(0xFFFF00);
        ZL_Static::bitmapFontGoldCenterFormat = format(0xFFFF00, Align::Center);
        ZL_Static::bitmapFontWhiteDesc = format(0xFFFFFF);
        ZL_Static::bitmapFontWhiteCenterDesc = format(0xFFFFFF, Align::Center);
        ZL_Static::bitmapFontGoldDesc = format(0xFFFF00);
    }

    // Returns the live worker from the registry, so a change made through it is what the list
    // sees. The id must be in the table: the result is dereferenced unchecked.
    static ZL_Upgrade& worker(const std::string& id) { return *ZL_Static::upgrades.find(id); }
    static std::shared_ptr<ZL_Upgrade> workerPtr(const std::string& id) { return ZL_Static::upgrades.find(id); }
    // Empties the purse before adding, so the balance is exactly the given amount whatever was
    // there.
    static void setGold(double gold) {
        ZL_Status::goldDecrease(ZL_Status::gold());
        ZL_Status::goldIncrease(gold);
    }
    // Sets the fields alone: no gold is taken, no worker revealed and nothing logged. A row
    // already on the list shows it only after a refresh.
    static void unlockAt(ZL_Upgrade& w, double level) {
        w.locked = false;
        w.level = level;
    }

    // The sounds played so far, in order, joined by blanks.
    std::string soundText() const {
        std::string s;
        for (const auto& entry : sound->log()) s += (s.empty() ? "" : " ") + entry.name;
        return s;
    }
    // Clears all the logs together, so that sounds, commands and events checked afterwards belong
    // to the same action.
    void clearLogs() {
        sound->clearLog();
        commandLog.clear();
        play->commands.clear();
        cloud->infos.clear();
        warnings.clear();
    }
    void advance(double seconds) { qp::defaultJuggler().advanceTime(seconds); }

    // Bounds against no parent are in stage coordinates, the same ones that touches use.
    static qp::Point centreOf(const qp::DisplayObject& o) {
        qp::Rect r = o.bounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void touch(qp::TouchPhase phase, qp::Point p) {
        touches.enqueue(0, phase, p.x, p.y);
        // Handles the queued touch at once; each phase gets its own step, so a press and its
        // release are not handled together.
        touches.advance();
    }
    void tap(const qp::DisplayObject& o) {
        // Taken before the press, because the press may move, restyle or hide the object; the
        // release still lands on the same point.
        const qp::Point p = centreOf(o);
        touch(qp::TouchPhase::Began, p);
        touch(qp::TouchPhase::Ended, p);
    }

    // Static, so they outlast the single fixture object that each test gets.
    static inline std::unique_ptr<qp::RenderBackend> backend;
    static inline std::unique_ptr<qtest::GeneratedAssets> assets;

    // Declared before touches, whose initialiser uses the stage: members are initialised in the
    // order of declaration.
    std::shared_ptr<qp::Stage> stage = std::make_shared<qp::Stage>(SCREEN_W, SCREEN_H);
    qp::TouchProcessor touches{*stage};
    std::shared_ptr<qp::VirtualSoundSystem> sound;
    std::shared_ptr<RecordingCloud> cloud;
    RecordingState* play = nullptr;
    Log commandLog;
    Log warnings;
    std::unique_ptr<tablefixture::Tables> m_tables;
};

}  // namespace workerscreens

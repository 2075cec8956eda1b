/*
 * Opens the game's two message dialogs, ZL_WarningTextMenuBar and ZL_BonusTextMenuBar, touches the
 * screen where their buttons lie and checks what changed. A press goes from the touch processor
 * through the stage to a button, then to the dialog's stored command, and ends in ZL_Status, a
 * recording game state, a counting shop or premium bar, or the recording cloud. Much of this is
 * reached through static slots and installed services, so the fixture fills them before a test and
 * empties them afterwards. Looks are checked by bounds, by a text record of the display tree and
 * by a golden picture; both records are compared with stored ones.
 */
#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_BonusTextMenuBar.h"
#include "p_menuBar/ZL_PremiumMenuBar.h"
#include "p_menuBar/ZL_ShopMenuBar.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/display/TextField.h"
#include "qp/image/Bitmap.h"
#include "qp/input/TouchEvent.h"
#include "qp/input/TouchProcessor.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/services/CloudBackendService.h"
#include "qp/sound/SoundSystem.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "qp/storage/DataDir.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/LayoutGroup.h"
#include "qp/ui/Theme.h"
#include "support/GameReset.h"
#include "support/GeneratedAssets.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using Log = std::vector<std::string>;

// At the fixture's scale of 1.125 this is 320 design units across (360 / 1.125) and about 569
// down.
constexpr int SCREEN_W = 360, SCREEN_H = 640;

// A game state that records the commands it is sent, each with the stash
// size and the finished-run count at that moment, so a test sees what
// ZL_Status had done by then.
class FakeState : public ZL_GameState {
public:
    using ZL_GameState::ZL_GameState;
    // The base version is not called, so a command has no effect here beyond its log entry. With
    // three cards in the stash and two finished runs, "newGamePre" is logged as "newGamePre @3/2".
    // Because the numbers are read on arrival, they show whether a change to ZL_Status came before
    // or after the command was sent.
    void doSomething(const std::string& command) override {
        commands.push_back(command + " @" + std::to_string(ZL_Status::collectibles.size()) + "/" +
                           std::to_string(ZL_Status::finishedGame));
    }
    // Run inside the build, after the state's list of bars exists.
    std::function<void(FakeState&)> makeBars;
    // Entries pile up until a test clears them, in the order the commands arrived.
    Log commands;

protected:
    // The base must run first, since a dialog made by makeBars is created with this state as its
    // owner. An empty makeBars is skipped, which is the case for the play state that SetUp builds.
    void initMenuBars() override {
        ZL_GameState::initMenuBars();
        if (makeBars) makeBars(*this);
    }
};

// Stands in the ZL_Static::shopMenuBar slot. Its show() counts the call and does not pass it to
// the real bar, so the null constructor arguments are never needed for showing anything.
class FakeShop : public ZL_ShopMenuBar {
public:
    FakeShop() : ZL_ShopMenuBar(nullptr, nullptr) {}
    void show() override { ++shows; }
    int shows = 0;
};

class FakePremium : public ZL_PremiumMenuBar {
public:
    FakePremium() : ZL_PremiumMenuBar(nullptr, nullptr) {}
    void show() override { ++shows; }
    int shows = 0;
};

// Keeps the logInfo texts and drops start and logEvent, so a test can compare infos as a whole
// with the analytics lines it expects.
class RecordingCloud final : public qp::services::CloudBackendService {
public:
    void start(const std::string&, const std::string&, const std::string&) override {}
    void logInfo(const std::string& text) override { infos.push_back(text); }
    void logEvent(const std::string&) override {}
    Log infos;
};

// A 360 x 640 screen (design frame scaled by 1.125) with the six layers on
// a stage fed by a touch processor, a software renderer with the generated
// atlas and PixelFont, a theme that finds its skins in that atlas, a
// virtual mixer that counts the click sounds, a recording cloud backend
// (where the analytics hub writes "category::name"), and a fake play state
// that is the current one. A quad under everything counts the touches that
// begin on it.
class DialogTest : public ::testing::Test {
protected:
    // The renderer and the assets are opened once for the whole suite and shared by its tests. A
    // fatal failure inside the helper would by itself end just the helper; the macro makes it end
    // this function too.
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(
            qtest::openSuiteScreen(SCREEN_W, SCREEN_H, qtest::GeneratedAssets::Font::RegisteredIfMissing, backend, assets));
    }
    static void TearDownTestSuite() { qtest::closeSuiteScreen(backend, assets); }

    // Builds the surroundings from the outside in: data directory, screen size, assets and theme,
    // sound and cloud, layers, saved values and last the game state. The state comes last because
    // building it may use any of the others. A failed ASSERT here makes the test body be skipped,
    // while TearDown still runs.
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place with a unique suffix, so it needs a
        // writable buffer, and tmpl holds the real directory name afterwards.
        std::string tmpl = ::testing::TempDir() + "quarvel-dialog-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr) << std::strerror(errno);
        m_dataDir = tmpl;
        ASSERT_TRUE(qp::setDataDir(m_dataDir));

        ZL_World::GAME_WIDTH = SCREEN_W;
        ZL_World::GAME_HEIGHT = SCREEN_H;
        // Both scales get the same value, so a layout that uses one and a layout that uses the
        // other agree.
        ZL_World::SCALE_ROUNDED = ZL_World::SCALE = 1.125;
        ZL_World::assetManager = assets->sharedManager();
        auto theme = std::make_shared<qp::ui::Theme>();
        // Needs no capture because assets is a static member. It is read at each lookup, so the
        // theme must not be asked for a texture after the suite has closed the assets.
        theme->setTextureLookup([](const std::string& name) { return assets->manager().getTexture(name); });
        qp::ui::Theme::install(theme);
        ZL_Static::bitmapFontGoldFormat = qp::TextFormat{"PixelFont", 12, 0xFFFF00, qp::TextFormat::Align::Left};

        sound = std::make_shared<qp::VirtualSoundSystem>();
        // The name has to match the one that clicks() looks for in the mixer's log.
        sound->defineSound("click", 40);
        qp::SoundSystem::install(sound);
        cloud = std::make_shared<RecordingCloud>();
        qp::services::CloudBackendService::install(cloud);

        underlay = std::make_shared<qp::Quad>(SCREEN_W, SCREEN_H, 0x5A8FC0);
        // Counts a touch when it begins on the quad, not when it ends, so one tap() adds exactly
        // one. The listener captures this instead of the shared pointer, which would make the quad
        // own itself.
        underlay->addEventListener(qp::Event::TOUCH, [this](qp::Event& e) {
            auto* touch = dynamic_cast<qp::TouchEvent*>(&e);
            if (touch && touch->getTouch(underlay.get(), qp::TouchPhase::Began)) ++touchesUnder;
        });
        ZL_Static::layerInGame->addChild(underlay);
        ZL_Static::initLayers(*stage);

        // These are statics and would otherwise carry over from whatever ran before in the same
        // process.
        ZL_Status::collectibles.clear();
        ZL_Status::finishedGame = 0;
        ZL_Status::tutorialCounter = 0;
        ZL_Static::indexCardToDiscard = -1;

        // The singletons are reset before the state is made, so the manager that receives the fake
        // state is a new start and not one left by an earlier test.
        qtest::resetGameSingletons();
        ZL_GameManager::getInstance().changeGameStateInstant(
            [](const ZL_GameManager::Parent& p) { return std::make_shared<FakeState>(p); }, ZL_Static::layerInGame);
        // The cast relies on the factory just above, which makes a FakeState. The pointer does not
        // own the state: once a test has the manager change to another state, play must no longer
        // be used.
        play = static_cast<FakeState*>(ZL_GameManager::getInstance().currentGameState());
    }

    // Undoes SetUp so that nothing static keeps objects of this test alive. The game singletons go
    // first, while the slots, layers and services that a state may use on its way out still exist;
    // those are released afterwards.
    void TearDown() override {
        qtest::resetGameSingletons();
        ZL_Static::warningTextMenuBar.reset();
        ZL_Static::bonusTextMenuBar.reset();
        ZL_Static::shopMenuBar.reset();
        ZL_Static::premiumMenuBar.reset();
        ZL_Hooks::showWarning = nullptr;
        // The layers are static and outlive the test, but the stage belongs to the fixture. They
        // are emptied and also detached, so the next SetUp can place them on its own stage.
        for (const auto& layer : {ZL_Static::layerInGame, ZL_Static::layerParticleInGame, ZL_Static::layerMenuBar,
                                  ZL_Static::layerParticle, ZL_Static::layerWarning, ZL_Static::layerTransition}) {
            layer->removeChildren();
            layer->removeFromParent();
        }
        ZL_Status::collectibles.clear();
        ZL_Status::finishedGame = 0;
        ZL_Status::tutorialCounter = 0;
        ZL_Static::indexCardToDiscard = -1;
        qp::services::CloudBackendService::install(nullptr);
        qp::SoundSystem::install(nullptr);
        qp::ui::Theme::install(nullptr);
        ZL_World::assetManager.reset();
        qp::setDataDir("");
        // With an error code remove_all does not throw a filesystem error, so a directory that
        // cannot be deleted does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }

    // Creates a dialog on the warning layer. Without an owner it belongs to the play state, which
    // is also the current one; passing another state separates the two roles.
    template <class T>
    std::shared_ptr<T> makeDialog(ZL_GameState* owner = nullptr) {
        return ZL_MenuBar::create<T>(ZL_Static::layerWarning, owner ? owner : play);
    }

    // Plays one finger going down and up at a stage position. The processor advances after each
    // half, so the beginning and the end are handled as two separate steps and not as one batch.
    void tap(double x, double y) {
        touches.enqueue(0, qp::TouchPhase::Began, x, y);
        touches.advance();
        touches.enqueue(0, qp::TouchPhase::Ended, x, y);
        touches.advance();
    }
    // Compares exactly, without tolerance. That suits the dim layer, whose expected edges are
    // whole numbers.
    static bool sameRect(const qp::Rect& a, const qp::Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    // Bounds taken against nullptr are in global coordinates, the same space that tap() uses. A
    // button at x 100 with width 60 gives 130.
    static qp::Point centreOf(const qp::DisplayObject& o) {
        qp::Rect r = o.bounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Touches the place where the button lies and does not trigger the button directly. Whatever
    // covers it therefore gets the touch first, which the test with two dialogs relies on.
    void press(const std::shared_ptr<qp::ui::Button>& button) {
        qp::Point p = centreOf(*button);
        tap(p.x, p.y);
    }
    // Counts since the last clearLog, or since SetUp if the log was never cleared. Each comparison
    // adds 0 or 1.
    int clicks() const {
        int n = 0;
        for (const auto& entry : sound->log()) n += entry.name == "click";
        return n;
    }
    // Three cards "c0", "c1", "c2" in the stash.
    static void fillStash() {
        // Cards are appended to what is already there, so a caller that needs exactly three must
        // start from an empty stash.
        for (int i = 0; i < 3; ++i) {
            auto record = std::make_shared<ZL_XmlRecord>("collectible", "");
            record->addChild(ZL_XmlRecord("id", "c" + std::to_string(i)));
            record->addChild(ZL_XmlRecord("type", "F"));
            ZL_Status::collectibles.push_back(std::make_shared<ZL_Collectible>(record));
        }
    }
    static Log stashIds() {
        Log ids;
        for (const auto& c : ZL_Status::collectibles) ids.push_back(c->id);
        return ids;
    }
    qp::Bitmap draw() { return qtest::renderStage(*backend, *stage); }

    // Static because they live as long as the suite: SetUpTestSuite fills them and
    // TearDownTestSuite hands them back to be closed.
    static inline std::unique_ptr<qp::RenderBackend> backend;
    static inline std::unique_ptr<qtest::GeneratedAssets> assets;

    std::string m_dataDir;
    // Must stay declared before touches, which is built from *stage. Members are initialised in
    // order of declaration and destroyed in reverse, so the stage also outlives the processor.
    std::shared_ptr<qp::Stage> stage = std::make_shared<qp::Stage>(SCREEN_W, SCREEN_H);
    qp::TouchProcessor touches{*stage};
    std::shared_ptr<qp::VirtualSoundSystem> sound;
    std::shared_ptr<RecordingCloud> cloud;
    std::shared_ptr<qp::Quad> underlay;
    int touchesUnder = 0;
    FakeState* play = nullptr;
};

// ------------------------------------------------------------ command table

struct OkRow {
    const char* command;
    // Written to ZL_Static::indexCardToDiscard before the dialog opens.
    int32_t discardIndex;
    Log toCurrent;  // "command @stash/finishedGame" as the current state got them
    Log toOwner;
    Log stashAfter;
    // Both are to be read against the values set before each row: finishedGame starts at 2 and
    // tutorialCounter at 6, so 2 and 6 here mean untouched.
    int32_t finishedGameAfter, tutorialAfter;
    int shopShows, premiumShows;
    // Applies to the message dialog alone; the second dialog is expected to report nothing for the
    // same row.
    const char* analytics;  // what the message dialog reports; nullptr for none
};

// Each row starts with c0, c1, c2 in the stash. Discarding index 1 leaves c0 and c2, and "@2" in
// the refresh shows that the card was gone before the command was sent. Index -1 and index 3, one
// past the last card, remove nothing, yet the refresh is still sent with "@3". For newGamePlus the
// count goes from 2 to 3 between the two commands, the stash is kept and the tutorial counter ends
// at 100. "OpenShop" shows that commands are matched with regard to case.
const OkRow OK_ROWS[] = {
    {"openShop", -1, {}, {}, {"c0", "c1", "c2"}, 2, 6, 1, 0, "Opened Screen From Warning::Shop Screen"},
    {"openPremium", -1, {}, {}, {"c0", "c1", "c2"}, 2, 6, 0, 1, "Opened Screen From Warning::Premium Screen"},
    // The fresh run (stash emptied, its reset's own commands) comes between
    // the two commands.
    {"resetData",
     -1,
     {"newGamePre @3/2", "recalcUpgrades @0/0", "forceStopBonus @0/0", "newGame @0/0"},
     {},
     {},
     0,
     0,
     0,
     0,
     "Data::Reset Data"},
    {"newGamePlus", -1, {"newGamePre @3/2", "newGamePlus @3/3"}, {}, {"c0", "c1", "c2"}, 3, 100, 0, 0,
     "Data::New Game Plus"},
    // The refresh goes to the state that owns the dialog, not the current one.
    {"discardCard", 1, {}, {"refreshCollectible @2/2"}, {"c0", "c2"}, 2, 6, 0, 0, nullptr},
    {"discardCard", 0, {}, {"refreshCollectible @2/2"}, {"c1", "c2"}, 2, 6, 0, 0, nullptr},
    {"discardCard", -1, {}, {"refreshCollectible @3/2"}, {"c0", "c1", "c2"}, 2, 6, 0, 0, nullptr},
    {"discardCard", 3, {}, {"refreshCollectible @3/2"}, {"c0", "c1", "c2"}, 2, 6, 0, 0, nullptr},
    // Outside the table: the dialog only closes; nothing reaches a state.
    {"", -1, {}, {}, {"c0", "c1", "c2"}, 2, 6, 0, 0, nullptr},
    {"recalcUpgrades", -1, {}, {}, {"c0", "c1", "c2"}, 2, 6, 0, 0, nullptr},
    {"OpenShop", -1, {}, {}, {"c0", "c1", "c2"}, 2, 6, 0, 0, nullptr},
};

// Runs the eleven rows once for each of the two dialogs, 22 openings in all. Every run restores
// the starting values first, so no row depends on the one before it.
TEST_F(DialogTest, OkRunsItsRowOfTheCommandTableWithOneClick) {
    // The owner is a second state, so the rows that talk to "the current
    // state" and the one that talks to "the owner" can be told apart.
    auto owner = std::make_shared<FakeState>(ZL_Static::layerInGame);
    // This state is not handed to ZL_GameManager, so play stays the current state and the test has
    // to call initBeforeLoad itself.
    owner->initBeforeLoad();
    for (bool messageDialog : {true, false}) {
        for (const OkRow& row : OK_ROWS) {
            // All runs share the checks below, so a failure would not tell which row it belongs to
            // without this text.
            SCOPED_TRACE(std::string(messageDialog ? "message dialog, " : "second dialog, ") + "\"" + row.command +
                         "\" index " + std::to_string(row.discardIndex));
            // The clearing is needed because fillStash appends and the previous row may have left
            // anything from no cards to three.
            ZL_Status::collectibles.clear();
            fillStash();
            ZL_Status::finishedGame = 2;
            ZL_Status::tutorialCounter = 6;
            ZL_Static::indexCardToDiscard = row.discardIndex;
            // New fakes for every row, so their counts start at 0 and the expected values are
            // those of a single press.
            auto shop = std::make_shared<FakeShop>();
            auto premium = std::make_shared<FakePremium>();
            ZL_Static::shopMenuBar = shop;
            ZL_Static::premiumMenuBar = premium;
            play->commands.clear();
            owner->commands.clear();
            cloud->infos.clear();
            // Makes clicks() further down mean the clicks of this one press.
            sound->clearLog();

            // The checks need only what the two dialogs share, so they go through the common base.
            // The openings are made on the concrete types inside the branches.
            std::shared_ptr<ZL_MessageDialogBar> dialog;
            if (messageDialog) {
                auto d = makeDialog<ZL_WarningTextMenuBar>(owner.get());
                // The arguments are the text, the command of OK, the command of Cancel, then the
                // labels of OK and Cancel. A further false, used in other tests, opens the dialog
                // without Cancel.
                d->showWarning("Sure?", row.command, "", "YES", "NO");
                dialog = d;
            } else {
                auto d = makeDialog<ZL_BonusTextMenuBar>(owner.get());
                d->showWarning("Sure?", row.command, "", "YES", "NO");
                dialog = d;
            }
            press(dialog->okButton());

            EXPECT_EQ(play->commands, row.toCurrent);
            EXPECT_EQ(owner->commands, row.toOwner);
            EXPECT_EQ(stashIds(), row.stashAfter);
            EXPECT_EQ(ZL_Status::finishedGame, row.finishedGameAfter);
            EXPECT_EQ(ZL_Status::tutorialCounter, row.tutorialAfter);
            EXPECT_EQ(shop->shows, row.shopShows);
            EXPECT_EQ(premium->shows, row.premiumShows);
            Log expectedAnalytics;
            // A row's analytics text counts for the message dialog only; in every other case the
            // expected list stays empty, so an unexpected report fails as well.
            if (messageDialog && row.analytics) expectedAnalytics.push_back(row.analytics);
            EXPECT_EQ(cloud->infos, expectedAnalytics);
            EXPECT_FALSE(dialog->sprite()->visible());
            // Exactly one click, also for a command outside the table: the sound belongs to the
            // press and not to what the command does.
            EXPECT_EQ(clicks(), 1);
            // The commands stay stored after closing.
            EXPECT_EQ(dialog->okCommand(), row.command);
            // Takes the dialog off the warning layer, so it cannot lie in the way of the next
            // row's dialog.
            dialog->destroy();
        }
    }
}

// SetUp puts nothing into the shop and premium slots, so both commands meet a null pointer here.
// The dialog must still close and click as usual.
TEST_F(DialogTest, ScreensReachedThroughEmptySlotsOnlyClose) {
    auto dialog = makeDialog<ZL_WarningTextMenuBar>();
    for (const char* command : {"openShop", "openPremium"}) {
        SCOPED_TRACE(command);
        sound->clearLog();
        dialog->showWarning("Short of gold", command, "", "SHOP", "CANCEL");
        press(dialog->okButton());
        EXPECT_FALSE(dialog->sprite()->visible());
        EXPECT_EQ(clicks(), 1);
    }
    // One report for each of the two commands: the analytics line is sent even though there is no
    // bar to show.
    EXPECT_EQ(cloud->infos.size(), 2u);
}

// OK carries "resetData" in every round, so a Cancel that ran the wrong command would empty the
// stash. Its own command is stored but must not run either.
TEST_F(DialogTest, CancelOnlyClosesWithOneClickWhateverItsCommand) {
    fillStash();
    // A valid index on purpose: if Cancel did run "discardCard", c0 would disappear and the size
    // check at the end would fail.
    ZL_Static::indexCardToDiscard = 0;
    for (const char* command : {"", "resetData", "discardCard", "openShop"}) {
        SCOPED_TRACE(command);
        auto shop = std::make_shared<FakeShop>();
        ZL_Static::shopMenuBar = shop;
        sound->clearLog();
        auto dialog = makeDialog<ZL_WarningTextMenuBar>();
        dialog->showWarning("Sure?", "resetData", command);
        press(dialog->cancelButton());
        EXPECT_FALSE(dialog->sprite()->visible());
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(dialog->cancelCommand(), command);
        EXPECT_EQ(shop->shows, 0);
        dialog->destroy();
    }
    // Checked once after the loop, since nothing is cleared between the rounds: a side effect of
    // any of the four commands would still show here.
    EXPECT_TRUE(play->commands.empty());
    EXPECT_EQ(ZL_Status::collectibles.size(), 3u);
    EXPECT_TRUE(cloud->infos.empty());
}

// The second opening stores an empty OK command over "resetData". Were the old one still there,
// the press would log commands in the play state and empty the stash.
TEST_F(DialogTest, ALaterOpeningReplacesTheCommandsOfTheFirst) {
    fillStash();
    auto dialog = makeDialog<ZL_WarningTextMenuBar>();
    dialog->showWarning("Delete everything?", "resetData", "", "YES", "CANCEL");
    dialog->showWarning("Saved.", "", "", "OK", "", false);
    press(dialog->okButton());
    EXPECT_TRUE(play->commands.empty());
    EXPECT_EQ(ZL_Status::collectibles.size(), 3u);
    EXPECT_EQ(clicks(), 1);
}

// ------------------------------------------------------------ touches

TEST_F(DialogTest, DimLayerTakesEveryTouchOutsideTheBoxFromItsFirstFrame) {
    // The quad under the dialog is the probe in this test: touchesUnder rises when a touch gets
    // through to it and stands still when the dialog takes the touch.
    auto dialog = makeDialog<ZL_WarningTextMenuBar>();
    // Built hidden: touches go through.
    tap(5, 5);
    EXPECT_EQ(touchesUnder, 1);

    dialog->showWarning("Hello", "", "", "OK", "", false);
    // No frame has run since the opening.
    qp::Rect box = dialog->box()->bounds(nullptr);
    // Two opposite corners of the screen, then a point 3 units left of the box at half its height
    // and one 3 units below its lower edge.
    const qp::Point outside[] = {{2, 2}, {SCREEN_W - 2.0, SCREEN_H - 2.0}, {box.x - 3, box.y + box.height / 2},
                                 {box.x + box.width / 2, box.y + box.height + 3}};
    for (qp::Point p : outside) tap(p.x, p.y);
    // Inside the box, off the buttons.
    tap(box.x + 20, box.y + box.height - 20);
    // Still 1 after four taps outside the box and one inside it. The dialog also stays open and
    // silent, so a touch beside the buttons neither closes it nor clicks.
    EXPECT_EQ(touchesUnder, 1);
    EXPECT_TRUE(dialog->sprite()->visible());
    EXPECT_EQ(clicks(), 0);

    // Even a dim layer faded out completely still guards the screen.
    dialog->dimLayer()->setAlpha(0);
    tap(2, 2);
    EXPECT_EQ(touchesUnder, 1);

    dialog->hide();
    tap(2, 2);
    // Goes from 1 to 2, so a hidden dialog no longer holds touches back, although its sprite has
    // not been destroyed.
    EXPECT_EQ(touchesUnder, 2);
}

TEST_F(DialogTest, SecondDialogStandsAboveTheFirstAndBlocksIt) {
    // Made in the play state's order: the message dialog first.
    auto warning = makeDialog<ZL_WarningTextMenuBar>();
    // Creation order decides which dialog is on top: both go to the same layer, and the one made
    // later gets the higher child index.
    auto bonus = makeDialog<ZL_BonusTextMenuBar>();
    fillStash();
    ZL_Static::indexCardToDiscard = 0;
    warning->showWarning("Discard?", "discardCard", "", "YES", "NO");
    bonus->showWarning("Bonus!", "", "", "NICE", "", false);
    EXPECT_GT(ZL_Static::layerWarning->getChildIndex(bonus->sprite().get()),
              ZL_Static::layerWarning->getChildIndex(warning->sprite().get()));

    // The first dialog's Cancel lies under the second's dim layer.
    press(warning->cancelButton());
    // Nothing happened to either dialog, and no click was heard: the touch ended at the upper
    // dialog's dim layer and did not reach the button below it.
    EXPECT_TRUE(warning->sprite()->visible());
    EXPECT_TRUE(bonus->sprite()->visible());
    EXPECT_EQ(clicks(), 0);

    press(bonus->okButton());
    EXPECT_FALSE(bonus->sprite()->visible());
    press(warning->okButton());
    EXPECT_FALSE(warning->sprite()->visible());
    // Once the upper dialog is closed the lower one works again: its OK discards c0, taking the
    // stash from 3 cards to 2. The two clicks are the two OK presses; the blocked press added
    // none.
    EXPECT_EQ(ZL_Status::collectibles.size(), 2u);
    EXPECT_EQ(clicks(), 2);
}

// ------------------------------------------------------------ look and layout

TEST_F(DialogTest, OkStandsAboveCancelCentredInTheWell) {
    auto dialog = makeDialog<ZL_WarningTextMenuBar>();
    // A button that touches the edge of the well still counts as inside. There is no tolerance, so
    // sticking out by any amount fails.
    auto inWell = [&](const qp::DisplayObject& button) {
        qp::Rect well = dialog->well()->bounds(nullptr), b = button.bounds(nullptr);
        return b.x >= well.x && b.y >= well.y && b.x + b.width <= well.x + well.width &&
               b.y + b.height <= well.y + well.height;
    };
    // Takes the top and bottom of the whole column of buttons, so it serves one button as well as
    // two. If the column ran from 100 to 180, its middle, 140, would have to lie within 1.2 of the
    // middle of the well. Sideways OK is enough, as the test compares Cancel's x with that of OK.
    auto expectCentred = [&](double top, double bottom) {
        qp::Rect well = dialog->well()->bounds(nullptr), ok = dialog->okButton()->bounds(nullptr);
        EXPECT_NEAR(ok.x + ok.width / 2, well.x + well.width / 2, 1.2);
        EXPECT_NEAR((top + bottom) / 2, well.y + well.height / 2, 1.2);
    };

    dialog->showWarning("Buy more?", "openShop", "", "SHOP", "CANCEL");
    ASSERT_EQ(dialog->buttonGroup()->numChildren(), 2);
    EXPECT_EQ(dialog->buttonGroup()->childAt(0), dialog->okButton().get());
    EXPECT_EQ(dialog->buttonGroup()->childAt(1), dialog->cancelButton().get());
    qp::Rect ok = dialog->okButton()->bounds(nullptr), cancel = dialog->cancelButton()->bounds(nullptr);
    // Strictly less, so the buttons may not even touch.
    EXPECT_LT(ok.y + ok.height, cancel.y);
    EXPECT_NEAR(ok.x, cancel.x, 1e-9);
    EXPECT_TRUE(inWell(*dialog->okButton()));
    EXPECT_TRUE(inWell(*dialog->cancelButton()));
    expectCentred(ok.y, cancel.y + cancel.height);
    EXPECT_EQ(dialog->okButton()->defaultLabel()->text(), "SHOP");
    EXPECT_EQ(dialog->cancelButton()->defaultLabel()->text(), "CANCEL");

    // A plain message takes Cancel out: OK alone, centred.
    dialog->showWarning("Done.", "", "", "NICE", "", false);
    // Cancel is really taken out of the group and not just made invisible; otherwise the layout
    // could keep room for it and OK would not be centred.
    EXPECT_EQ(dialog->buttonGroup()->numChildren(), 1);
    // Read again because the new opening moved the button; the earlier rectangle is a copy and
    // does not follow it.
    ok = dialog->okButton()->bounds(nullptr);
    expectCentred(ok.y, ok.y + ok.height);
    EXPECT_TRUE(inWell(*dialog->okButton()));

    // The next question puts Cancel back under OK.
    dialog->showWarning("Sure?", "resetData", "", "YES", "CANCEL");
    // Fatal on failure, since the next line asks for the second child.
    ASSERT_EQ(dialog->buttonGroup()->numChildren(), 2);
    EXPECT_EQ(dialog->buttonGroup()->childAt(1), dialog->cancelButton().get());
    EXPECT_LT(dialog->okButton()->bounds(nullptr).y, dialog->cancelButton()->bounds(nullptr).y);
}

// Opens a short text first and a long one second on the same dialog, so the box has to grow from
// an existing layout and not just come out large when new.
TEST_F(DialogTest, BoxIsCentredAndScaledTitleCentredAcrossItsTop) {
    auto dialog = makeDialog<ZL_WarningTextMenuBar>();
    dialog->showWarning("Short.", "", "");
    // Kept as a number before the second opening changes the box.
    const double shortHeight = dialog->box()->bounds(nullptr).height;
    dialog->showWarning("A message long enough to need many lines in the box, so the box must grow to hold "
                        "all of them without covering the buttons or running out of the frame at the bottom.",
                        "", "");
    // The panel carries the screen scale, so everything inside it is laid out in design units.
    // That is why the wrap width further down can equal TEXT_WIDTH without a factor.
    EXPECT_EQ(dialog->panel()->scaleX(), 1.125);
    EXPECT_EQ(dialog->panel()->scaleY(), 1.125);
    qp::Rect box = dialog->box()->bounds(nullptr);
    EXPECT_GT(box.height, shortHeight);
    EXPECT_NEAR(box.x + box.width / 2, SCREEN_W / 2.0, 1);
    EXPECT_NEAR(box.y + box.height / 2, SCREEN_H / 2.0, 1);
    EXPECT_LE(box.width, SCREEN_W);

    qp::Rect title = dialog->titleLabel()->bounds(nullptr);
    EXPECT_NEAR(title.x + title.width / 2, box.x + box.width / 2, 1.2);
    qp::Rect text = dialog->descriptionLabel()->bounds(nullptr), well = dialog->well()->bounds(nullptr);
    // Text and well stand side by side, so the title has to end above whichever of the two begins
    // higher.
    EXPECT_LT(title.y + title.height, std::min(text.y, well.y));
    EXPECT_LE(text.x + text.width, well.x);
    EXPECT_LE(text.y + text.height, box.y + box.height);
    EXPECT_EQ(dialog->descriptionLabel()->wrapWidth(), ZL_MessageDialogBar::TEXT_WIDTH);

    // The dim layer covers the whole screen at its real size, not the scaled design frame.
    EXPECT_TRUE(sameRect(dialog->dimLayer()->bounds(nullptr), {0, 0, SCREEN_W, SCREEN_H}));
    EXPECT_EQ(dialog->dimLayer()->alpha(), 0.5);
    EXPECT_EQ(dialog->dimLayer()->color(), 0x000000u);

    // A screen resize lays it out again.
    ZL_World::GAME_WIDTH = 640;
    // Changing the screen values alone moves nothing; resize() reads them. The scale is left at
    // 1.125, and the new middle is 640 / 2 = 320 across and 360 / 2 = 180 down.
    ZL_World::GAME_HEIGHT = 360;
    dialog->resize();
    box = dialog->box()->bounds(nullptr);
    EXPECT_NEAR(box.x + box.width / 2, 320, 1);
    EXPECT_NEAR(box.y + box.height / 2, 180, 1);
    EXPECT_TRUE(sameRect(dialog->dimLayer()->bounds(nullptr), {0, 0, 640, 360}));
}

// One dialog object serves many messages, so a title given for one of them must not remain for the
// next. An opening without a title has to put the standard one back.
TEST_F(DialogTest, TitleComesBackAfterATitledMessage) {
    auto warning = makeDialog<ZL_WarningTextMenuBar>();
    auto bonus = makeDialog<ZL_BonusTextMenuBar>();
    EXPECT_EQ(warning->titleLabel()->text(), "Hey You!");
    EXPECT_EQ(bonus->titleLabel()->text(), "Hey You!");
    warning->showWarningWithTitle("Hooray! Center of the Earth!", "You made it", "", "", "NICE", "", false);
    EXPECT_EQ(warning->titleLabel()->text(), "Hooray! Center of the Earth!");
    EXPECT_EQ(warning->descriptionLabel()->text(), "You made it");
    warning->showWarning("Next", "", "");
    EXPECT_EQ(warning->titleLabel()->text(), "Hey You!");
    bonus->showWarning("Bonus", "", "");
    EXPECT_EQ(bonus->titleLabel()->text(), "Hey You!");
}

// ------------------------------------------------------------ laid-out tree

// Shortest text that reads back as the same double.
std::string num(double v) {
    // The shortest form of a double takes at most 24 characters, so the buffer cannot be too
    // small.
    char buf[32];
    // Adding 0.0 turns a negative zero into a plain one, so "-0" and "0" cannot make two equal
    // layouts differ in the record. to_chars writes no terminating null, which is why the string
    // is built from the end pointer it returns.
    const auto r = std::to_chars(buf, buf + sizeof buf, v + 0.0);
    return std::string(buf, r.ptr);
}

// The dialog's tree as a page of text, a line a node, depth first: kind,
// name, position, scale, pivot, own size, visibility, alpha, a text's text,
// wrap width and lines. What is read here changes nothing, so a layout the
// opening left undone shows as it stands; the global bounds come from a
// second walk, as measuring lays buttons and groups out.
void describeNode(const qp::DisplayObject& o, int depth, std::string& out) {
    // Each level is indented by two spaces, so a grandchild of the root starts after four. The
    // indentation and the order of the children are part of the compared text: moving a node in
    // the tree changes the record even when it looks the same on screen.
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + o.kind();
    if (!o.name().empty()) out += " '" + o.name() + "'";
    out += " at " + num(o.x()) + "," + num(o.y()) + " scale " + num(o.scaleX()) + "," + num(o.scaleY()) +
           " pivot " + num(o.pivotX()) + "," + num(o.pivotY());
    auto size = [&](double w, double h) { out += " size " + num(w) + "x" + num(h); };
    // The first matching type supplies the size, and a node of none of these types is written
    // without one. A visible 360 by 640 dim layer at half strength ends in " size 360x640 shown
    // alpha 0.5".
    if (auto* t = dynamic_cast<const qp::TextField*>(&o)) {
        const qp::Rect b = t->localBounds();
        size(b.width, b.height);
        out += " text '" + t->text() + "' wrap " + num(t->wrapWidth()) + " lines";
        for (const auto& l : t->layout().lines)
            out += " (" + num(l.x) + "," + num(l.y) + " w " + num(l.width) + " n " + std::to_string(l.numGlyphs) + ")";
    } else if (auto* b = dynamic_cast<const qp::ui::Button*>(&o)) {
        // Read from the button's own fields and not from its bounds, since measuring would lay the
        // button out during this walk.
        size(b->buttonWidth(), b->buttonHeight());
    } else if (auto* n = dynamic_cast<const qp::NineSliceImage*>(&o)) {
        size(n->localBounds().width, n->localBounds().height);
    } else if (auto* q = dynamic_cast<const qp::Quad*>(&o)) {
        size(q->localBounds().width, q->localBounds().height);
    }
    out += o.visible() ? " shown" : " hidden";
    out += " alpha " + num(o.alpha()) + "\n";
    // asContainer() gives null for a node that cannot have children, which ends the recursion.
    if (auto* c = o.asContainer())
        for (const qp::DisplayObjectPtr& child : c->children()) describeNode(*child, depth + 1, out);
}

// Writes where each node finally lies on the screen, after all the scales and pivots above it.
// Together with describeNode this tells a changed local value from one that merely moved with its
// parent.
void describeBounds(const qp::DisplayObject& o, int depth, std::string& out) {
    const qp::Rect b = o.bounds(nullptr);
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + o.kind() + " bounds " + num(b.x) + "," + num(b.y) +
           " " + num(b.width) + "x" + num(b.height) + "\n";
    if (auto* c = o.asContainer())
        for (const qp::DisplayObjectPtr& child : c->children()) describeBounds(*child, depth + 1, out);
}

// The order of the two walks matters. If the bounds were taken first, measuring would finish a
// pending layout and the node lines could no longer show that an opening had left it undone.
std::string describeTree(const qp::DisplayObject& root) {
    std::string out;
    describeNode(root, 0, out);
    describeBounds(root, 0, out);
    return out;
}

// tests/golden/<name>.txt as sections "## title\n...", in order.
using Sections = std::vector<std::pair<std::string, std::string>>;

// The record lies in the source tree and not in the build directory, so an update run changes the
// stored file itself.
std::string goldenTextPath(const std::string& name) {
    return std::string(QUARVEL_SOURCE_DIR) + "/tests/golden/" + name + ".txt";
}

// A file that cannot be opened gives an empty list, which the caller then reports as a wrong
// number of sections together with the path.
Sections readSections(const std::string& path) {
    Sections sections;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Finding "## " at position 0 makes this a test for a prefix. The lines "## a", "x", "y"
        // become the section "a" with the text "x\ny\n", as getline removes the line end and it is
        // put back. Lines before the first header are dropped. A dialog text with a line break
        // spans two lines in the record and is joined again in the same way.
        if (line.rfind("## ", 0) == 0) sections.emplace_back(line.substr(3), "");
        else if (!sections.empty())
            sections.back().second += line + "\n";
    }
    return sections;
}

// The message dialog laid out for each opening of a sequence, compared
// with the layout recorded in tests/golden/message_dialog_layout.txt:
// short and long texts, with and without Cancel, a title, a text with line
// breaks, an empty one, the same opening twice, screen resizes between
// 360x640 and 720x1280, and a dialog built at the larger size. Each step
// starts from what the one before left, so a layout kept from an earlier
// opening must be the one the new opening gives. QUARVEL_UPDATE_GOLDEN=1
// rewrites the record.
TEST_F(DialogTest, EachOpeningLaysOutTheRecordedTree) {
    // Sets the globals only. A dialog follows when its resize() is called or when it is built
    // afterwards. 2.25 is 720 / 320, twice the scale of the small screen.
    auto screen = [](double w, double h, double scale) {
        ZL_World::GAME_WIDTH = w;
        ZL_World::GAME_HEIGHT = h;
        ZL_World::SCALE_ROUNDED = ZL_World::SCALE = scale;
    };
    const std::string timeAway = "While you away, you've earned 1.52M Gold, found 37 Diamond and dug 12 Chest";
    const std::string store = "3600 Diamonds have been added";
    const std::string question =
        "Start from the beginning? You'll gain +25% digging power from every artifact you keep.";
    const std::string longText =
        "A message long enough to need many lines in the box, so the box must grow to hold all of them "
        "without covering the buttons or running out of the frame at the bottom.";

    std::shared_ptr<ZL_WarningTextMenuBar> warning = makeDialog<ZL_WarningTextMenuBar>();
    std::shared_ptr<ZL_BonusTextMenuBar> bonus;
    // The dialog that gets described after each step. It points to the message dialog until the
    // step that builds the second one switches it over.
    std::shared_ptr<ZL_MessageDialogBar> shown = warning;
    // The name is the section's title in the record and is compared too, so renaming or reordering
    // a step calls for a new record.
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    // The first step does nothing, so the record begins with the dialog as built and still hidden.
    // The lambdas capture by reference, which lets one step change bonus and shown for the steps
    // after it.
    const Step steps[] = {
        {"built at 360x640", [] {}},
        {"short alone", [&] { warning->showWarning("Done.", "", "", "NICE", "CANCEL", false); }},
        {"long with cancel", [&] { warning->showWarning(longText, "openShop", "", "SHOP", "CANCEL"); }},
        {"the same again", [&] { warning->showWarning(longText, "openShop", "", "SHOP", "CANCEL"); }},
        {"titled", [&] { warning->showWarningWithTitle("Hooray! Center of the Earth!", "You made it", "", "", "NICE",
                                                       "", false); }},
        {"store", [&] { warning->showWarning(store, "", "", "OK", "CANCEL", false); }},
        {"resized to 720x1280", [&] {
             // The size has to change before resize(), which lays out with the values it finds at
             // that moment.
             screen(720, 1280, 2.25);
             warning->resize();
         }},
        {"time away at 720x1280", [&] { warning->showWarning(timeAway, "", "", "NICE!", "CANCEL", false); }},
        {"question at 720x1280", [&] { warning->showWarning(question, "newGamePlus", "", "YES", "NO"); }},
        {"closed and opened again", [&] {
             warning->hide();
             warning->showWarning(question, "newGamePlus", "", "YES", "NO");
         }},
        {"line breaks", [&] {
             warning->showWarning("You don't have enough diamond!\nDo you want to buy more of them in the premium "
                                  "shop?",
                                  "openPremium", "", "OK", "CANCEL");
         }},
        {"empty text", [&] { warning->showWarning("", "", "", "OK", "CANCEL", false); }},
        {"resized to 360x640", [&] {
             screen(SCREEN_W, SCREEN_H, 1.125);
             warning->resize();
         }},
        {"time away at 360x640", [&] { warning->showWarning(timeAway, "", "", "NICE!", "CANCEL", false); }},
        {"second dialog built at 720x1280", [&] {
             screen(720, 1280, 2.25);
             // Built inside the step and not at the top, so that the large screen is already in
             // force during its construction.
             bonus = makeDialog<ZL_BonusTextMenuBar>();
             shown = bonus;
         }},
        {"second dialog store", [&] { bonus->showWarning(store, "", "", "NICE", "CANCEL", false); }},
        {"second dialog time away", [&] { bonus->showWarning(timeAway, "", "", "NICE!", "CANCEL", false); }},
    };

    Sections actual;
    // Each tree is described right after its step and kept as text, because the next step changes
    // the same objects.
    for (const Step& step : steps) {
        step.run();
        actual.emplace_back(step.name, describeTree(*shown->sprite()));
    }

    const std::string path = goldenTextPath("message_dialog_layout");
    const char* update = std::getenv("QUARVEL_UPDATE_GOLDEN");
    // getenv gives null for a variable that is not set, so that is tested before the comparison.
    // Any value other than "1" leaves the record alone and compares as usual.
    if (update && std::string(update) == "1") {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // Every description ends in a line break, so the next "## " starts at the beginning of a
        // line, where readSections expects it.
        for (const auto& [name, text] : actual) out << "## " << name << "\n" << text;
        ASSERT_TRUE(out.good()) << path;
        // An update run ends here: it passes when the file could be written and compares nothing.
        return;
    }
    const Sections expected = readSections(path);
    // Fatal on failure, because the loop uses the same index for both lists.
    ASSERT_EQ(expected.size(), actual.size()) << path;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(expected[i].first, actual[i].first);
        EXPECT_EQ(expected[i].second, actual[i].second) << "after: " << actual[i].first;
    }
}

// ------------------------------------------------------------ life cycle

TEST_F(DialogTest, HideAndDestroyTwiceAndTheBackKeyAreHarmless) {
    // The dialog has never been opened at this point, so the two calls to hide() below act on one
    // that is hidden already.
    auto dialog = makeDialog<ZL_WarningTextMenuBar>();
    EXPECT_FALSE(dialog->sprite()->visible());
    dialog->hide();
    dialog->hide();
    EXPECT_FALSE(dialog->sprite()->visible());

    fillStash();
    dialog->showWarning("Delete everything?", "resetData", "", "YES", "CANCEL");
    // The back key hides every bar of the state, running no command.
    play->backButtonPressed();
    // Closed like a Cancel press but without the click: the empty command log, the full stash and
    // the zero clicks show that no button took part.
    EXPECT_FALSE(dialog->sprite()->visible());
    EXPECT_TRUE(play->commands.empty());
    EXPECT_EQ(ZL_Status::collectibles.size(), 3u);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(dialog->okCommand(), "resetData");

    dialog->destroy();
    EXPECT_EQ(dialog->sprite()->parent(), nullptr);
    // Counted after the first destroy(), so the comparison at the end shows that the second one
    // removes nothing else from the layer.
    const int warningChildren = ZL_Static::layerWarning->numChildren();
    dialog->destroy();
    dialog->hide();
    EXPECT_EQ(ZL_Static::layerWarning->numChildren(), warningChildren);
}

// Counts its own destruction.
int g_dialogsFreed = 0;
// Adds nothing but the counter to the real dialog, so the test watches the lifetime of an object
// that otherwise behaves like the one in the game.
class CountedDialog : public ZL_WarningTextMenuBar {
public:
    using ZL_WarningTextMenuBar::ZL_WarningTextMenuBar;
    ~CountedDialog() override { ++g_dialogsFreed; }
};

TEST_F(DialogTest, SlotInstanceDestroyedWithItsStateAndAgainViaTheSlotIsFreedOnce) {
    // The counter is global and would keep its value if the test ran more than once in the same
    // process.
    g_dialogsFreed = 0;
    // Like the start screen and then the play state: each new state destroys
    // the instance in the slot and publishes its own.
    auto publish = [](FakeState& s) {
        // The slot is empty when the first state is built, hence the check. For the second state
        // it still holds the first one's dialog, which destroy() then reaches through the slot.
        if (ZL_Static::warningTextMenuBar) ZL_Static::warningTextMenuBar->destroy();
        ZL_Static::warningTextMenuBar = ZL_MenuBar::create<CountedDialog>(ZL_Static::layerWarning, &s);
    };
    auto makeState = [&](const ZL_GameManager::Parent& p) {
        auto s = std::make_shared<FakeState>(p);
        // Has to be set before the state is returned: initMenuBars looks at makeBars while the
        // state is being built, and a later assignment would create no dialog.
        s->makeBars = publish;
        return s;
    };
    ZL_GameManager::getInstance().changeGameStateInstant(makeState, ZL_Static::layerInGame);
    // A weak pointer, so watching the dialog does not keep it alive and spoil the check for its
    // release.
    std::weak_ptr<ZL_WarningTextMenuBar> first = ZL_Static::warningTextMenuBar;
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(ZL_Static::layerWarning->numChildren(), 1);

    // The next state: the old state destroys its dialog, the new one
    // destroys the slot's instance (the same one) again and replaces it.
    ZL_GameManager::getInstance().changeGameStateInstant(makeState, ZL_Static::layerInGame);
    // The old state, the layer and the slot have all let go of the first dialog. A reference left
    // in any of them would keep this false and the counter at 0.
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(g_dialogsFreed, 1);
    // One child again, not two: the old sprite left the layer when its dialog was destroyed, and
    // the new one took its place.
    EXPECT_EQ(ZL_Static::layerWarning->numChildren(), 1);
    EXPECT_EQ(ZL_Static::layerWarning->childAt(0), ZL_Static::warningTextMenuBar->sprite().get());

    // The slot's dialog answers ZL_Static::showWarning.
    ZL_Static::showWarning("Through the registry", "", "", "OK", "", false);
    EXPECT_TRUE(ZL_Static::warningTextMenuBar->sprite()->visible());
    EXPECT_EQ(ZL_Static::warningTextMenuBar->descriptionLabel()->text(), "Through the registry");
    EXPECT_EQ(ZL_Static::warningTextMenuBar->buttonGroup()->numChildren(), 1);

    // Its state goes, then the slot lets go: freed once, on the slot's release.
    ZL_GameManager::reset();
    // Still 1, as the slot shares ownership and keeps the second dialog alive after its state has
    // gone.
    EXPECT_EQ(g_dialogsFreed, 1);
    // Called when the owning state no longer exists, so destroy() must get by without it.
    ZL_Static::warningTextMenuBar->destroy();
    ZL_Static::warningTextMenuBar.reset();
    // One for each of the two states that made a dialog; a double release would show as a higher
    // number.
    EXPECT_EQ(g_dialogsFreed, 2);
    EXPECT_EQ(ZL_Static::layerWarning->numChildren(), 0);

    // With the slot empty the registry's showWarning does nothing.
    ZL_Static::showWarning("Nobody listens");
}

// ------------------------------------------------------------ picture

TEST_F(DialogTest, Picture) {
    auto warning = makeDialog<ZL_WarningTextMenuBar>();
    warning->showWarning("You don't have enough diamond!\nDo you want to buy more of them in the premium shop?",
                         "openPremium", "", "OK", "CANCEL");
    // The text has one line break of its own, which makes two lines, so a count of three means
    // that wrapping added one more.
    EXPECT_EQ(warning->descriptionLabel()->layout().lines.size(), 3u);
    qp::Bitmap picture = draw();
    // Saved before the comparison, so the picture is there to look at when the comparison fails.
    picture.savePng(qtest::testOutputDir() + "/dialog.png");
    qtest::expectMatchesGolden(picture, "message_dialog");
}

}  // namespace

// The diamond shop: its eleven rows, the gold amounts that follow the layers
// broken, what a press charges and gives (chests opened at once through the
// shop's own dialog), the refused press and its offer of the premium
// screen, both stores written after every press, opening and closing, and
// its look.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PlayScreenFixture.h"
#include "WorkerScreensFixture.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_FoundItemMenuBar.h"
#include "p_menuBar/ZL_InGameMenuBar.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_menuBar/ZL_ShopMenuBar.h"
#include "p_menuBar/ZL_ShowCollectibleDescPopUpBar.h"
#include "qp/storage/DataDir.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using namespace workerscreens;
using Tree = nlohmann::ordered_json;

// Two artifacts of each grade.
std::string collectiblesTable() {
    // Seven grades with two cards each make 14 entries, with ids such as cF1 and cS2. Every grade
    // has cards, so whatever grade a chest draws, there is an artifact to give.
    std::vector<std::string> cards;
    for (const char* g : {"F", "E", "D", "C", "B", "A", "S"})
        for (int i = 1; i <= 2; ++i)
            cards.push_back("<id>c" + std::string(g) + std::to_string(i) + "</id><name>" + g + " card " +
                            std::to_string(i) + "</name><type>" + g +
                            "</type><textureName>cardPickaxe01</textureName><initialExp>20</initialExp>"
                            "<nextExp>50</nextExp><nextExpMult>0.2</nextExpMult>");
    return tablefixture::doc("collectibles", "collectible", cards);
}

// Counts what the artifact pop-up is handed.
class CountingPopUp : public ZL_ShowCollectibleDescPopUpBar {
public:
    using ZL_ShowCollectibleDescPopUpBar::ZL_ShowCollectibleDescPopUpBar;
    // The grade is noted before the call below, because the pointer is moved from there and must
    // not be read afterwards.
    void pendingCollectible(std::shared_ptr<ZL_Collectible> collectible) override {
        grades.push_back(collectible->type);
        ZL_ShowCollectibleDescPopUpBar::pendingCollectible(std::move(collectible));
    }
    std::vector<std::string> grades;
};

// Stands in for the cloud service and keeps what is reported, in order: events and screens go to
// separate lists, so a test can check one without the other.
class ScreenCloud final : public qp::services::CloudBackendService {
public:
    void start(const std::string&, const std::string&, const std::string&) override {}
    void logInfo(const std::string& text) override { events.push_back(text); }
    void logEvent(const std::string& screen) override { screens.push_back(screen); }
    Log events, screens;
};

// Builds a shop and a counting pop-up over the shared fixture, with real stores in a temporary
// folder and a small artifact table. Much of the state is static, so TearDown has to put back what
// SetUp changed.
class Shop : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The stores in a folder of the test's own, saving allowed.
        std::string tmpl = ::testing::TempDir() + "quarvel-shop-XXXXXX";
        // mkdtemp replaces the six X characters in place, which is why it gets the string's own
        // buffer and why the folder's name is read from tmpl afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
        ASSERT_TRUE(qp::setDataDir(m_dir));
        // Stores left open from before would still belong to the earlier folder; closed, they are
        // opened anew in this one.
        ZL_Status::closeStores();
        ZL_Status::ableToSave = true;

        ZL_Static::bitmapFontPinkFormat = qp::TextFormat{"PixelFont", 12, 0x5CD1A0, qp::TextFormat::Align::Left};
        ZL_Static::bitmapFontGoldDoubleFormat = qp::TextFormat{"PixelFont", 24, 0xFFFF00, qp::TextFormat::Align::Left};
        ZL_Static::collectibles.clear();
        ZL_Static::collectibleClass.clear();
        m_cards = std::make_unique<tablefixture::Tables>(
            std::map<std::string, std::string>{{"collectibles", collectiblesTable()}});
        // The call returns the text of its error, so an empty string means the table was loaded.
        ASSERT_EQ(ZL_Static::initCollectibles(m_cards->assets()), "");
        ZL_Status::collectibles.clear();
        ZL_Status::cardCollected = 0;
        // With no layers broken the gold rows stand at their base amounts of 100, 500 and 1000.
        ZL_Status::hpCounter = 0;
        ZL_Static::forceOpenChest = false;
        screenCloud = std::make_shared<ScreenCloud>();
        qp::services::CloudBackendService::install(screenCloud);

        shop = ZL_MenuBar::create<ZL_ShopMenuBar>(ZL_Static::layerMenuBar, play);
        shop->hide();
        popUp = ZL_MenuBar::create<CountingPopUp>(ZL_Static::layerWarning, play);
        popUp->hide();
        // Published here so that the artifacts from opened chests reach the counting pop-up.
        ZL_Static::showCollectiblePopUp = popUp;
        // Comes last because building and hiding the bars leaves traces of its own: hiding the
        // shop, for one, plays a click.
        clearLogs();
        screenCloud->events.clear();
        screenCloud->screens.clear();
    }
    void TearDown() override {
        // Pending writes end first, then the stores close, and only then is the folder removed; in
        // another order a late write could meet a missing folder.
        ZL_Status::finishSaves();
        ZL_Status::closeStores();
        qp::setDataDir("");
        std::filesystem::remove_all(m_dir);
        ZL_Status::ableToSave = false;
        shop->destroy();
        popUp->destroy();
        // Drops the static pointer as well, so that no later test is handed the destroyed pop-up.
        ZL_Static::showCollectiblePopUp.reset();
        ZL_Static::forceOpenChest = false;
        ZL_Status::collectibles.clear();
        ZL_Status::cardCollected = 0;
        ZL_Status::hpCounter = 0;
        m_cards.reset();
        Fixture::TearDown();
    }

    // The balance is changed through decrease and increase, so the present amount is taken off
    // whole before the new one is added: from 30 to 100 is minus 30, then plus 100.
    static void setDiamonds(double d) {
        ZL_Status::diamondDecrease(ZL_Status::diamond());
        ZL_Status::diamondIncrease(d);
    }
    static void setGold(double g) {
        ZL_Status::goldDecrease(ZL_Status::gold());
        ZL_Status::goldIncrease(g);
    }
    // Finishes pending writes, then reads the store from disk. Parsing is done without exceptions:
    // a missing or broken file gives a discarded value, for which is_object() is false, so callers
    // check that first.
    Tree stored(const std::string& store) {
        ZL_Status::finishSaves();
        std::ifstream in(m_dir + "/stores/" + store + ".json", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Tree::parse(text, nullptr, false);
    }
    long count(const std::string& prefix) const {
        // rfind with position 0 matches only at the start of the event, so the text inside a
        // longer event is not counted.
        return std::count_if(screenCloud->events.begin(), screenCloud->events.end(),
                             [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    }
    bool shown() const { return shop->sprite()->visible(); }

    std::string m_dir;
    std::unique_ptr<tablefixture::Tables> m_cards;
    std::shared_ptr<ScreenCloud> screenCloud;
    std::shared_ptr<ZL_ShopMenuBar> shop;
    std::shared_ptr<CountingPopUp> popUp;
};

// The amount is the base plus half the base times the square of the layers, cut to a whole number.
// For 20 layers and a base of 100 that is 100 + 50 * 400 = 20100; the square also makes -1 count
// as 1.
TEST(ShopGold, AnAmountGrowsWithTheSquareOfTheLayersBroken) {
    struct Case {
        double layers, base, amount;
    };
    const Case cases[] = {
        {0, 100, 100},   {0, 500, 500},     {0, 1000, 1000},
        {1, 100, 150},   {1, 500, 750},     {1, 1000, 1500},
        // A layer change before any tap leaves -1: the same as 1.
        {-1, 100, 150},  {-1, 500, 750},    {-1, 1000, 1500},
        {20, 100, 20100}, {20, 500, 100500}, {20, 1000, 201000},
        // The whole part: 100 + 50 * 9 = 550, 500 + 250 * 2.25 = 1062.5.
        {3, 100, 550},   {1.5, 500, 1062},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZL_ShopMenuBar::goldAmount(c.base, c.layers), c.amount) << c.base << " after " << c.layers;
}

// Checks texts, prices and layout row by row. Rows 0 to 2 sell gold, 3 to 6 single chests and 7 to
// 10 the same chests by ten, an order the other tests rely on when they press a row by number.
TEST_F(Shop, EveryRowInItsOrderWithItsPriceAndItsOwnBuyButton) {
    struct Case {
        const char* title;
        const char* subtitle;
        const char* price;
        bool x10;
    };
    // Sized by NUM_ROWS: a shop with fewer rows would not compile against this list, and an added
    // row would find an entry without texts.
    const Case cases[ZL_ShopMenuBar::NUM_ROWS] = {
        {"STACK OF GOLD", "100", "5 Dmnd", false},
        {"BAG OF GOLD", "500", "10 Dmnd", false},
        {"CHEST OF GOLD", "1K", "15 Dmnd", false},
        {"BRONZE CHEST", "Artf F - D", "3 Dmnd", false},
        {"SILVER CHEST", "Artf E - C", "5 Dmnd", false},
        {"GOLD CHEST", "Artf D - A", "10 Dmnd", false},
        {"PLATINUM CHEST", "Artf B - S", "20 Dmnd", false},
        {"BRONZE CHEST x10", "Artf F - D", "27 Dmnd", true},
        {"SILVER CHEST x10", "Artf E - C", "45 Dmnd", true},
        {"GOLD CHEST x10", "Artf D - A", "90 Dmnd", true},
        {"PLATINUM CHEST x10", "Artf B - S", "180 Dmnd", true},
    };
    shop->show();
    shop->update(16);
    for (int i = 0; i < ZL_ShopMenuBar::NUM_ROWS; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        EXPECT_EQ(shop->rowText(i, "labelTitle"), c.title);
        EXPECT_EQ(shop->rowText(i, "labelSubtitle"), c.subtitle);
        EXPECT_EQ(shop->buttonText(i, "labelName"), "BUY");
        EXPECT_EQ(shop->buttonText(i, "labelPrice"), c.price);
        EXPECT_EQ(shop->rowText(i, "labelX10"), c.x10 ? "X10" : "");
        // The name driver scripts reach it by.
        EXPECT_EQ(shop->buttonBuy(i)->name(), "buy:row" + std::to_string(i));
        // The row is wide enough for its texts and button at scale 1.125.
        const qp::Rect box = shop->row(i)->getChildByName("box")->bounds(nullptr);
        for (qp::DisplayObject* part : {shop->row(i)->getChildByName("labelTitle"),
                                        shop->row(i)->getChildByName("labelSubtitle"),
                                        static_cast<qp::DisplayObject*>(shop->buttonBuy(i))}) {
            const qp::Rect r = part->bounds(nullptr);
            EXPECT_GE(r.x, box.x);
            EXPECT_LE(r.x + r.width, box.x + box.width) << part->name();
            EXPECT_LE(r.y + r.height, box.y + box.height) << part->name();
        }
    }
    // The ten-chest rows cost nine singles.
    for (int i = 7; i <= 10; ++i) EXPECT_EQ(shop->price(i), 9 * shop->price(i - 4)) << i;
}

// Follows one press per case through the balances, the artifacts, the sound, the reported events,
// the warning and both files. The refused cases take the same path, with the balances unchanged
// and the warning in place of the goods.
TEST_F(Shop, APressChargesGivesSoundsReportsAndSavesBothStores) {
    struct Case {
        const char* name;
        int row;
        double diamonds;
        double diamondsLeft;
        double goldGained;
        int cards;
        const char* sounds;
        const char* successEvent;  // "" for a refused press
        // Each letter is a grade the chest may give. The draw may land on any of them, so the test
        // only asks that each grade is in the string; gold rows and refused presses leave it
        // empty.
        std::string grades = "";   // the grades the chests gave, all in the row's range
    };
    const Case cases[] = {
        {"an exact balance buys", 0, 5, 0, 100, 0, "buy", "Gold Purchase::Successful Purchase Gold 1"},
        {"the third gold pack", 2, 20, 5, 1000, 0, "buy", "Gold Purchase::Successful Purchase Gold 3"},
        {"one bronze chest", 3, 3, 0, 0, 1, "buy", "Chest Purchase::Successful Purchase Bronze Chest", "FED"},
        {"one platinum chest", 6, 25, 5, 0, 1, "buy", "Chest Purchase::Successful Purchase Platinum Chest", "BAS"},
        {"ten gold chests", 9, 100, 10, 0, 10, "buy", "Chest Purchase::Successful Purchase Gold Chest x10", "DCBA"},
        {"ten platinum chests", 10, 180, 0, 0, 10, "buy", "Chest Purchase::Successful Purchase Platinum Chest x10",
         "BAS"},
        {"one diamond short of gold", 0, 4, 4, 0, 0, "denied", ""},
        {"one diamond short of ten silver", 8, 44, 44, 0, 0, "denied", ""},
    };
    // Indexed by row. These are the names used in the reported events, which differ from the
    // titles on the rows.
    const char* pressed[] = {"Gold 1", "Gold 2", "Gold 3", "Bronze Chest", "Silver Chest", "Gold Chest",
                             "Platinum Chest", "Bronze Chest x10", "Silver Chest x10", "Gold Chest x10",
                             "Platinum Chest x10"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole list, so balances, artifacts and logs are set again for
        // each case.
        setDiamonds(c.diamonds);
        // A start other than 0 tells gold that is added from gold that is overwritten: the first
        // pack must leave 107, not 100.
        setGold(7);
        ZL_Status::collectibles.clear();
        ZL_Status::cardCollected = 0;
        popUp->grades.clear();
        shop->show();
        shop->update(16);
        // Cleared after the shop is shown, so that the logs hold only what the press itself
        // causes.
        clearLogs();
        screenCloud->events.clear();

        // The rows below the fold are pressed without scrolling to them.
        if (c.row < 7) tap(*shop->buttonBuy(c.row));
        else shop->buyItem(c.row);

        EXPECT_EQ(ZL_Status::diamond(), c.diamondsLeft);
        EXPECT_EQ(ZL_Status::gold(), 7 + c.goldGained);
        EXPECT_EQ(ZL_Status::cardCollected, c.cards);
        EXPECT_EQ(ZL_Status::collectibles.size(), static_cast<size_t>(c.cards));
        // Every artifact passes through the pop-up, so a pack of ten hands it ten, not just the
        // last one.
        EXPECT_EQ(popUp->grades.size(), static_cast<size_t>(c.cards));
        for (const std::string& g : popUp->grades) EXPECT_NE(c.grades.find(g), std::string::npos) << g;
        // The shop's dialog never stays on screen.
        EXPECT_FALSE(shop->foundItemMenuBar()->sprite()->visible());
        EXPECT_EQ(soundText(), c.sounds);
        ASSERT_FALSE(screenCloud->events.empty());
        // The press is reported before anything else and also when it is refused; the report of
        // success comes last, after those of the chests.
        EXPECT_EQ(screenCloud->events.front(), std::string("Buy Button::") + pressed[c.row] + " Buy Button Pressed");
        EXPECT_EQ(count("Artifact Collected::Found "), c.cards);
        EXPECT_EQ(count("Open Chest::"), c.cards);
        if (*c.successEvent) {
            EXPECT_EQ(screenCloud->events.back(), c.successEvent);
            EXPECT_TRUE(warnings.empty());
            EXPECT_TRUE(ZL_Static::forceOpenChest || c.cards == 0);
        } else {
            EXPECT_EQ(screenCloud->events.size(), 1u);
            // The warning carries the command openPremium and the button text PREMIUM, which is
            // how a refused press leads on to the premium screen.
            EXPECT_EQ(warnings, Log{"You don't have enough diamond!\n Do you want to buy more? | openPremium |  | PREMIUM"});
        }
        // Both stores hold the press's outcome, a refused press too.
        for (const std::string& store : {ZL_Status::MAIN_STORE, ZL_Status::BACKUP_STORE}) {
            SCOPED_TRACE(store);
            const Tree tree = stored(store);
            // Stops here if the file was missing or did not parse, since the lookups below need an
            // object.
            ASSERT_TRUE(tree.is_object());
            EXPECT_EQ(tree["allData"]["statistic"]["diamond"], c.diamondsLeft);
            EXPECT_EQ(tree["allData"]["statistic"]["gold"], 7 + c.goldGained);
        }
    }
}

// The shop pays the amount kept from its last refresh, not one worked out at the press, so the
// player gets what the row shows. Showing the shop refreshes it once, and so does each update
// while it is visible.
TEST_F(Shop, GoldIsPaidAtTheAmountOfTheLastRefresh) {
    setDiamonds(100);
    setGold(0);
    ZL_Status::hpCounter = 1;
    // A press before the first frame of the opening pays what it shows.
    shop->show();
    EXPECT_EQ(shop->rowText(0, "labelSubtitle"), "150");
    shop->buyItem(0);
    EXPECT_EQ(ZL_Status::gold(), 150);
    // Back to 0, so that the next check sees the second payment alone.
    setGold(0);
    shop->update(16);
    EXPECT_EQ(shop->rowText(1, "labelSubtitle"), "750");
    // A layer breaks between the frame and the press: the shown 750 is paid.
    ZL_Status::hpCounter = 20;
    // With 20 layers the row would now be worth 500 + 250 * 400 = 100500, but no frame has
    // refreshed it, so 750 is paid.
    shop->buyItem(1);
    EXPECT_EQ(ZL_Status::gold(), 750);
    // Two purchases from 100 diamonds: 5 for the first row and 10 for the second.
    EXPECT_EQ(ZL_Status::diamond(), 85);
    shop->update(16);
    EXPECT_EQ(shop->rowText(1, "labelSubtitle"), "100.5K");
    EXPECT_EQ(shop->goldAmounts()[1], 100500);
    // Hidden, nothing is refreshed: the amounts and the frame stay.
    shop->hide();
    ZL_Status::hpCounter = 0;
    setDiamonds(3);
    shop->update(16);
    EXPECT_EQ(shop->goldAmounts()[1], 100500);
    EXPECT_EQ(shop->rowText(1, "labelSubtitle"), "100.5K");
    // The balance is 3 by now, but the frame still shows the 85 of the last refresh before hiding.
    EXPECT_EQ(shop->frame().diamondLabel()->text(), "85");
}

// Goes through the three ways of closing: hide itself, the play screen's back key and the frame's
// close button.
TEST_F(Shop, ShowHideAndTheBackKey) {
    struct Case {
        int tutorialCounter;
        Log commands;
    };
    // Opening the shop sends the command that hides the tutorial at steps 0 and 1; at steps 2 and
    // 12 it sends nothing.
    const Case cases[] = {{0, {"makeTutorialInvisible @"}}, {1, {"makeTutorialInvisible @"}}, {2, {}}, {12, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorialCounter);
        ZL_Status::tutorialCounter = c.tutorialCounter;
        clearLogs();
        screenCloud->screens.clear();
        shop->show();
        EXPECT_TRUE(shown());
        EXPECT_EQ(commandLog, c.commands);
        EXPECT_EQ(screenCloud->screens, Log{"Shop Screen"});
        // Opening makes no sound of its own; the click belongs to closing.
        EXPECT_EQ(soundText(), "");
        // Closing brings no tutorial hint back.
        clearLogs();
        shop->hide();
        EXPECT_FALSE(shown());
        EXPECT_TRUE(commandLog.empty());
        EXPECT_EQ(soundText(), "click");
    }
    // The back key hides it, shown or not, with a click each time.
    for (bool wasShown : {true, false}) {
        // Sets the visibility directly, because show and hide would bring their own commands and
        // sounds into the case.
        shop->sprite()->setVisible(wasShown);
        clearLogs();
        play->backButtonPressed();
        EXPECT_FALSE(shown());
        EXPECT_EQ(soundText(), "click");
    }
    // The frame's back button too.
    shop->show();
    clearLogs();
    tap(*shop->frame().buttonClose());
    EXPECT_FALSE(shown());
}

// The shop owns a found-item dialog apart from the shared one in ZL_Static. Later children are
// drawn over earlier ones, so the place right after the shop puts the dialog on top of it.
TEST_F(Shop, ItsDialogLiesJustAboveItHidden) {
    const auto& order = ZL_Static::layerMenuBar->children();
    // Gives an object's index among the layer's children, which is its drawing order.
    auto at = [&order](const qp::DisplayObject* o) {
        return std::find_if(order.begin(), order.end(), [&](const auto& c) { return c.get() == o; }) - order.begin();
    };
    ASSERT_NE(shop->foundItemMenuBar(), nullptr);
    EXPECT_NE(shop->foundItemMenuBar(), ZL_Static::foundItemMenuBar);
    EXPECT_EQ(at(shop->foundItemMenuBar()->sprite().get()), at(shop->sprite().get()) + 1);
    EXPECT_FALSE(shop->foundItemMenuBar()->sprite()->visible());
    EXPECT_EQ(shop->sprite()->name(), "ZL_ShopMenuBar");
}

TEST_F(Shop, Looks) {
    setDiamonds(123);
    setGold(45678);
    // Four layers make the gold rows differ from their base: 100 + 50 * 16 = 900, and likewise
    // 4500 and 9000.
    ZL_Status::hpCounter = 4;
    shop->show();
    shop->update(16);
    qp::Bitmap frame;
    // A fatal failure inside the renderer returns only from the renderer, so it is checked here
    // before the frame is compared.
    ASSERT_NO_FATAL_FAILURE(frame = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(frame, "shop_360x640");
}

}  // namespace

namespace {

using ShopOnThePlayScreen = playscreen::PlayScreenTest;

// The play screen makes the shop hidden and publishes it; the Shop button,
// the journal's command and the back key open and close it.
TEST_F(ShopOnThePlayScreen, OpenedByTheBarAndTheJournalClosedByTheBackKey) {
    // Uses the real play screen instead of a shop built by the test, so it covers the wiring: the
    // published pointer, the bar's button, the showShop command and the back key.
    ZL_InGameState* s = play();
    const std::shared_ptr<ZL_ShopMenuBar>& shop = ZL_Static::shopMenuBar;
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->sprite()->visible());
    EXPECT_EQ(shop->sprite()->parent(), ZL_Static::layerMenuBar.get());

    // Puts the tutorial past its first steps, during which the button does not open the shop; the
    // frames after it let the bar take up the change.
    ZL_Status::tutorialCounter = 100;
    frames(2);
    const auto& button = s->inGameMenuBar()->buttonShop();
    ASSERT_TRUE(button->visible());
    // A copy of the button's place, measured once and used again for the tap at the end.
    const qp::Rect b = button->bounds(nullptr);
    tap(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_TRUE(shop->sprite()->visible());
    s->backButtonPressed();
    EXPECT_FALSE(shop->sprite()->visible());

    s->doSomething("showShop");
    EXPECT_TRUE(shop->sprite()->visible());
    s->backButtonPressed();
    // During the first tutorial steps the button only warns.
    ZL_Status::tutorialCounter = 1;
    tap(b.x + b.width / 2, b.y + b.height / 2);
    // The back key had closed the shop just before, so a hidden shop here means that the tap did
    // not open it.
    EXPECT_FALSE(shop->sprite()->visible());
}

}  // namespace

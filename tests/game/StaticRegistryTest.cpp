// The registry's start-up: layers, the start-up sequence with its hooks,
// text formats, product ids and the saving label.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_util/ZL_AndroidIAB.h"
#include "p_util/ZL_DeviceServices.h"
#include "p_util/ZL_RewardAds.h"
#include "platform/ServicesTestFixture.h"
#include "qp/anim/Juggler.h"
#include "qp/services/BillingService.h"
#include "qp/services/NotificationService.h"
#include "qp/services/RatePromptService.h"
#include "qp/services/RewardedAdService.h"
#include "qp/ui/Theme.h"
#include "support/GameReset.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_static/ZL_Static.h"
#include "p_menuBar/ZL_ToolTip.h"
#include "qp/display/Stage.h"
#include "qp/display/TextField.h"

namespace {

// Runs the start-up of ZL_Static on small test tables and checks what it leaves behind: layers,
// text formats, product ids, help flags, the saving label and the requests made to platform
// services. ZL_Static::init returns an empty string on success and a message on failure, so the
// tests check that result before they look at anything it built. Service calls are not
// intercepted; they are read back from the log, which serviceSteps turns into an ordered list.
// Registry, singletons, installed services and theme are shared by the whole process, so the
// fixture resets them before and after each test.
class Registry : public qtest::ServicesTest {
protected:
    // The base fixture is set up first and torn down last, so both resets run while it is in
    // force.
    void SetUp() override {
        qtest::ServicesTest::SetUp();
        resetServices();
    }
    void TearDown() override {
        resetServices();
        qtest::ServicesTest::TearDown();
    }
    // Clears both the game's own state and the services beneath it; clearing one alone would let a
    // test start with objects left by the previous one. The juggler is purged so that no animation
    // carries over.
    static void resetServices() {
        tablefixture::clearRegistry();
        qtest::resetGameSingletons();
        qp::services::BillingService::install(nullptr);
        qp::services::RewardedAdService::install(nullptr);
        qp::services::RatePromptService::install(nullptr);
        qp::services::NotificationService::install(nullptr);
        qp::ui::Theme::install(nullptr);
        qp::defaultJuggler().purge();
    }
    // What the start-up asked of the platform services, in order.
    std::vector<std::string> serviceSteps() const {
        // Builds entries such as "billing:start" from the service and asked fields. Only
        // neighbouring repeats are merged: start, start, load gives start, load, while start,
        // load, start keeps all three. Order and later returns to a step therefore stay visible.
        std::vector<std::string> out;
        for (const Line& l : logLines()) {
            // Log lines without this field are not requests, and reading the field from them below
            // would fail.
            if (!l.contains("asked")) continue;
            std::string step = l["service"].get<std::string>() + ":" + l["asked"].get<std::string>();
            if (out.empty() || out.back() != step) out.push_back(step);
        }
        return out;
    }
};

TEST_F(Registry, LayersStackBottomToTop) {
    auto root = std::make_shared<qp::Sprite>();
    ZL_Static::initLayers(*root);
    const std::shared_ptr<qp::Sprite> order[] = {ZL_Static::layerInGame,   ZL_Static::layerParticleInGame,
                                                 ZL_Static::layerMenuBar,  ZL_Static::layerParticle,
                                                 ZL_Static::layerWarning,  ZL_Static::layerTransition};
    // Stops the test on a wrong count, so the loop never asks for a child that is not there.
    ASSERT_EQ(root->numChildren(), 6);
    for (int i = 0; i < 6; ++i) {
        // Without this check, a layer that was never made could match a null child.
        ASSERT_NE(order[i], nullptr);
        EXPECT_EQ(root->childPtrAt(i), order[i]) << i;
    }
}

TEST_F(Registry, InitRunsItsStepsInOrder) {
    // Has to be set before init, since init is what creates the rate prompt.
    qp::settings().set("standin.ratePrompt.supported", "true");
    tablefixture::Tables tables(tablefixture::validTables());
    ASSERT_EQ(ZL_Static::init(tables.assets()), "");
    // The theme first, before any control; then, after the tables, formats
    // and ids: billing, the device services, the rate prompt, the ads.
    EXPECT_NE(&qp::ui::Theme::current(), nullptr);
    EXPECT_TRUE(ZL_AndroidIAB::getInstance().isAvailable);
    EXPECT_TRUE(ZL_DeviceServices::getInstance().created);
    EXPECT_TRUE(qp::services::RatePromptService::instance().isCreated());
    std::vector<std::string> steps = serviceSteps();
    // Gives the position of the first match, or -1 if the step never happened. It captures steps
    // by reference and so searches whatever the list holds at the time of the call.
    auto at = [&](const std::string& s) {
        auto it = std::find(steps.begin(), steps.end(), s);
        return it == steps.end() ? -1 : static_cast<int>(it - steps.begin());
    };
    // These three checks must come before the order comparisons: a missing step yields -1, which
    // is less than any real position and would let EXPECT_LT pass.
    ASSERT_GE(at("billing:start"), 0) << ::testing::PrintToString(steps);
    ASSERT_GE(at("notifications:isSupported"), 0) << ::testing::PrintToString(steps);
    ASSERT_GE(at("ratePrompt:create"), 0) << ::testing::PrintToString(steps);
    EXPECT_LT(at("billing:start"), at("notifications:isSupported"));
    EXPECT_LT(at("notifications:isSupported"), at("ratePrompt:create"));
    // The ads were set up last: a load request now reaches the service.
    ZL_RewardAds::getInstance().loadRewardVideo("Deep Digger", "5 Diamonds");
    // The earlier list is a snapshot, so the log is read again to see the load request.
    steps = serviceSteps();
    EXPECT_EQ(steps.back(), "ads:load");

    // Six plain ids, then discounted variants for 04 to 06 only. Vectors compare element by
    // element, so the order is part of the check.
    const std::vector<std::string> ids = {
        "com.hobnet.quarvel.diamond01",     "com.hobnet.quarvel.diamond02",     "com.hobnet.quarvel.diamond03",
        "com.hobnet.quarvel.diamond04",     "com.hobnet.quarvel.diamond05",     "com.hobnet.quarvel.diamond06",
        "com.hobnet.quarvel.diamond04disc", "com.hobnet.quarvel.diamond05disc", "com.hobnet.quarvel.diamond06disc"};
    EXPECT_EQ(ZL_Static::inAppIds, ids);
    // The billing side must hold the same list in the same order as the registry.
    EXPECT_EQ(ZL_AndroidIAB::getInstance().productIds, ids);
    // Guards the loop below, which would pass without checking anything if no create line were
    // logged.
    bool created = false;
    for (const Line& l : logLines("ratePrompt")) {
        // The default value keeps a line without the field from raising an error; it is just
        // skipped.
        if (l.value("asked", "") != "create") continue;
        created = true;
        // Searches the whole line as text, so the check does not depend on which field carries the
        // title.
        EXPECT_EQ(l.dump().find("Rate Quarvel") != std::string::npos, true) << l.dump();
        EXPECT_EQ(l.dump().find("If you like this game, please give us a review") != std::string::npos, true);
        EXPECT_EQ(l.dump().find("Don't ask again") != std::string::npos, true);
    }
    EXPECT_TRUE(created);
    // The tables loaded in the same run.
    EXPECT_EQ(ZL_Static::upgrades.size(), 2u);

    // A second start-up leaves exactly nine ids.
    tablefixture::clearRegistry();
    // Runs init again in the same process. If the ids were appended to those of the first run,
    // there would be 18 instead of nine.
    ASSERT_EQ(ZL_Static::init(tables.assets()), "");
    EXPECT_EQ(ZL_Static::inAppIds.size(), 9u);
}

TEST_F(Registry, StartUpCompletesWithoutBillingAndStillSetsUpTheRest) {
    // Unavailable billing must not count as an error: init still returns an empty string, and only
    // the billing request is absent.
    qp::settings().set("standin.billing.available", "false");
    qp::settings().set("standin.ratePrompt.supported", "true");
    tablefixture::Tables tables(tablefixture::validTables());
    ASSERT_EQ(ZL_Static::init(tables.assets()), "");
    EXPECT_FALSE(ZL_AndroidIAB::getInstance().isAvailable);
    std::vector<std::string> steps = serviceSteps();
    // Reaching the end of the list means that billing was never asked to start.
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "billing:start"), steps.end());
    EXPECT_TRUE(qp::services::RatePromptService::instance().isCreated());
    ZL_RewardAds::getInstance().loadRewardVideo("Deep Digger", "5 Diamonds");
    // The ads come last in the start-up, so a load request that gets through shows that the
    // sequence ran to its end.
    EXPECT_EQ(serviceSteps().back(), "ads:load");
}

TEST_F(Registry, ABrokenTableStopsStartUpWithItsMessage) {
    auto t = tablefixture::validTables();
    // Only this one table is replaced, so the error can come from nowhere else. Its pivot of 3 is
    // the value that has to be refused.
    t["upgrades"] = tablefixture::doc("upgrades", "upgrade", {"<id>w1</id><pivot>3</pivot>"});
    tablefixture::Tables tables(t);
    std::string err = ZL_Static::init(tables.assets());
    // The message must name both the table and the field in quotes, so that whoever edits the data
    // can find the bad entry.
    EXPECT_NE(err.find("\"upgrades\""), std::string::npos) << err;
    EXPECT_NE(err.find("\"pivot\""), std::string::npos) << err;
    // Nothing after the tables ran: no service was asked anything.
    EXPECT_TRUE(serviceSteps().empty()) << ::testing::PrintToString(serviceSteps());
}

TEST_F(Registry, TextFormatsOnThePixelFont) {
    tablefixture::Tables tables(tablefixture::validTables());
    ASSERT_EQ(ZL_Static::init(tables.assets()), "");
    using Align = qp::TextFormat::Align;
    struct {
        const char* name;
        // A reference to the registry's own object, not a copy, so the comparison reads the format
        // as it is after init.
        const qp::TextFormat& format;
        double size;
        uint32_t color;
        Align align;
    } cases[] = {
        {"GoldFormat", ZL_Static::bitmapFontGoldFormat, 12, 0xFFFF00, Align::Left},
        {"GoldDoubleFormat", ZL_Static::bitmapFontGoldDoubleFormat, 24, 0xFFFF00, Align::Left},
        {"GoldDoubleFormatCenter", ZL_Static::bitmapFontGoldDoubleFormatCenter, 24, 0xFFFF00, Align::Center},
        {"TitleFormat", ZL_Static::bitmapFontTitleFormat, 36, 0xFFFFFF, Align::Center},
        {"UpgradeNameFormat", ZL_Static::bitmapFontUpgradeNameFormat, 12, 0xFFD2A6, Align::Left},
        {"WhiteRightFormat", ZL_Static::bitmapFontWhiteRightFormat, 12, 0xFFFFFF, Align::Right},
        {"PinkFormat", ZL_Static::bitmapFontPinkFormat, 12, 0x5CD1A0, Align::Left},
        {"RedFormat", ZL_Static::bitmapFontRedFormat, 12, 0xCC3300, Align::Left},
        {"SkyRightFormat", ZL_Static::bitmapFontSkyRightFormat, 12, 0x92E2FA, Align::Right},
        {"GoldRightFormat", ZL_Static::bitmapFontGoldRightFormat, 12, 0xFFFF00, Align::Right},
        {"GoldThinFormat", ZL_Static::bitmapFontGoldThinFormat, 12, 0xFFFF00, Align::Left},
        {"WhiteCenterFormat", ZL_Static::bitmapFontWhiteCenterFormat, 12, 0xFFFFFF, Align::Center},
        {"WhiteCenterFormatDouble", ZL_Static::bitmapFontWhiteCenterFormatDouble, 24, 0xFFFFFF, Align::Center},
        {"GoldCenterFormat", ZL_Static::bitmapFontGoldCenterFormat, 12, 0xFFFF00, Align::Center},
        {"BlueDoubleFormat", ZL_Static::bitmapFontBlueDoubleFormat, 24, 0xFF22CC, Align::Left},
        {"DepthFormat", ZL_Static::bitmapFontDepthFormat, 12, 0xFF22CC, Align::Left},
        {"WhiteDesc", ZL_Static::bitmapFontWhiteDesc, 12, 0xFFFFFF, Align::Left},
        {"WhiteCenterDesc", ZL_Static::bitmapFontWhiteCenterDesc, 12, 0xFFFFFF, Align::Center},
        {"GoldDesc", ZL_Static::bitmapFontGoldDesc, 12, 0xFFFF00, Align::Left},
    };
    // The expected format is built from font, size, colour and alignment; its remaining fields
    // keep their defaults. The name is printed because many rows differ in one value only.
    for (const auto& c : cases) {
        EXPECT_EQ(c.format, (qp::TextFormat{"PixelFont", c.size, c.color, c.align})) << c.name;
    }
}

TEST_F(Registry, HelpFlagsAreSparse) {
    // The list is static, so flags set elsewhere have to go first. The check that follows then
    // covers reading a flag from an empty list, which must give false.
    ZL_Static::helpTutorialArray.clear();
    EXPECT_FALSE(ZL_Static::isHelpShown(ZL_Static::HELP_COMBO));
    ZL_Static::markHelpShown(ZL_Static::HELP_COMBO);
    EXPECT_TRUE(ZL_Static::isHelpShown(ZL_Static::HELP_COMBO));
    EXPECT_FALSE(ZL_Static::isHelpShown(ZL_Static::HELP_TAP));
    // Marking index 8 grows the list to nine entries. The entries before it are only filler and
    // must not count as shown, as the HELP_TAP check confirms.
    ASSERT_EQ(ZL_Static::helpTutorialArray.size(), 9u);
    EXPECT_EQ(ZL_Static::helpTutorialArray[8], 1);
    ZL_Static::helpTutorialArray.clear();
}

// The label is made once per process, so this is the only test that makes it.
TEST_F(Registry, SavingLabelIsMadeOnceAndLaidOutOnStage) {
    // The label survives the fixture's reset, and initLabelSaving adds nothing once it exists. On
    // a repeated run the child count below would therefore not rise by two.
    if (ZL_Static::labelSaving) GTEST_SKIP() << "the label of this process was made by an earlier repeat";
    tablefixture::Tables tables(tablefixture::validTables());
    ASSERT_EQ(ZL_Static::init(tables.assets()), "");
    // The layout takes its numbers from here: a width of 360 becomes the wrap width, and half of
    // 640 gives y = 320.
    ZL_World::GAME_WIDTH = 360;
    ZL_World::GAME_HEIGHT = 640;
    // The stage itself serves as the root of the layers, so whatever is added to layerWarning is
    // on stage immediately. With a plain sprite as root, the layout checks would have no stage to
    // rest on.
    auto stage = std::make_shared<qp::Stage>(360, 640);
    ZL_Static::initLayers(*stage);
    // Counted first, so the test relies on the increase and not on the layer being empty.
    const int before = ZL_Static::layerWarning->numChildren();
    // The play screen provides the tooltip.
    ZL_Hooks::makeToolTip = [] { return std::make_shared<ZL_ToolTip>(); };

    ZL_Static::initLabelSaving();
    auto label = ZL_Static::labelSaving;
    ASSERT_NE(label, nullptr);
    // The label and the tooltip's container.
    EXPECT_EQ(ZL_Static::layerWarning->numChildren(), before + 2);
    EXPECT_EQ(label->parent(), ZL_Static::layerWarning.get());
    EXPECT_EQ(label->text(), "SAVING...\nPLEASE WAIT...");
    EXPECT_FALSE(label->visible());
    EXPECT_FALSE(label->touchable());
    // On the stage already, so laid out at once: centred across the screen
    // from its middle down, unscaled.
    EXPECT_EQ(label->format(), ZL_Static::bitmapFontTitleFormat);
    // Full width from x = 0, together with the centred title format, puts the text in the middle
    // of the screen.
    EXPECT_EQ(label->wrapWidth(), 360);
    EXPECT_EQ(label->x(), 0);
    EXPECT_EQ(label->y(), 320);
    EXPECT_EQ(label->scaleX(), 1);
    auto tooltip = ZL_Static::toolTip;
    ASSERT_NE(tooltip, nullptr);
    // Hidden and untouchable like the label, so neither can take a tap meant for the layers below.
    EXPECT_FALSE(tooltip->sprite->visible());
    EXPECT_FALSE(tooltip->sprite->touchable());

    // A second call must change nothing: same label, same tooltip and no further children in the
    // layer.
    ZL_Static::initLabelSaving();
    EXPECT_EQ(ZL_Static::labelSaving, label);
    EXPECT_EQ(ZL_Static::toolTip, tooltip);
    EXPECT_EQ(ZL_Static::layerWarning->numChildren(), before + 2);

    // The layers are static and outlive this local stage, so they are detached before it goes. The
    // sizes return to zero so that later tests do not inherit 360 by 640.
    stage->removeChildren();
    ZL_World::GAME_WIDTH = ZL_World::GAME_HEIGHT = 0;
}

}  // namespace

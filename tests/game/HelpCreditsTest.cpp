// The help and credits screens on the real play screen: help pages that
// settle on topic starts, the credits sheet's logos and its two links.
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "p_menuBar/ZL_CreditMenuBar.h"
#include "p_menuBar/ZL_HelpMenuBar.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_menuBar/ZL_OtherMenuBar.h"
#include "p_static/ZL_HelpTopics.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/display/Image.h"
#include "qp/display/Quad.h"
#include "qp/runtime/Keys.h"
#include "qp/runtime/Settings.h"
#include "qp/services/CloudBackendService.h"
#include "qp/services/ServiceSettings.h"
#include "qp/sound/SoundSystem.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using Log = std::vector<std::string>;
using Settings = qp::services::ServiceSettings;

int countSounds() {
    auto* s = dynamic_cast<qp::VirtualSoundSystem*>(qp::SoundSystem::current());
    return s ? static_cast<int>(s->log().size()) : 0;
}

void clearSounds() {
    if (auto* s = dynamic_cast<qp::VirtualSoundSystem*>(qp::SoundSystem::current())) s->clearLog();
}

class RecordingCloud final : public qp::services::CloudBackendService {
public:
    void start(const std::string&, const std::string&, const std::string&) override {}
    void logInfo(const std::string&) override {}
    void logEvent(const std::string& text) override { screens.push_back(text); }
    Log screens;
};

class HelpCreditsTest : public playscreen::PlayScreenTest {
protected:
    void SetUp() override {
        cloud = std::make_shared<RecordingCloud>();
        qp::services::CloudBackendService::install(cloud);
        ZL_AnalyticManager::reset();
        PlayScreenTest::SetUp();
        ZL_Status::tutorialCounter = 5;
    }
    void TearDown() override {
        PlayScreenTest::TearDown();
        qp::settings().remove(Settings::PUBLISHER_MOBILE_SITE);
        ZL_AnalyticManager::reset();
        qp::services::CloudBackendService::install(nullptr);
    }

    // A fresh start at another window size: the first layout is that size's.
    void bootAt(int width, int height) {
        ZL_Status::closeStores();
        m_game.reset();
        m_runtime->shutdown();
        m_runtime.reset();
        boot(width, height, false);
        ZL_Status::tutorialCounter = 5;
    }

    ZL_HelpMenuBar& help() { return *play()->panels().help; }
    ZL_CreditMenuBar& credits() { return *play()->panels().credit; }

    void openFromJournal(const char* command) {
        play()->panels().other->show();
        play()->doSomething(command);
        frame(16);
    }

    // A finger pulled straight up by `distance` pixels in ten steps, then
    // left to settle.
    void dragUp(double x, double y, double distance, int msPerStep = 16) {
        m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Began), x, y);
        frame(msPerStep);
        for (int i = 1; i <= 10; ++i) {
            m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Moved), x, y - distance * i / 10);
            frame(msPerStep);
        }
        m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Ended), x, y - distance);
        frames(120);
    }

    void touch(qp::TouchPhase phase, const qp::DisplayObject& object) {
        const qp::Rect r = object.bounds(nullptr);
        m_runtime->injectTouch(1, static_cast<int>(phase), r.x + r.width / 2, r.y + r.height / 2);
        frame(16);
    }

    // The link opener's records in this run's service log.
    Log linkRecords() const {
        Log lines;
        std::ifstream in(m_dataDir + "/services.log");
        for (std::string line; std::getline(in, line);)
            if (line.find("\"service\":\"links\"") != std::string::npos) lines.push_back(line);
        return lines;
    }

    std::shared_ptr<RecordingCloud> cloud;
};

// ------------------------------------------------------------ help

// Whatever the screen's shape, a drag of the pages settles on the start of
// a topic: each page is at least the scroller's visible height.
TEST_F(HelpCreditsTest, SettledHelpPositionsAreTopicStarts) {
    const struct {
        int width, height;
    } sizes[] = {{320, 480}, {360, 640}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        bootAt(size.width, size.height);
        openFromJournal("showHelp");
        ASSERT_TRUE(help().sprite()->visible());
        const auto& scroller = *help().scroller();
        const double view = scroller.viewport().height;
        const double x = ZL_World::GAME_WIDTH / 2, y = scroller.y() + view * 0.8;
        std::vector<double> starts;
        for (int i = 0; i < help().numPages(); ++i) starts.push_back(help().page(i)->y());
        int lastIndex = 0;
        // Slow part-page drags, then flicks, forward.
        for (double distance : {view * 0.3, view * 0.7, view * 0.55, view * 0.2, view * 0.4}) {
            dragUp(x, y, distance, distance < view * 0.5 ? 16 : 60);
            const double at = scroller.verticalScrollPosition();
            bool onStart = false;
            for (double s : starts) onStart = onStart || std::abs(at - s) < 0.5;
            EXPECT_TRUE(onStart) << "settled at " << at;
            EXPECT_GE(scroller.verticalPageIndex(), lastIndex);
            lastIndex = scroller.verticalPageIndex();
        }
        EXPECT_GT(scroller.verticalScrollPosition(), 0) << "the drags moved the pages";
    }
}

TEST_F(HelpCreditsTest, ReopeningHelpShowsThePageItWasClosedAt) {
    openFromJournal("showHelp");
    const auto& scroller = *help().scroller();
    dragUp(ZL_World::GAME_WIDTH / 2, scroller.y() + scroller.viewport().height * 0.8,
           scroller.viewport().height * 0.7);
    const double at = scroller.verticalScrollPosition();
    ASSERT_GT(at, 0);
    m_runtime->injectKey(qp::keys::BACK);
    frame(16);
    EXPECT_FALSE(help().sprite()->visible());
    openFromJournal("showHelp");
    frames(30);
    EXPECT_EQ(scroller.verticalScrollPosition(), at);
}

// A text longer than the room under its picture makes its page taller; the
// next page follows directly below.
TEST_F(HelpCreditsTest, ALongHelpTextMakesItsPageTaller) {
    const double s = ZL_World::screenScale();
    auto* page = help().page(3);
    auto* text = dynamic_cast<qp::ui::Label*>(page->getChildByName("labelText"));
    ASSERT_NE(text, nullptr);
    const double before = help().page(4)->y() - page->y();
    EXPECT_GE(before, ZL_HelpMenuBar::PAGE_HEIGHT * s);
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "EVERY ARTIFACT HAS A CLASS AND A LEVEL. ";
    text->setText(longText);
    help().resize();
    const double after = help().page(4)->y() - page->y();
    EXPECT_GT(after, before);
    EXPECT_GE(after, text->y() + text->height());
    EXPECT_EQ(page->getChildByName("labelText")->y(), text->y());
}

// Both screens report their name when shown, and close silently, also when
// already closed (the back key hides every panel).
TEST_F(HelpCreditsTest, HelpAndCreditsReportWhenShownAndCloseSilently) {
    const struct {
        const char* command;
        ZL_MenuBar* bar;
        const char* screen;
    } rows[] = {
        {"showHelp", &help(), "Help Screen"},
        {"showCredit", &credits(), "Credit Screen"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        openFromJournal(row.command);
        cloud->screens.clear();
        row.bar->hide();
        row.bar->show();
        EXPECT_EQ(cloud->screens, Log{row.screen});
        EXPECT_TRUE(play()->panels().other->sprite()->visible()) << "the journal stays under it";
        clearSounds();
        row.bar->hide();
        row.bar->hide();
        frames(10);
        EXPECT_EQ(countSounds(), 0);
        EXPECT_FALSE(row.bar->sprite()->visible());
        play()->panels().other->hide();
    }
}

// ------------------------------------------------------------ credits

// The pair is centred by the logos' own widths, the publisher's centred
// vertically on the studio's.
TEST_F(HelpCreditsTest, TheLogoPairIsCentredByTheLogosWidths) {
    const ZL_CreditMenuBar::LogoPlaces p = ZL_CreditMenuBar::placeLogos(100, 80, 128, 128, 31);
    EXPECT_EQ(p.studioX, 18);
    EXPECT_EQ(p.publisherX, 138);
    EXPECT_EQ(p.publisherY, 7);
    // The sheet's own logos: the publisher's drawn at a quarter of its picture.
    const auto& studio = *credits().studioLogo();
    const auto& publisher = *credits().publisherLogo();
    EXPECT_EQ(publisher.width(), 128);
    EXPECT_EQ(publisher.height(), 128);
    const ZL_CreditMenuBar::LogoPlaces sheet =
        ZL_CreditMenuBar::placeLogos(studio.width(), studio.height(), publisher.width(), publisher.height(), studio.y());
    EXPECT_EQ(studio.x(), sheet.studioX);
    EXPECT_EQ(publisher.x(), sheet.publisherX);
    EXPECT_EQ(publisher.y(), sheet.publisherY);
}

TEST_F(HelpCreditsTest, AnAddressLabelBreaksAfterTheLegalFolder) {
    const struct {
        const char* address;
        const char* path;
        const char* shown;
    } rows[] = {
        {"https://m.pub.example/derudozor/terms.jsp", Settings::TERMS_PATH,
         "https://m.pub.example/derudozor/\nterms.jsp"},
        {"https://m.pub.example/derudozor/privacypolicy.jsp", Settings::PRIVACY_PATH,
         "https://m.pub.example/derudozor/\nprivacypolicy.jsp"},
        {"", Settings::TERMS_PATH, "derudozor/\nterms.jsp"},
        {"https://legal.example/terms", Settings::TERMS_PATH, "https://legal.example/terms"},
    };
    for (const auto& row : rows) EXPECT_EQ(ZL_CreditMenuBar::shownAddress(row.address, row.path), row.shown);
}

// A link opens its page, unbroken, when the finger lifts from it, not when
// it comes down; a tap on a logo opens nothing.
TEST_F(HelpCreditsTest, ACreditsLinkOpensItsPageWhenTheTouchEnds) {
    qp::settings().set(Settings::PUBLISHER_MOBILE_SITE, "https://m.pub.example");
    enterPlay();
    Log opened;
    m_runtime->setOpenUrlHandler([&](const std::string& url) { opened.push_back(url); });
    openFromJournal("showCredit");
    // Below the fold at 360x640: brought into view first.
    credits().contentList()->setVerticalScrollPosition(credits().contentList()->maxVerticalScrollPosition());
    frame(16);
    EXPECT_EQ(credits().termsLabel()->text(), "https://m.pub.example/derudozor/\nterms.jsp");

    touch(qp::TouchPhase::Began, *credits().termsLabel());
    EXPECT_TRUE(opened.empty()) << "nothing opens as the finger comes down";
    touch(qp::TouchPhase::Ended, *credits().termsLabel());
    EXPECT_EQ(opened, Log{"https://m.pub.example/derudozor/terms.jsp"});

    opened.clear();
    touch(qp::TouchPhase::Began, *credits().privacyLabel());
    touch(qp::TouchPhase::Ended, *credits().privacyLabel());
    EXPECT_EQ(opened, Log{"https://m.pub.example/derudozor/privacypolicy.jsp"});

    opened.clear();
    credits().contentList()->setVerticalScrollPosition(0);
    frame(16);
    for (const auto* logo : {credits().studioLogo().get(), credits().publisherLogo().get()}) {
        touch(qp::TouchPhase::Began, *logo);
        touch(qp::TouchPhase::Ended, *logo);
    }
    EXPECT_TRUE(opened.empty());
}

// A drag of the credits that starts on an address scrolls the sheet and
// opens nothing, even when the finger comes back to lift on the address.
TEST_F(HelpCreditsTest, DraggingTheCreditsFromALinkOpensNothing) {
    bootAt(320, 480);
    Log opened;
    m_runtime->setOpenUrlHandler([&](const std::string& url) { opened.push_back(url); });
    openFromJournal("showCredit");
    auto& list = *credits().contentList();
    ASSERT_GT(list.maxVerticalScrollPosition(), 0) << "the credits scroll at 320x480";
    list.setVerticalScrollPosition(list.maxVerticalScrollPosition());
    frame(16);
    const qp::Rect r = credits().termsLabel()->bounds(nullptr);
    const double x = r.x + r.width / 2, y = r.y + r.height / 2;
    m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Began), x, y);
    frame(16);
    for (int i = 1; i <= 6; ++i) {
        m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Moved), x, y + 10 * i);
        frame(16);
    }
    m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Moved), x, y);
    frame(16);
    m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Ended), x, y);
    frames(60);
    EXPECT_TRUE(opened.empty());
}

// With no site set the labels show the bare paths; a tap asks the link
// opener, which refuses the empty address and records that.
TEST_F(HelpCreditsTest, WithNoSiteSetACreditsLinkIsRefusedAndLogged) {
    EXPECT_EQ(credits().termsLabel()->text(), "derudozor/\nterms.jsp");
    EXPECT_EQ(credits().privacyLabel()->text(), "derudozor/\nprivacypolicy.jsp");
    openFromJournal("showCredit");
    credits().contentList()->setVerticalScrollPosition(credits().contentList()->maxVerticalScrollPosition());
    frame(16);
    const size_t before = linkRecords().size();
    touch(qp::TouchPhase::Began, *credits().termsLabel());
    touch(qp::TouchPhase::Ended, *credits().termsLabel());
    const Log records = linkRecords();
    ASSERT_EQ(records.size(), before + 1);
    EXPECT_NE(records.back().find("\"url\":\"\""), std::string::npos) << records.back();
    EXPECT_NE(records.back().find("refused"), std::string::npos) << records.back();
}

// ------------------------------------------------------------ pictures

TEST_F(HelpCreditsTest, HelpAndCreditsLook) {
    const struct {
        const char* command;
        const char* golden;
    } rows[] = {{"showHelp", "help_360x640"}, {"showCredit", "credits_360x640"}};
    // At the first step, as a new player sees them: the journal puts the
    // tutorial's hint away while it is open.
    ZL_Status::tutorialCounter = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        openFromJournal(row.command);
        frames(30);
        qp::Bitmap shot;
        ASSERT_NO_FATAL_FAILURE(shot = qtest::renderStage(m_runtime->backend(), m_runtime->stage()));
        qtest::expectMatchesGolden(shot, row.golden);
        m_runtime->injectKey(qp::keys::BACK);
        frames(30);
    }
}

}  // namespace

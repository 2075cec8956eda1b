#pragma once
// The artifact screens on the worker screens' scene: a test's own table of
// artifacts in the registry, an empty stash with nothing equipped, a fresh
// pool of display objects, and the artifact pop-up the screens open, made
// where each test's SetUp wants it. A recording cloud backend keeps what the
// analytics hub reports: the screens ("logEvent") and the events ("logInfo").
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WorkerScreensFixture.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_ShowCollectibleDescPopUpBar.h"
#include "p_particle/ZL_ObjectPooler.h"

namespace artifactscene {

using workerscreens::Log;

class AnalyticsCloud final : public qp::services::CloudBackendService {
public:
    void start(const std::string&, const std::string&, const std::string&) override {}
    void logInfo(const std::string& text) override { events.push_back(text); }
    void logEvent(const std::string& text) override { screens.push_back(text); }
    Log screens, events;
};

// Two artifacts of each grade F to S: "cf1" (the tutorial's gift), "cf2",
// "ce1", ... "cs2", named "<grade> card <n>", their pictures taken in turn
// from four, 20 exp worth, their levels ending at 50 exp and 20% more each
// level. `idCombine(grade)` is what they combine into (empty: nothing),
// `effects(grade)` what they give.
inline std::string twoOfEachGrade(const std::function<std::string(const std::string&)>& idCombine,
                                  const std::function<std::string(const std::string&)>& effects) {
    std::vector<std::string> cards;
    const char* pictures[] = {"cardPickaxe01", "cardAnvil01", "cardLamp01", "cardGlove01"};
    int n = 0;
    for (const char* g : {"F", "E", "D", "C", "B", "A", "S"})
        for (int i = 1; i <= 2; ++i) {
            const std::string grade = g;
            const std::string id = "c" + std::string(1, static_cast<char>(std::tolower(g[0]))) + std::to_string(i);
            cards.push_back("<id>" + id + "</id><name>" + grade + " card " + std::to_string(i) + "</name><type>" +
                            grade + "</type><textureName>" + pictures[n++ % 4] + "</textureName><idCombine>" +
                            idCombine(grade) +
                            "</idCombine><initialExp>20</initialExp><nextExp>50</nextExp>"
                            "<nextExpMult>0.2</nextExpMult>" + effects(grade));
        }
    return tablefixture::doc("collectibles", "collectible", cards);
}

class Scene : public workerscreens::Fixture {
protected:
    explicit Scene(std::string collectiblesTable) : m_collectiblesTable(std::move(collectiblesTable)) {}

    void SetUp() override {
        Fixture::SetUp();
        ZL_ObjectPooler::reset();
        ZL_Static::collectibles.clear();
        ZL_Static::collectibleClass.clear();
        m_cards = std::make_unique<tablefixture::Tables>(
            std::map<std::string, std::string>{{"collectibles", m_collectiblesTable}});
        ASSERT_EQ(ZL_Static::initCollectibles(m_cards->assets()), "");
        ZL_Status::collectibles.clear();
        ZL_Status::equippedCollectibles.clear();
    }
    void TearDown() override {
        ZL_Static::showCollectiblePopUp.reset();
        ZL_Status::collectibles.clear();
        ZL_Status::equippedCollectibles.clear();
        ZL_Status::calculateCollectibleStatus();
        ZL_ObjectPooler::reset();
        m_cards.reset();
        Fixture::TearDown();
    }

    void makePopUp() {
        popUp = ZL_MenuBar::create<ZL_ShowCollectibleDescPopUpBar>(ZL_Static::layerWarning, play);
        ZL_Static::showCollectiblePopUp = popUp;
    }

    // How a level-1 artifact is made: through changeLevel(1) like any other
    // level, or left as the registry's entry makes it.
    enum class LevelOne { Changed, AsMade };
    // A new artifact of that id at that level, appended to the stash.
    static std::shared_ptr<ZL_Collectible> add(const std::string& id, double level = 1,
                                               LevelOne levelOne = LevelOne::Changed) {
        auto c = std::make_shared<ZL_Collectible>(ZL_Static::collectibles.find(id));
        if (levelOne == LevelOne::Changed || level > 1) c->changeLevel(level);
        ZL_Status::collectibles.push_back(c);
        return c;
    }
    static std::shared_ptr<ZL_Collectible> addMaxed(const std::string& id) {
        auto c = add(id);
        c->changeLevel(c->maxLevel);
        return c;
    }

    std::shared_ptr<ZL_ShowCollectibleDescPopUpBar> popUp;
    std::unique_ptr<tablefixture::Tables> m_cards;

private:
    std::string m_collectiblesTable;
};

}  // namespace artifactscene

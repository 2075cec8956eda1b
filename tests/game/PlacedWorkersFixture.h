#pragma once
// The play screen over a test's own few workers, placed on the slots through
// the play screen's command: the registry's skills, active skills and
// workers read from the test's rows, every worker unlocked at level 1 and
// listed, every active skill of theirs known to the status.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "TableFixture.h"
#include "p_ground/ZL_InGameStateSlots.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_singleton/ZL_BuildingSlot.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"

namespace placedworkers {

class PlacedWorkersTest : public playscreen::PlayScreenTest {
protected:
    // The rows of the tables "upgradeSkills", "activeSkills" and "upgrades";
    // the other tables are the valid small ones.
    void loadWorkers(const std::vector<std::string>& skills, const std::vector<std::string>& activeSkills,
                     const std::vector<std::string>& workers) {
        using tablefixture::doc;
        auto t = tablefixture::validTables();
        t["upgradeSkills"] = doc("upgradeSkills", "upgradeSkill", skills);
        t["activeSkills"] = doc("activeSkills", "activeSkill", activeSkills);
        t["upgrades"] = doc("upgrades", "upgrade", workers);
        m_tables = std::make_unique<tablefixture::Tables>(t);
        ZL_Static::upgradeSkills.clear();
        ZL_Static::activeSkills.clear();
        ZL_Static::upgradeXML.clear();
        ZL_Static::upgrades.clear();
        ASSERT_EQ(ZL_Static::initUpgradeSkills(m_tables->assets()), "");
        ASSERT_EQ(ZL_Static::initActiveSkills(m_tables->assets()), "");
        ASSERT_EQ(ZL_Static::initUpgrades(m_tables->assets()), "");
        ZL_Status::upgrades.clear();
        ZL_Status::activeSkills.clear();
        for (const auto& w : ZL_Static::upgrades)
            for (const auto& s : w->activeSkills) ZL_Status::saveActiveSkill(s);
        for (const auto& w : ZL_Static::upgrades) {
            w->locked = false;
            w->level = 1;
            w->shown = true;
            ZL_Status::upgrades.push_back(w);
        }
    }

    void TearDown() override {
        for (int i = 0; i < ZL_BuildingSlot::NUM_SLOTS; ++i) play()->destroyBuildingIndex(i);
        PlayScreenTest::TearDown();
        // The next game in this process boots on the shipped tables.
        tablefixture::clearRegistry();
        m_tables.reset();
    }

    // What the worker list's BUILD sends, on slot i.
    void build(int i, const std::shared_ptr<ZL_Upgrade>& w) {
        ZL_InGameState::selectedSlotIndex = i;
        ZL_InGameState::selectedUpgrade = w;
        play()->doSomething("destroyAndBuildBuilding");
    }
    ZL_SlotVariable& slot(int i) { return *ZL_InGameStateSlots::buildingSlots[static_cast<size_t>(i)]; }

    std::unique_ptr<tablefixture::Tables> m_tables;
};

}  // namespace placedworkers

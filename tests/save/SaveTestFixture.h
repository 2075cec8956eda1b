#pragma once
// The saved-game tests' fixture: the shipped tables, a fresh run, a private
// data folder for the two stores and a manual clock, all put back after
// each test.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/TableFixture.h"
#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_singleton/ZL_Status.h"
#include "qp/core/Clock.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/storage/DataDir.h"
#include "save/SaveFixture.h"
#include "support/GameReset.h"

namespace savetest {

using Tree = nlohmann::ordered_json;

// A current game state that is neither the start screen nor anything else.
class PlayState : public ZL_GameState {
public:
    using ZL_GameState::ZL_GameState;
    void doSomething(const std::string&) override {}
};

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtest::resetGameSingletons();
        std::string tmpl = ::testing::TempDir() + "quarvel-save-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
        ASSERT_TRUE(qp::setDataDir(m_dir));
        ZL_Status::closeStores();
        m_clock = std::make_shared<qp::ManualClock>();
        qp::setClock(m_clock);
        clearRegistry();
        ASSERT_EQ(tablefixture::loadShippedTables(), "");
        savefixture::freshRun();
    }

    void TearDown() override {
        ZL_Status::closeStores();
        clearRegistry();
        ZL_Status::reset();
        savefixture::freshRun();
        ZL_InGameStateSlots::buildingSlots.clear();
        ZL_Static::helpTutorialArray.clear();
        qp::setDataDir("");
        qp::setClock(std::make_shared<qp::SystemClock>());
        std::filesystem::remove_all(m_dir);
    }

    static void clearRegistry() {
        qtest::resetGameSingletons();
        tablefixture::clearRegistry();
        ZL_Status::upgrades.clear();
        ZL_Status::achievements.clear();
    }

    void enterPlay() {
        ZL_GameManager::getInstance().changeGameStateInstant<PlayState>(m_layer);
        ZL_Status::ableToSave = true;
    }

    std::string storesDir() const { return m_dir + "/stores"; }
    std::string mainPath() const { return storesDir() + "/" + ZL_Status::MAIN_STORE + ".json"; }
    std::string backupPath() const { return storesDir() + "/" + ZL_Status::BACKUP_STORE + ".json"; }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeFile(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(storesDir());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static Tree readTree(const std::string& path) { return Tree::parse(readFile(path), nullptr, false); }

    // Saves the current run into both stores, as the autosave does.
    void saveBoth() {
        enterPlay();
        ZL_Status::saveGame();
        ZL_Status::backupSave();
        ZL_Status::finishSaves();
    }

    // A new process: the stores opened again, a fresh run, the load.
    void loadInNewRun() {
        ZL_Status::closeStores();
        savefixture::freshRun();
        ZL_Status::loadGame();
    }

    // The main store of a small late game, as the game writes it; the stores
    // are then emptied again.
    Tree smallSave(double gold = 111, double clickTime = 35) {
        savefixture::freshRun();
        savefixture::buildRichRun(5, 8, 12);
        ZL_Status::goldDecrease(ZL_Status::gold());
        ZL_Status::goldIncrease(gold);
        ZL_Status::clickTime = clickTime;
        saveBoth();
        Tree tree = readTree(mainPath());
        ZL_Status::closeStores();
        std::filesystem::remove_all(storesDir());
        ZL_GameManager::reset();
        savefixture::freshRun();
        return tree;
    }

    // The files moved aside in the stores folder, by name.
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> names;
        if (!std::filesystem::exists(storesDir())) return names;
        for (const auto& e : std::filesystem::directory_iterator(storesDir()))
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                names.push_back(e.path().filename().string());
        return names;
    }

    std::string m_dir;
    std::shared_ptr<qp::ManualClock> m_clock;
    std::shared_ptr<qp::Sprite> m_layer = std::make_shared<qp::Sprite>();
};

}  // namespace savetest

// The real game on its play screen buying diamond packs from the store's
// stand-in, for the purchase crash test (tests/game/PurchaseCrashTest.cpp).
//
//   quarvel-purchase-loop loop DIR    plays the game saved in the data folder
//                                     DIR and buys the first pack over and
//                                     over, each bought, credited, saved and
//                                     consumed before the next, until killed;
//                                     prints "ready" once the play screen's
//                                     own listing is handled, then "sold"
//                                     after each pack
//   quarvel-purchase-loop settle DIR  plays the game saved in DIR until the
//                                     play screen's listing is handled and the
//                                     store owns nothing, then quits as the
//                                     player would (saving on the way out)
//
// No helper ad: the packs are the only diamonds of the run. Exit 0 when the
// settle run ends with nothing owned, 1 when it does not within its time,
// 2 for a bad command line or a game that does not start.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "ClickerGame.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_gameState/ZL_StartScreenState.h"
#include "p_menuBar/ZL_PremiumMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AndroidIAB.h"
#include "qp/core/Clock.h"
#include "qp/core/MainThreadQueue.h"
#include "qp/core/Random.h"
#include "qp/runtime/Runtime.h"
#include "qp/runtime/Settings.h"
#include "qp/services/BillingService.h"
#include "qp/services/LocalBillingService.h"
#include "qp/storage/DataDir.h"

namespace {

using Clock = std::chrono::steady_clock;

class Game {
public:
    bool start(const std::string& dir) {
        std::string err;
        if (!qp::setDataDir(dir, &err)) {
            std::fprintf(stderr, "cannot use the data folder %s: %s\n", dir.c_str(), err.c_str());
            return false;
        }
        qp::Settings& settings = qp::settings();
        settings.set("standin.billing.panel.auto", "buy");
        settings.set("standin.billing.panel.autoDelay", "0.05");
        settings.set("standin.billing.delay", "0.05");
        settings.set("standin.ads.load", "unavailable");
        m_clock = std::make_shared<qp::ManualClock>();
        m_clock->advance(1000000);
        qp::setClock(m_clock);
        qp::Random::seed(5);
        qp::RuntimeOptions options;
        options.headless = true;
        options.width = 360;
        options.height = 640;
        if (!m_runtime.init(options, &err)) {
            std::fprintf(stderr, "no runtime: %s\n", err.c_str());
            return false;
        }
        m_game = std::make_unique<ClickerGame>(m_runtime, QUARVEL_ASSET_DIR);
        for (int i = 0; i < 100 && !ZL_GameManager::getInstance().currentGameState(); ++i) frame();
        frame();
        frame();
        // Straight to the play screen, which loads the saved game.
        ZL_GameManager::getInstance().changeGameStateInstant<ZL_StartScreenState>(ZL_Static::layerInGame);
        ZL_GameManager::getInstance().changeGameStateInstant<ZL_InGameState>(ZL_Static::layerInGame);
        if (!ZL_InGameState::current() || !ZL_Static::premiumMenuBar) {
            std::fprintf(stderr, "the play screen did not start\n");
            return false;
        }
        return true;
    }
    ~Game() {
        m_game.reset();
        m_runtime.shutdown();
    }

    // One 16 ms frame, the save writer's notices included.
    void frame() {
        m_clock->advance(16);
        m_runtime.runFrame();
        qp::drainMainThreadQueue();
    }
    size_t owned() {
        auto* store = dynamic_cast<qp::services::LocalBillingService*>(&qp::services::BillingService::instance());
        return store ? store->ownedPurchases().size() : 0;
    }
    // Frames for at least `ms` of game time and until `done`, or false when
    // `limit` of real time passes first.
    template <class Done>
    bool runUntil(int ms, Done done, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        for (int t = 0; t < ms || !done(); t += 16) {
            if (Clock::now() > end) return false;
            frame();
            // The writer thread runs in real time: give it a moment while
            // its notices are awaited.
            if (t >= ms) ::usleep(200);
        }
        return true;
    }

private:
    qp::Runtime m_runtime;
    std::shared_ptr<qp::ManualClock> m_clock;
    std::unique_ptr<ClickerGame> m_game;
};

void say(const char* line) {
    const std::string text = std::string(line) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
}

int loop(Game& game) {
    const std::string pack = ZL_PremiumMenuBar::products()[0].id;
    // The play screen's listing (0.05 s after the store is ready) and
    // whatever it leaves to consume.
    game.runUntil(300, [&] { return game.owned() == 0; }, std::chrono::seconds(60));
    say("ready");
    for (;;) {
        ZL_Static::premiumMenuBar->purchaseProduct(pack);
        game.runUntil(0, [&] { return game.owned() > 0; }, std::chrono::seconds(60));
        game.runUntil(0, [&] { return game.owned() == 0; }, std::chrono::seconds(60));
        say("sold");
    }
}

int settle(Game& game) {
    const bool done = game.runUntil(1000, [&] { return game.owned() == 0; }, std::chrono::seconds(60));
    ZL_Status::saveGame();
    ZL_Status::backupSave();
    ZL_Status::finishSaves();
    if (!done) std::fprintf(stderr, "the store still owns %zu orders\n", game.owned());
    return done ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "loop" && mode != "settle") {
        std::fprintf(stderr, "usage: %s loop|settle DIR\n", argv[0]);
        return 2;
    }
    Game game;
    if (!game.start(argv[2])) return 2;
    return mode == "loop" ? loop(game) : settle(game);
}

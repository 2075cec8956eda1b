// Every screen's root container carries its class's name, so that a dump of
// the display tree shows which states and bars are open.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_gameState/ZL_IntroWendleMedia.h"
#include "p_gameState/ZL_IntroZeloState.h"

namespace {

using ScreenNames = playscreen::PlayScreenTest;

// The class of the object as the compiler knows it, not as it names itself.
template <class T>
std::string dynamicClassName(const T& object) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? std::string(name.get()) : std::string(typeid(object).name());
}

void expectNamedRoots(const ZL_GameState& state) {
    const std::string stateClass = dynamicClassName(state);
    SCOPED_TRACE(stateClass);
    ASSERT_NE(state.sprite(), nullptr);
    EXPECT_EQ(state.sprite()->name(), stateClass);
    EXPECT_NE(state.sprite()->stage(), nullptr) << "the root is in the display tree";
    ASSERT_TRUE(state.menuBars.has_value());
    for (const std::shared_ptr<ZL_MenuBar>& bar : *state.menuBars) {
        ASSERT_NE(bar->sprite(), nullptr);
        EXPECT_EQ(bar->sprite()->name(), dynamicClassName(*bar));
    }
}

TEST_F(ScreenNames, EveryStateAndBarTheGameBuildsHasItsClassNameOnItsRoot) {
    ASSERT_NE(play(), nullptr);
    // The play screen builds the HUD, the shared dialogs and the help card.
    EXPECT_GE(play()->menuBars->size(), 5u);
    expectNamedRoots(*play());

    ZL_GameManager& manager = ZL_GameManager::getInstance();
    manager.changeGameStateInstant<ZL_IntroWendleMedia>(ZL_Static::layerInGame);
    ASSERT_NE(manager.currentGameState(), nullptr);
    expectNamedRoots(*manager.currentGameState());
    manager.changeGameStateInstant<ZL_IntroZeloState>(ZL_Static::layerInGame);
    expectNamedRoots(*manager.currentGameState());
    manager.changeGameStateInstant<ZL_StartScreenState>(ZL_Static::layerInGame);
    expectNamedRoots(*manager.currentGameState());
    EXPECT_FALSE(manager.currentGameState()->menuBars->empty()) << "the start screen's dialog";
}

}  // namespace

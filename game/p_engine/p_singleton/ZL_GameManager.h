#pragma once
#include <functional>
#include <memory>
#include <string>

namespace qp {
class DisplayObjectContainer;
}
class ZL_GameState;

// The game-state machine: one current state, instant switches, the frame's
// elapsed time handed to the state and then to the music fader.
class ZL_GameManager {
public:
    using Parent = std::shared_ptr<qp::DisplayObjectContainer>;
    using Factory = std::function<std::shared_ptr<ZL_GameState>(const Parent&)>;

    static ZL_GameManager& getInstance();
    // Forgets the current state (tests; a fresh start-up).
    static void reset();

    // Destroys the current state, makes the next one current at once and
    // builds it; it is ready when the call returns. The replaced state stays
    // alive until the update that asked for the switch has returned.
    template <class T>
    void changeGameStateInstant(const Parent& parent) {
        changeGameStateInstant([](const Parent& p) { return std::make_shared<T>(p); }, parent);
    }
    void changeGameStateInstant(const Factory& nextGameState, const Parent& parent);

    void update(int elapsedTime);

    ZL_GameState* currentGameState() const { return m_current.get(); }
    // A text command from outside the state (a dialog, a rule, a skill) to
    // whatever state is current; nothing when none is.
    void sendCommand(const std::string& command);
    const Parent& parentLayer() const { return m_parent; }

private:
    ZL_GameManager() = default;
    std::shared_ptr<ZL_GameState> m_current;
    Parent m_parent;
};

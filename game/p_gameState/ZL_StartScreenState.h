#pragma once
#include <memory>

#include "p_engine/p_gameState/ZL_GameState.h"

namespace qp {
class Quad;
class TextField;
}  // namespace qp

// The start screen. For now it shows its background, the title and the
// version, and makes the shared message dialog; the play button and the
// scenery come with the start-screen work.
class ZL_StartScreenState : public ZL_GameState {
public:
    using ZL_GameState::ZL_GameState;
    static constexpr uint32_t BACKGROUND_COLOR = 0x4A2F4B;

    void resize() override;

protected:
    void initSprite() override;
    void initMenuBars() override;

private:
    std::shared_ptr<qp::Quad> m_background;
    std::shared_ptr<qp::TextField> m_title;
    std::shared_ptr<qp::TextField> m_version;
};

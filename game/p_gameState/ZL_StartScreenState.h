#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_GameManager.h"

namespace qp {
class Image;
class MovieClip;
class Quad;
class Tween;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace qp
class ZL_CustomImage;
class ZL_Filler;
class ZL_WarningTextMenuBar;

// The title screen, entered once per run from the studio intro and the only
// way into the play screen: a sky with drifting clouds, the grass row over
// tinted earth rows, a looping scene on the ground, the title bouncing in
// from above, PLAY and the version. Entering it makes the run a fresh game,
// restores the player's sound levels, starts the music (nothing else does)
// and reports the run's first analytics screen. PLAY shows the loading text
// and, 500 ms of frame time after the first press, switches to the play
// screen, which then loads the stored game over the fresh one.
//
// The scene is laid out once, at build time (a resized desktop window shows
// it scaled). Nothing is saved while this screen is current, and it ignores
// every text command (the base doSomething).
class ZL_StartScreenState : public ZL_GameState {
public:
    const char* className() const override { return "ZL_StartScreenState"; }
    static constexpr uint32_t BACKGROUND_COLOR = 0x4A2F4B;
    // The earth rows fade from white to this tint at the deepest row.
    static constexpr uint32_t GROUND_COLOR_START = 0xFFFFFF;
    static constexpr uint32_t GROUND_COLOR_END = 0x6B62C3;
    // Design units of one earth row; the rows touch at this pitch.
    static constexpr double GROUND_ROW_HEIGHT = 64;
    static constexpr int32_t PLAY_DELAY = 500;
    // Of the moment the screen is built: the ground's offset G = 50·S, cut
    // toward zero, in screen pixels.
    inline static int32_t offsetY = 0;

    // What the PLAY switch builds: the play screen. Tests put a stand-in
    // here to watch the switch without the whole play screen.
    static ZL_GameManager::Factory nextGameState;

    explicit ZL_StartScreenState(std::shared_ptr<qp::DisplayObjectContainer> parent);
    ~ZL_StartScreenState() override;

    // The base build, then a fresh game and the "StartScreen" report.
    void init() override;
    void update(int elapsedTime) override;
    bool allowsSaving() const override { return false; }
    void destroy() override;
    // Tints the earth rows from white at the top row to GROUND_COLOR_END at
    // the bottom one, a channel at a time, each value cut to a whole byte.
    void changeGroundColor();

    // Design height of the top of the grass row before G is added.
    const int32_t yStart = 100;
    // R = 228·S (the grass row and one earth row below yStart), cut toward
    // zero; only the count of earth rows uses it.
    int32_t startingY = 0;

    // The scene, for those who look at it (tests, the driver).
    const std::shared_ptr<qp::Sprite>& layerBackground() const { return m_layerBackground; }
    const std::shared_ptr<qp::Sprite>& layerObject() const { return m_layerObject; }
    const std::shared_ptr<qp::Sprite>& layerForeground() const { return m_layerForeground; }
    const std::shared_ptr<qp::Quad>& background() const { return m_background; }
    const std::shared_ptr<qp::Image>& sky() const { return m_sky; }
    const std::vector<std::shared_ptr<ZL_CustomImage>>& clouds() const { return m_clouds; }
    const std::vector<std::shared_ptr<qp::Image>>& tileGrounds() const { return m_tileGrounds; }
    const std::vector<std::vector<std::shared_ptr<qp::Image>>>& grounds() const { return m_grounds; }
    const std::shared_ptr<qp::MovieClip>& clip() const { return m_clip; }
    const std::shared_ptr<qp::Image>& title() const { return m_title; }
    const std::shared_ptr<qp::ui::Button>& buttonPlay() const { return m_buttonPlay; }
    const std::shared_ptr<qp::ui::Label>& labelLoading() const { return m_labelLoading; }
    const std::shared_ptr<qp::ui::Label>& labelVersion() const { return m_labelVersion; }
    const std::shared_ptr<ZL_Filler>& filler() const { return m_filler; }
    bool playClicked() const { return m_playClicked; }
    bool stateChanged() const { return m_stateChanged; }
    int32_t playDelay() const { return m_playDelay; }

protected:
    // The scene, then the saved sound levels and the music.
    void initSprite() override;
    // The shared message dialog, replacing any earlier one; hidden.
    void initMenuBars() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    void buildGround();
    void makeCloud();
    void updateClouds(int elapsedTime);
    void onPlayTriggered();

    std::shared_ptr<qp::Sprite> m_layerBackground, m_layerObject, m_layerForeground;
    std::shared_ptr<qp::Quad> m_background;
    std::shared_ptr<qp::Image> m_sky;
    std::vector<std::shared_ptr<ZL_CustomImage>> m_clouds;
    std::vector<std::shared_ptr<qp::Image>> m_tileGrounds;
    std::vector<std::vector<std::shared_ptr<qp::Image>>> m_grounds;
    std::shared_ptr<qp::MovieClip> m_clip;
    std::shared_ptr<qp::Image> m_title;
    std::shared_ptr<qp::Tween> m_titleDrop;
    std::shared_ptr<qp::ui::Button> m_buttonPlay;
    std::shared_ptr<qp::ui::Label> m_labelLoading;
    std::shared_ptr<qp::ui::Label> m_labelVersion;
    std::shared_ptr<ZL_Filler> m_filler;
    // The dialog this screen made, so that its destroy clears the registry
    // slot only while the slot still holds it.
    std::shared_ptr<ZL_WarningTextMenuBar> m_warningTextMenuBar;
    uint64_t m_playListener = 0;
    bool m_playClicked = false;
    bool m_stateChanged = false;
    int32_t m_playDelay = PLAY_DELAY;
};

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "qp/events/EventDispatcher.h"

namespace qp {
class Image;
class NineSliceImage;
class Quad;
class Shape;
class TextField;
class TouchEvent;
}  // namespace qp
class ZL_CustomImage;
class ZL_MenuFrame;

// The dig seen from afar: a planet cut open down to the Earth's centre
// hangs in a night sky, a line runs down its axis from the surface to the
// current depth, where a pointer, "YOU ARE HERE" and the depth stand; a mark
// at the centre carries the depth of the Earth's centre; ten props (saucers,
// birds, clouds) circle the planet; the live values and the density of the
// current layer stand at the top. Tapping the planet digs the current layer.
//
// Made once by the play state on ZL_Static::layerMenuBar, right after the
// slot panel, and hidden at once: it covers the in-game bar, the new-item
// notice and the slot panel, and lies under the worker list and every panel
// made after it. The digging screen goes on beneath it: workers dig and
// layers break and pay while it is open (its display, wholly covered by the
// view's sky, is not drawn meanwhile).
//
// A planet tap is not a tap on the ground: its damage (floor of dpc, the
// critical roll included) only lowers the density, so one tap never breaks
// more than the current layer (the play state's next frame breaks that one,
// the surplus is lost); its chance gold, a tenth of what is left of the
// layer, is paid unrounded; it adds no artifact gold, nothing to the bar's
// tap window, no shake, and leaves the slot panel and the highlight alone.
//
// Layout in design units times ZL_World::SCALE_ROUNDED (S): the planet
// layer, scaled by S, has its origin at (0.5 W, 0.6 H); everything on it is
// placed from the planet's centre, y down.
class ZL_ZoomOutBar : public ZL_MenuBar {
public:
    const char* className() const override { return "ZL_ZoomOutBar"; }
    // Design units.
    static constexpr double SURFACE_INSET = 10;  // the surface mark below the planet's top edge
    static constexpr double MARK_STROKE = 30;    // the depth line's foot and the centre tick
    static constexpr double POINTER_OFFSET = 30, TEXT_OFFSET = 45, CENTRE_TEXT_OFFSET = 35;
    static constexpr double LINE_WIDTH = 2, DOT_RADIUS = 3;
    static constexpr double RATIO_CAP = 1.9;
    static constexpr double LABEL_RISE = 50, LABEL_SECONDS = 0.5;
    static constexpr int PROP_COUNT = 10;
    // The least time in ms between two dig sounds of the view.
    static constexpr int32_t DELAY_CLICK_SOUND = 100;
    inline static const std::string PLANET_NAME = "zoomPlanet";
    inline static const std::string YOU_ARE_HERE = "YOU ARE HERE";

    ZL_ZoomOutBar(Parent parent, ZL_GameState* gameState);
    ~ZL_ZoomOutBar() override;

    // Visible (the ten props made at the first call, kept for the run); at
    // tutorial steps 0 and 1 the tutorial hand goes; reports the screen. No
    // sound: the Zoom button's press clicks.
    void show() override;
    // Every call, shown or not: invisible, the click, and the tutorial's
    // step 0 or 1 placed again.
    void hide() override;
    // While shown: the five values, the depth marks, the props turning by
    // their speeds, the sound counter up to its delay.
    void update(int elapsedTime) override;
    void resize() override;
    void destroy() override;

    // What a depth draws, from the planet's centre in design units: the
    // surface mark (-H / 2 + SURFACE_INSET) down to the centre at ratio 1,
    // the ratio depth / depthMax held at RATIO_CAP, with no lower bound.
    static double depthY(double depth, double depthMax, double planetHeight);

    // --- For tests and the driver ---------------------------------------------
    const std::shared_ptr<qp::Sprite>& planetLayer() const { return m_planetLayer; }
    const std::shared_ptr<qp::Image>& planet() const { return m_planet; }
    const std::shared_ptr<qp::Image>& background() const { return m_background; }
    const std::shared_ptr<qp::Image>& foreground() const { return m_foreground; }
    const std::shared_ptr<qp::Image>& pointer() const { return m_pointer; }
    const std::shared_ptr<qp::Shape>& dot() const { return m_dot; }
    const std::shared_ptr<qp::Quad>& lineDown() const { return m_lineDown; }
    const std::shared_ptr<qp::Quad>& lineFoot() const { return m_lineFoot; }
    const std::shared_ptr<qp::TextField>& hereText() const { return m_hereText; }
    const std::shared_ptr<qp::TextField>& depthText() const { return m_depthText; }
    const std::shared_ptr<qp::TextField>& centreText() const { return m_centreText; }
    const std::vector<std::shared_ptr<ZL_CustomImage>>& accessories() const { return m_accessories; }
    const ZL_MenuFrame& frame() const { return *m_frame; }
    // The floating labels of the taps still rising.
    size_t labelCount() const { return m_labels.size(); }
    const std::shared_ptr<qp::TextField>& lastLabel() const { return m_labels.back(); }
    int32_t soundCounter() const { return m_delayClickSoundCounter; }
    // The planet's height in design units (H).
    double planetHeight() const;

protected:
    void initSprite() override;
    void initListeners() override;
    void destroyListeners() override;

private:
    void makeAccessories();
    void updateMarks();
    void onPlanetTouched(qp::TouchEvent& e);
    // One began touch on the planet at a screen point, with its debris.
    void digAt(double x, double y, int32_t particles);
    void addLabel(const std::string& text, double x, double y);
    // Hides the play state's own display while the view covers it, and
    // shows it again.
    void coverDiggingScreen(bool cover);

    std::unique_ptr<ZL_MenuFrame> m_frame;
    std::shared_ptr<qp::Image> m_background, m_foreground;
    std::shared_ptr<qp::Sprite> m_planetLayer, m_propLayer;
    std::shared_ptr<qp::Image> m_planet, m_pointer;
    std::shared_ptr<qp::Quad> m_lineDown, m_lineFoot, m_centreTick;
    std::shared_ptr<qp::Shape> m_dot;
    std::shared_ptr<qp::NineSliceImage> m_herePlate, m_centrePlate;
    std::shared_ptr<qp::TextField> m_hereText, m_depthText, m_centreText;
    std::vector<std::shared_ptr<ZL_CustomImage>> m_accessories;
    std::vector<std::shared_ptr<qp::TextField>> m_labels;

    bool m_coveringScreen = false;
    int32_t m_delayClickSound = DELAY_CLICK_SOUND;
    int32_t m_delayClickSoundCounter = 0;
    // The surface mark's height and its distance to the centre, worked out
    // again at every update.
    double m_startY = 0, m_differenceY = 0;
    // What the marks show now, so that a frame without a change sets nothing.
    double m_shownDepth = -1, m_shownDepthMax = -1;
};

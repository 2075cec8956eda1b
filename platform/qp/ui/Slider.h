#pragma once
#include "qp/display/DisplayObjectContainer.h"
#include "qp/ui/Skins.h"

namespace qp::ui {

// A horizontal slider: a value between a minimum and a maximum (0 and 1
// unless set), optionally snapped to steps, shown by a thumb on a track.
// Dragging the thumb moves the value with the finger; a touch on the track
// first jumps the thumb's centre to the finger, then drags it on.
//
// Event::CHANGE (not bubbling) fires on every change of the value, while
// dragging and when the program sets it, but never for a value equal to
// the current one (after clamping and snapping), so a program that sets a
// level the slider already shows runs no change handling.
//
// A touch that a scroll container takes over (TouchCancel.h) stops the
// drag and leaves the value where it got to.
class Slider : public DisplayObjectContainer {
public:
    // The theme's slider skin and default width.
    Slider();
    explicit Slider(SliderSkin skin);

    double value() const { return m_value; }
    void setValue(double v);
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    // A reversed range is put in order; the value is clamped into it.
    void setRange(double minimum, double maximum);
    // 0 (the default) for a continuous value.
    double step() const { return m_step; }
    void setStep(double step);

    bool isDragging() const { return m_dragId >= 0; }

    // The track's length; the height follows the skin.
    double sliderWidth() const { return m_width; }
    double sliderHeight() const;
    void setWidth(double w) override;
    // The thumb's box in the slider's space (for placing things by it).
    Rect thumbBounds() const;

    Rect boundsIn(const Matrix& toTarget) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;
    const char* kind() const override { return "slider"; }

private:
    void listen();
    // Places the track, the fill and the thumb by the value.
    void validate();
    double normalize(double v) const;
    // The value whose thumb centre lies at x.
    double valueAt(double thumbCentreX) const;
    double thumbTravel() const;

    SliderSkin m_skin;
    double m_scale;
    double m_width;
    double m_value = 0, m_min = 0, m_max = 1, m_step = 0;
    int m_dragId = -1;
    double m_grabOffset = 0;  // finger x minus thumb centre when the drag began
    DisplayObjectPtr m_track, m_fill, m_thumb;
};

}  // namespace qp::ui

#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "qp/anim/Transitions.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/ui/Layout.h"
#include "qp/ui/Skins.h"

namespace qp {
class Tween;
class TweenValue;
class TouchEvent;
struct Touch;
}  // namespace qp

namespace qp::ui {

class ScrollBar;

// Whether an axis scrolls: Auto when the content is larger than the
// viewport, On always (elastic even when it fits), Off never by touch.
// Programs may scroll an axis within its range whatever its policy.
enum class ScrollPolicy { Auto, On, Off };

// Fixed: the bar stands beside the content, which gets the rest of the
// room, and shows whenever its axis scrolls. Float: over the content,
// shown while the content moves and faded out after. None: no bar.
enum class ScrollBarDisplayMode { Fixed, Float, None };

// A viewport onto content larger than itself, scrolled by dragging with
// momentum and elastic edges, by page, or from code.
//
// Content: items added with addItem() are children of content(), placed by
// the layout (none: they stay where they are put). The container's own
// children are its parts (the clipped viewport, the bars): content goes in
// with addItem(), not addChild(). Any change below the
// content (an item added or removed, a row rebuilding its parts) marks the
// layout dirty; it is redone by validate(), which render and the start of
// a touch call. Size changes of items that add or remove nothing need
// invalidate().
//
// Size: setSize() fixes the viewport; an axis left at 0 follows the
// content and so never scrolls. Content is clipped to the viewport.
//
// Time: drags measure speed with qp::clock(); throws, elastic returns,
// page snaps, animated scrolls and the bar's fading all run on
// qp::defaultJuggler(), so a scripted run with a manual clock repeats
// exactly. Nothing here reads the system time.
//
// Events (none bubble): SCROLL (and Event::CHANGE) whenever a scroll
// position changes; SCROLL_START when a drag or animated motion begins and
// SCROLL_COMPLETE when the content has come to rest after it. A jump made
// at once (a setter, scrollToPosition with duration 0) is no motion: it
// sends SCROLL only.
class ScrollContainer : public DisplayObjectContainer {
public:
    static constexpr const char* SCROLL = "scroll";
    static constexpr const char* SCROLL_START = "scrollStart";
    static constexpr const char* SCROLL_COMPLETE = "scrollComplete";

    ScrollContainer();
    ~ScrollContainer() override;

    // --- content -----------------------------------------------------------
    void addItem(DisplayObjectPtr item);
    void addItemAt(DisplayObjectPtr item, int index);
    DisplayObjectPtr removeItem(DisplayObject* item);
    DisplayObjectPtr removeItemAt(int index);
    void removeItems();
    int numItems() const;
    DisplayObject* itemAt(int index) const;
    const std::vector<DisplayObjectPtr>& items() const;
    // The container of the items; moved by the scroll position.
    Sprite& content() { return *m_content; }

    // Null leaves items where they are put.
    void setLayout(std::shared_ptr<Layout> layout);
    const std::shared_ptr<Layout>& layout() const { return m_layout; }
    template <class L>
    L* layoutAs() const { return dynamic_cast<L*>(m_layout.get()); }

    // --- size ----------------------------------------------------------------
    void setSize(double width, double height);
    // Resize the viewport (not the scale), as setSize for one axis.
    void setWidth(double w) override;
    void setHeight(double h) override;
    double explicitWidth() const { return m_width; }
    double explicitHeight() const { return m_height; }
    // The control's own box: the explicit size, or the content's on an
    // axis without one.
    Rect localBounds() const override;
    Rect boundsIn(const Matrix& toTarget) const override;

    // The part of the control that shows content, in its own space (the
    // size less a fixed bar), and the content's size, as of the last
    // validate().
    Rect viewport() const { return m_viewportRect; }
    double contentWidth() const { return m_contentW; }
    double contentHeight() const { return m_contentH; }

    void invalidate() { m_dirty = true; }
    bool isInvalid() const { return m_dirty; }
    // Lays the items out, sizes the viewport, bars and clip, and clamps the
    // scroll position into a range that shrank (unless a finger or a
    // motion holds it).
    void validate();

    // --- scroll position ------------------------------------------------------
    // Ranges as of the last validate(); the minimum is always 0.
    double horizontalScrollPosition() const { return m_pos[0]; }
    double verticalScrollPosition() const { return m_pos[1]; }
    double maxHorizontalScrollPosition() const { return m_max[0]; }
    double maxVerticalScrollPosition() const { return m_max[1]; }
    // Jump at once (clamped to the range); stops any motion.
    void setHorizontalScrollPosition(double p);
    void setVerticalScrollPosition(double p);
    // Moves there in `seconds`, eased by scrollTransition() (0: at once).
    // A NaN keeps that axis. Targets are clamped to the range. A finger on
    // the content lets go of it: the program's wish wins.
    void scrollToPosition(double horizontal, double vertical, double seconds = 0);
    void scrollToPageIndex(int horizontalPage, int verticalPage, double seconds = 0);
    // Ends any throw, spring, snap or animated scroll where it stands (at
    // the edge if it was pulled past one). A finger dragging keeps on.
    void stopScrolling();
    // Between SCROLL_START and SCROLL_COMPLETE: a finger drags the content,
    // it still moves after one, or it moves from scrollToPosition().
    bool isScrolling() const { return m_scrolling; }
    bool isDragging() const { return m_dragging[0] || m_dragging[1]; }

    ScrollPolicy horizontalScrollPolicy() const { return m_policy[0]; }
    ScrollPolicy verticalScrollPolicy() const { return m_policy[1]; }
    void setHorizontalScrollPolicy(ScrollPolicy p);
    void setVerticalScrollPolicy(ScrollPolicy p);
    // Whether touch scrolls the axis now (its policy and its range).
    bool canScrollHorizontally() const { return canScroll(0); }
    bool canScrollVertically() const { return canScroll(1); }

    // --- pages ----------------------------------------------------------------
    // On release the content settles on a page: the next one in the
    // direction of a flick, the nearest after a slow drag. Pages start at
    // whole multiples of the page size; the last one is the end of the
    // range where that comes first.
    bool snapToPages() const { return m_snapToPages; }
    void setSnapToPages(bool s) { m_snapToPages = s; }
    // 0 (the default) makes a page the viewport's size on that axis.
    void setPageWidth(double w) { m_pageSize[0] = w; }
    void setPageHeight(double h) { m_pageSize[1] = h; }
    double pageWidth() const { return pageSize(0); }
    double pageHeight() const { return pageSize(1); }
    int horizontalPageCount() const { return pageCount(0); }
    int verticalPageCount() const { return pageCount(1); }
    // The page nearest the current position.
    int horizontalPageIndex() const { return pageIndex(0); }
    int verticalPageIndex() const { return pageIndex(1); }

    // --- feel -----------------------------------------------------------------
    // Movement a press makes before it becomes a drag, in the control's own
    // units; the default is 6 times the theme's skin scale.
    double minimumDragDistance() const;
    void setMinimumDragDistance(double d) { m_dragDistance = d; }
    bool hasElasticEdges() const { return m_elastic; }
    void setHasElasticEdges(bool e) { m_elastic = e; }
    // Share of the finger's movement past an edge that the content follows.
    double elasticity() const { return m_elasticity; }
    void setElasticity(double e) { m_elasticity = e; }
    // A throw keeps this share of its speed after each second.
    double decelerationPerSecond() const { return m_decelPerSecond; }
    void setDecelerationPerSecond(double r) { m_decelPerSecond = r; }
    // Speed (units per second) a release needs to go on to the next page
    // rather than settle on the nearest.
    double minimumPageThrowVelocity() const { return m_minPageVelocity; }
    void setMinimumPageThrowVelocity(double v) { m_minPageVelocity = v; }
    double pageThrowDuration() const { return m_pageThrowSeconds; }
    void setPageThrowDuration(double s) { m_pageThrowSeconds = s; }
    Transition scrollTransition() const { return m_transition; }
    // Easing of page snaps and of scrollToPosition.
    void setScrollTransition(Transition t) { m_transition = t; }

    // --- scroll bars -------------------------------------------------------------
    ScrollBarDisplayMode scrollBarDisplayMode() const { return m_barMode; }
    void setScrollBarDisplayMode(ScrollBarDisplayMode m);
    // Reskins both bars (at first they take the current theme's); a fixed
    // bar's thickness is taken from the viewport.
    void setScrollBarSkin(const ScrollBarSkin& skin, double skinScale);
    ScrollBar& horizontalScrollBar() { return *m_bars[0]; }
    ScrollBar& verticalScrollBar() { return *m_bars[1]; }

    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;
    bool getTweenProperty(std::string_view name, double& out) const override;
    bool setTweenProperty(std::string_view name, double value) override;
    const char* kind() const override { return "scrollContainer"; }

private:
    class Motion;
    friend class Motion;

    // Per axis, as every two-element array here: 0 horizontal, 1 vertical.
    struct Throw {
        bool active = false;
        bool spring = false;  // returning to an edge
        double velocity = 0;  // units per second
        double edge = 0;      // the edge a spring returns to
    };
    struct Sample {
        int64_t millis;
        double pos[2];
    };

    Point layoutContent(double viewW, double viewH);
    bool needsFixedBar(int axis, double content, double view) const;
    bool canScroll(int axis) const;
    bool outOfRange(int axis) const;
    double constrain(int axis, double p) const;
    double pageSize(int axis) const;
    int pageCount(int axis) const;
    int pageIndex(int axis) const;
    double pagePosition(int axis, int page) const;
    int snapPage(int axis, double velocity) const;

    void onTouch(TouchEvent& e);
    void checkThreshold(const Touch& t);
    void startAxisDrag(int axis, Point at);
    double pulled(int axis, double p) const;
    void dragTo(const Touch& t);
    void recordSample();
    double velocityOf(int axis) const;
    void release(const Touch& t);
    void abandonTouch();

    void settle(const bool dragged[2], const double velocity[2]);
    void stopThrows();
    void stepMotion(double seconds);
    double stepThrow(int axis, double seconds);
    void animateTo(double h, double v, double seconds, Transition transition);
    void killTween();

    void applyPosition(double h, double v);
    void placeContent();
    void beginScroll();
    void endScroll();
    bool barShown(int axis) const;
    void updateBars();
    void showBars();
    void fadeBars();

    std::shared_ptr<Sprite> m_viewportLayer;  // clips to the viewport
    std::shared_ptr<Sprite> m_content;        // moves with the position
    std::shared_ptr<Sprite> m_barLayer;       // fades as a whole
    std::shared_ptr<ScrollBar> m_bars[2];
    std::shared_ptr<Layout> m_layout;
    ListenerId m_contentListeners[2] = {0, 0};

    double m_width = 0, m_height = 0;
    Rect m_viewportRect;
    double m_contentW = 0, m_contentH = 0;
    bool m_dirty = true;
    bool m_validating = false;

    double m_pos[2] = {0, 0};
    double m_max[2] = {0, 0};
    ScrollPolicy m_policy[2] = {ScrollPolicy::Auto, ScrollPolicy::Auto};
    ScrollBarDisplayMode m_barMode = ScrollBarDisplayMode::Fixed;

    bool m_snapToPages = false;
    double m_pageSize[2] = {0, 0};

    double m_dragDistance = -1;  // below 0: the theme's default
    bool m_elastic = true;
    double m_elasticity = 0.33;
    double m_decelPerSecond = 0.135;
    double m_minPageVelocity = 400;
    double m_pageThrowSeconds = 0.5;
    Transition m_transition = Transition::EaseOut;

    // The finger that presses the content, if any.
    std::optional<int> m_touchId;
    Point m_press;             // where it went down, in this object's space
    bool m_dragging[2] = {false, false};
    double m_dragOrigin[2] = {0, 0};    // the finger where the axis began to drag
    double m_dragStartPos[2] = {0, 0};  // the position then
    std::vector<Sample> m_samples;

    // Motion after the finger left, and animated scrolls.
    Throw m_throw[2];
    std::shared_ptr<Motion> m_motion;
    std::shared_ptr<TweenValue> m_tweenTarget;
    std::shared_ptr<Tween> m_tween;
    std::shared_ptr<Tween> m_barFade;
    bool m_scrolling = false;
};

}  // namespace qp::ui

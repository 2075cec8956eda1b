#pragma once
#include <memory>
#include <vector>

#include "qp/core/Geom.h"
#include "qp/display/DisplayObject.h"

namespace qp::ui {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// Space left free around the laid-out items, in the container's units.
struct Padding {
    double top = 0, right = 0, bottom = 0, left = 0;
    static Padding all(double v) { return {v, v, v, v}; }
};

// Places the items of a scrolling container and reports the size they take.
//
// Items are placed by their bounds in the content's space, not by their
// origin: an item with a pivot or a trimmed texture lands with its visible
// top-left corner on the slot, so callers never compensate for either.
// Every item counts, visible or not, so hiding an item never reflows the
// others under the finger; remove it to close the gap.
class Layout {
public:
    Layout() = default;
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;
    virtual ~Layout() = default;

    // viewportWidth/Height: the room the container shows, or 0 on an axis
    // whose size follows the content. Returns the content size, padding
    // included; the content's origin is (0, 0).
    virtual Point layout(const std::vector<DisplayObjectPtr>& items, double viewportWidth,
                         double viewportHeight) = 0;

protected:
    // Moves an item so that its bounds start at (left, top).
    static void placeItem(DisplayObject& item, double left, double top);
    static Rect itemBounds(const DisplayObject& item) { return item.bounds(); }
};

}  // namespace qp::ui

/*
 * Moves an item by the distance from its bounds' corner to the wanted slot.
 */
#include "qp/ui/Layout.h"

namespace qp::ui {

void Layout::placeItem(DisplayObject& item, double left, double top) {
    Rect b = item.bounds();
    item.setPosition(item.x() + (left - b.x), item.y() + (top - b.y));
}

}  // namespace qp::ui

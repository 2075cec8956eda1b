#pragma once
#include <string>
#include <vector>

#include "qp/core/Geom.h"

namespace qp {
class DisplayObject;
class Stage;
}  // namespace qp

namespace qapp {

// An object a person can see: it and every ancestor are visible, none is
// faded to alpha 0 or squashed to nothing, and some of it lies on the
// screen, inside every clip around it.
struct VisibleObject {
    const qp::DisplayObject* object = nullptr;
    // The part on the screen, in stage pixels.
    qp::Rect area;
    qp::Point centre() const { return {area.x + area.width / 2, area.y + area.height / 2}; }
};

// Every visible object under `root` (not the root itself), appended to `out`
// in draw order: the last one is drawn on top.
void collectVisible(const qp::Stage& root, std::vector<VisibleObject>& out);

// The top-most visible object named `name`, else the top-most visible text
// field whose text is `name` with each "\n" read as a line break; null when
// there is none.
const VisibleObject* findVisible(const std::vector<VisibleObject>& visible, const std::string& name);

// "visible names: a, b, ...; visible texts: "X", ..." for error messages,
// each name and text once, at most a screenful.
std::string listVisible(const std::vector<VisibleObject>& visible);

// Whether a touch that the hit test gives to `hit` reaches `found`: it hit
// the object or something inside it, or a touch group (a button) that holds
// it and takes the touches of all its parts.
bool touchReaches(const qp::DisplayObject& found, const qp::DisplayObject* hit);

// A short description for error messages: `"name"`, the text "..." or a
// kind, followed by the nearest named ancestor ("a quad in ZL_MessageDialogBar").
std::string describeObject(const qp::DisplayObject* object);

// "(x, y)" and "[x, y, w, h]" in stage pixels, for messages.
std::string formatPoint(const qp::Point& p);
std::string formatRect(const qp::Rect& r);

}  // namespace qapp

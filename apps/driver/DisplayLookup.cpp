/*
 * Answers what is on the screen and what a touch would reach, for script steps that name objects.
 * collectVisible flattens the tree into a list in draw order, and findVisible and listVisible work
 * on that list, so its order decides which of two equal names wins. touchReaches compares a found
 * object with a hit test's result, and the remaining functions word the messages. The list holds
 * plain pointers to nodes, so it is good only while the tree stays as it was.
 */
#include "driver/DisplayLookup.h"

#include <cstdio>
#include <set>
#include <string_view>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Stage.h"
#include "qp/display/TextField.h"
#include "qp/display/TtfTextField.h"

namespace qapp {

namespace {

// Enough to see what is on the screen without burying the message.
constexpr size_t MAX_LISTED_NAMES = 60;
constexpr size_t MAX_LISTED_TEXTS = 30;

// Null means the node is no text field, which differs from a pointer to an empty text.
const std::string* textOf(const qp::DisplayObject& o) {
    if (auto* t = dynamic_cast<const qp::TextField*>(&o)) return &t->text();
    if (auto* t = dynamic_cast<const qp::TtfTextField*>(&o)) return &t->text();
    return nullptr;
}

// As a person reads it in a script: line breaks written as \n.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

// Undoes the line break form that quoted writes: the four characters A\nB become A, a line break
// and B. A backslash before anything else, or at the end, is kept.
std::string withLineBreaks(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 1 < name.size() && name[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

// The objects a renderer would draw: hidden, fully faded and squashed
// objects are skipped with everything inside them.
void collect(const qp::DisplayObject& o, const qp::Matrix& toRoot, const qp::Rect& clip,
             std::vector<VisibleObject>& out) {
    if (!o.visible() || o.alpha() <= 0 || o.scaleX() == 0 || o.scaleY() == 0) return;
    const qp::Rect area = o.boundsIn(toRoot).intersection(clip);
    // An object with no area on the screen is left out, but its children are still visited.
    if (!area.empty()) out.push_back({&o, area});
    auto* container = dynamic_cast<const qp::DisplayObjectContainer*>(&o);
    if (!container) return;
    qp::Rect inner = clip;
    // The clip rectangle is in the container's own coordinates, so it is moved to stage pixels
    // before it narrows the clip for the children.
    if (container->clipRect()) inner = inner.intersection(toRoot.transformRect(*container->clipRect()));
    if (inner.empty()) return;
    // toRoot maps an object's own coordinates to stage pixels; multiplying in the child's matrix
    // extends it by one level.
    for (const qp::DisplayObjectPtr& child : container->children())
        collect(*child, toRoot * child->transformationMatrix(), inner, out);
}

std::string formatNumber(double v) {
    char buf[32];
    // Six significant digits and no trailing zeros: 12.50 prints as 12.5 and 360 as 360.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

}  // namespace

void collectVisible(const qp::Stage& root, std::vector<VisibleObject>& out) {
    if (!root.visible() || root.alpha() <= 0) return;
    // Stage pixels: the root's own placement is the window's business.
    const qp::Rect screen{0, 0, double(root.stageWidth()), double(root.stageHeight())};
    for (const qp::DisplayObjectPtr& child : root.children()) collect(*child, child->transformationMatrix(), screen, out);
}

const VisibleObject* findVisible(const std::vector<VisibleObject>& visible, const std::string& name) {
    // Walks backwards because the last object is drawn on top. All names are tried before any
    // text, so a named object wins over a text drawn above it. The result points into the caller's
    // vector and is valid only as long as that is unchanged.
    for (auto it = visible.rbegin(); it != visible.rend(); ++it)
        if (it->object->name() == name) return &*it;
    const std::string text = withLineBreaks(name);
    for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
        const std::string* t = textOf(*it->object);
        if (t && *t == text) return &*it;
    }
    return nullptr;
}

std::string listVisible(const std::vector<VisibleObject>& visible) {
    std::vector<std::string> names, texts;
    // The sets only filter repeats; the vectors keep the order of first appearance.
    std::set<std::string> seenNames, seenTexts;
    for (const VisibleObject& v : visible) {
        const std::string& name = v.object->name();
        if (!name.empty() && seenNames.insert(name).second) names.push_back(name);
        const std::string* t = textOf(*v.object);
        if (t && !t->empty() && seenTexts.insert(*t).second) texts.push_back(quoted(*t));
    }
    auto join = [](const std::vector<std::string>& items, size_t max) {
        if (items.empty()) return std::string("(none)");
        std::string out;
        for (size_t i = 0; i < items.size() && i < max; ++i) out += (i ? ", " : "") + items[i];
        // With 62 names and a limit of 60, the list ends in " and 2 more".
        if (items.size() > max) out += " and " + std::to_string(items.size() - max) + " more";
        return out;
    };
    return "visible names: " + join(names, MAX_LISTED_NAMES) + "; visible texts: " + join(texts, MAX_LISTED_TEXTS);
}

bool touchReaches(const qp::DisplayObject& found, const qp::DisplayObject* hit) {
    if (!hit) return false;
    if (hit == &found) return true;
    if (auto* c = dynamic_cast<const qp::DisplayObjectContainer*>(&found); c && c->contains(hit)) return true;
    // The label of a button is the usual case: the hit is the button, which lies above the label
    // in the tree, so the search runs from the hit down to the found object.
    auto* group = dynamic_cast<const qp::DisplayObjectContainer*>(hit);
    return group && group->touchGroup() && group->contains(&found);
}

std::string describeObject(const qp::DisplayObject* object) {
    if (!object) return "nothing";
    std::string out;
    if (!object->name().empty()) out = quoted(object->name());
    else if (const std::string* t = textOf(*object)) out = "the text " + quoted(*t);
    else if (!object->parent()) out = std::string("the ") + object->kind();
    else
        out = std::string(std::string_view("aeiou").find(object->kind()[0]) != std::string_view::npos ? "an " : "a ") +
              object->kind();
    for (const qp::DisplayObject* p = object->parent(); p; p = p->parent()) {
        // Unnamed ancestors are skipped and the first named one ends the search.
        if (p->name().empty()) continue;
        out += " in " + p->name();
        break;
    }
    return out;
}

std::string formatPoint(const qp::Point& p) { return "(" + formatNumber(p.x) + ", " + formatNumber(p.y) + ")"; }

std::string formatRect(const qp::Rect& r) {
    return "[" + formatNumber(r.x) + ", " + formatNumber(r.y) + ", " + formatNumber(r.width) + ", " +
           formatNumber(r.height) + "]";
}

}  // namespace qapp

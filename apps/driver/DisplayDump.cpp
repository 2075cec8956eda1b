/*
 * Writes the display tree as JSON, so that a run's screen can be compared as text. dumpDisplayNode
 * walks a node and its children recursively; writeDisplayDump calls it for the stage and the
 * overlay and saves both in one document. The ordered JSON type keeps keys in insertion order,
 * which keeps the output stable.
 */
#include "driver/DisplayDump.h"

#include <cmath>
#include <fstream>

#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Stage.h"
#include "qp/display/TextField.h"
#include "qp/display/TtfTextField.h"
#include "qp/runtime/Runtime.h"

namespace qapp {

nlohmann::ordered_json dumpDisplayNode(const qp::DisplayObject& node) {
    nlohmann::ordered_json j;
    j["name"] = node.name();
    j["kind"] = node.kind();
    // Thousandths of a pixel: enough to place anything, and free of the
    // float noise that would make a dump differ from a hand-written value.
    auto px = [](double v) { return std::round(v * 1000) / 1000 + 0.0; };
    qp::Rect b = node.bounds(nullptr);
    // Adding 0.0 in px turns a negative zero into plain 0: -0.0004 rounds to -0, which would
    // otherwise be printed as "-0.0".
    j["bounds"] = {px(b.x), px(b.y), px(b.width), px(b.height)};
    j["visible"] = node.visible();
    j["alpha"] = node.alpha();
    if (auto* t = dynamic_cast<const qp::TextField*>(&node)) j["text"] = t->text();
    else if (auto* tt = dynamic_cast<const qp::TtfTextField*>(&node))
        j["text"] = tt->text();
    // Nodes without children, and those that cannot have any, get an empty array, so readers find
    // the key on each node.
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    if (auto* c = dynamic_cast<const qp::DisplayObjectContainer*>(&node))
        for (const qp::DisplayObjectPtr& child : c->children()) children.push_back(dumpDisplayNode(*child));
    j["children"] = std::move(children);
    return j;
}

bool writeDisplayDump(qp::Runtime& runtime, const std::string& path, std::string* error) {
    nlohmann::ordered_json doc;
    doc["stage"] = dumpDisplayNode(runtime.stage());
    doc["overlay"] = dumpDisplayNode(runtime.overlay());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << doc.dump(2) << '\n';
    // Catches a file that did not open as well as a failed write.
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace qapp

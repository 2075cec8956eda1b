#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace qp {
class DisplayObject;
class Runtime;
}  // namespace qp

namespace qapp {

// One node and its subtree: name, kind, global bounds [x, y, w, h], visible,
// alpha, the text of text nodes, children in draw order.
nlohmann::ordered_json dumpDisplayNode(const qp::DisplayObject& node);

// {"stage": ..., "overlay": ...} of a running runtime, written as JSON.
bool writeDisplayDump(qp::Runtime& runtime, const std::string& path, std::string* error);

}  // namespace qapp

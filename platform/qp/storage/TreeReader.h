#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace qp {

enum class TreeReadOutcome { Read, NotJson, TooDeep };

// Reads JSON text into a tree, straight from the text: no token buffer and
// no intermediate tree. It accepts exactly the text the JSON library's own
// strict parser accepts and makes the tree that parser makes:
// - one value, with only spaces, tabs, CR and LF around it; a UTF-8 byte
//   order mark is skipped at the very start, and a NUL byte after the
//   value ends the text (what follows it is not read);
// - strings of valid UTF-8 (no overlong forms, no surrogates, nothing past
//   U+10FFFF), no raw control characters, \u escapes paired for surrogates;
// - integers as signed or unsigned 64-bit values when they fit, else as
//   doubles; a double that overflows is refused;
// - a key given twice keeps its first place and its last value.
// Containers nested deeper than `maxDepth` stop the read with TooDeep when
// the first one too many opens, unless the text failed before it.
// On anything but Read, `tree` is left as it was.
TreeReadOutcome readTree(std::string_view text, nlohmann::ordered_json& tree, int maxDepth);

}  // namespace qp

#pragma once
#include <string_view>

namespace qp {

// Whether JSON text opens more than `limit` arrays or objects inside one
// another (brackets inside strings do not count). Parsers and the code that
// walks their trees recurse once per level, so text nested far deeper than
// any real file is refused before it is parsed rather than left to exhaust
// the stack.
bool jsonNestedDeeperThan(std::string_view text, int limit);

}  // namespace qp

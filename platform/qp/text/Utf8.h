#pragma once
#include <string>
#include <string_view>

namespace qp {

// Code points of a UTF-8 text. A malformed or truncated sequence, an
// overlong form or a surrogate becomes one U+FFFD per bad byte, so broken
// input still lays out (as the font's replacement glyph) instead of vanishing.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

}  // namespace qp

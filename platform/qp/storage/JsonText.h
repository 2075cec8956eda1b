#pragma once
#include <string_view>

namespace qp {

// True when the JSON library would write `text` as it stands between its
// quotes: printable ASCII (DEL included) without a quote or a backslash.
// Writers of JSON text copy such texts straight and hand any other to the
// library, which escapes it and judges its UTF-8.
inline bool writesAsItStands(std::string_view text) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x80 || c == '"' || c == '\\') return false;
    }
    return true;
}

}  // namespace qp

#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qp {

// True when the JSON library would write `text` as it stands between its
// quotes: printable ASCII (DEL included) without a quote or a backslash.
// Writers of JSON text copy such texts straight and hand any other to the
// library, which escapes it and judges its UTF-8.
inline bool writesAsItStands(std::string_view text) {
    // Eight bytes at a time, for the log lines and stores that write many
    // texts: a word is refused when a byte has its high bit set, is below
    // 0x20, or is a quote or a backslash. Each test is exact for "some byte
    // of the word" once no byte has its high bit set, which the first test
    // refuses anyway. The last word overlaps the one before it, and a text
    // shorter than a word is read as two overlapping halves or, below four
    // bytes, as its first, middle and last byte padded with a letter: every
    // read has a fixed size, so no byte is tested alone and nothing calls out.
    constexpr uint64_t ONES = 0x0101010101010101ull;
    constexpr uint64_t HIGHS = 0x8080808080808080ull;
    const auto refused = [](uint64_t w) {
        const auto below = [](uint64_t v, uint64_t n) { return (v - ONES * n) & ~v & HIGHS; };
        return ((w & HIGHS) | below(w, 0x20) | below(w ^ (ONES * '"'), 1) | below(w ^ (ONES * '\\'), 1)) != 0;
    };
    const char* p = text.data();
    const size_t n = text.size();
    uint64_t w = ONES * 'a';
    if (n < 8) {
        if (n >= 4) {
            uint32_t first, last;
            std::memcpy(&first, p, 4);
            std::memcpy(&last, p + n - 4, 4);
            w = first | (uint64_t{last} << 32);
        } else if (n > 0) {
            const auto byte = [p](size_t i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
            w = (w & ~uint64_t{0xFFFFFF}) | byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
        }
        return !refused(w);
    }
    for (size_t i = 0; i + 8 < n; i += 8) {
        std::memcpy(&w, p + i, 8);
        if (refused(w)) return false;
    }
    std::memcpy(&w, p + n - 8, 8);
    return !refused(w);
}

}  // namespace qp

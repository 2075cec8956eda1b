/*
 * Finds a character's colour by linear scan; the first duplicate wins, and a miss leaves out
 * untouched.
 */
#include "assetgen/ColourKey.h"

namespace assetgen {

ColourKey::ColourKey(std::initializer_list<std::pair<char, uint32_t>> entries) : m_entries(entries) {}

bool ColourKey::find(char ch, uint32_t& out) const {
    for (const auto& [k, c] : m_entries) {
        if (k == ch) {
            out = c;
            return true;
        }
    }
    return false;
}

}  // namespace assetgen

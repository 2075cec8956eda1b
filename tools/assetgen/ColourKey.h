#pragma once
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace assetgen {

// Which palette colour each character of a hand-pixelled pattern stands for;
// characters without an entry (by habit '.') leave the canvas untouched.
class ColourKey {
public:
    ColourKey(std::initializer_list<std::pair<char, uint32_t>> entries);
    bool find(char ch, uint32_t& out) const;

private:
    std::vector<std::pair<char, uint32_t>> m_entries;
};

}  // namespace assetgen

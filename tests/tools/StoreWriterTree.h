#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// The tree that the store writer program saves over and over while the kill
// test interrupts it. Every value is derived from the generation, so a reader
// can tell a whole tree of one generation from any mixture or truncation.
namespace qtest {

constexpr int kStoreWriterRows = 4000;

inline nlohmann::ordered_json storeWriterTree(int64_t generation) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int i = 0; i < kStoreWriterRows; ++i) {
        nlohmann::ordered_json row;
        row["id"] = i;
        row["name"] = "row-" + std::to_string(i) + "-" + std::to_string(generation);
        row["value"] = static_cast<double>(generation) + i / 7.0;
        row["count"] = generation * kStoreWriterRows + i;
        rows.push_back(std::move(row));
    }
    nlohmann::ordered_json tree;
    tree["generation"] = generation;
    tree["rows"] = std::move(rows);
    tree["end"] = generation;
    return tree;
}

// The generation of a whole tree, or -1 with `why` set.
inline int64_t storeWriterGeneration(const nlohmann::ordered_json& tree, std::string* why) {
    if (!tree.is_object() || !tree.contains("generation") || !tree["generation"].is_number_integer()) {
        *why = "no generation";
        return -1;
    }
    const int64_t g = tree["generation"].get<int64_t>();
    if (tree != storeWriterTree(g)) {
        *why = "tree of generation " + std::to_string(g) + " differs from the one written";
        return -1;
    }
    return g;
}

}  // namespace qtest

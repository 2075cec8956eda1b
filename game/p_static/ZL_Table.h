#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// One data table as the game reads it: the entries in file order and a map
// from each entry's id to it. A later entry with an id already seen takes
// the id in the map, while both stay in the list.
template <class T>
class ZL_Table {
public:
    using Ptr = std::shared_ptr<T>;

    void add(const std::string& id, Ptr entry) {
        m_map[id] = entry;
        m_list.push_back(std::move(entry));
    }
    void clear() {
        m_list.clear();
        m_map.clear();
    }

    size_t size() const { return m_list.size(); }
    bool empty() const { return m_list.empty(); }
    // By position in the file; out of range is a programming error (throws).
    const Ptr& operator[](size_t index) const { return m_list.at(index); }
    // By id; nullptr when no entry has it.
    Ptr find(const std::string& id) const {
        auto it = m_map.find(id);
        return it == m_map.end() ? nullptr : it->second;
    }
    bool contains(const std::string& id) const { return m_map.count(id) != 0; }
    // Distinct ids (the map's size).
    size_t numIds() const { return m_map.size(); }

    const std::vector<Ptr>& list() const { return m_list; }
    auto begin() const { return m_list.begin(); }
    auto end() const { return m_list.end(); }

private:
    std::vector<Ptr> m_list;
    std::unordered_map<std::string, Ptr> m_map;
};

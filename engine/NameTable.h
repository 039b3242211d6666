#pragma once
// A fixed table from lower-case names to values, filled once and then only
// searched. Sorted storage and binary search keep look-ups allocation-free,
// which matters because every compile looks up each name it meets.

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace orvela {

template <typename Value> class NameTable {
public:
    // Adds an entry; names must be unique. Call Seal once all are added.
    void Add(std::string_view name, Value value) { m_entries.emplace_back(name, value); }

    void Seal() {
        std::sort(m_entries.begin(), m_entries.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    // The entry's value, or nullptr when the name is absent.
    const Value* Find(std::string_view name) const {
        auto found = std::lower_bound(
            m_entries.begin(), m_entries.end(), name,
            [](const auto& entry, std::string_view key) { return entry.first < key; });
        if (found == m_entries.end() || found->first != name) {
            return nullptr;
        }
        return &found->second;
    }

    const std::vector<std::pair<std::string_view, Value>>& Entries() const { return m_entries; }

private:
    std::vector<std::pair<std::string_view, Value>> m_entries;
};

} // namespace orvela

#pragma once
// The history of evaluated expressions: one list of entries, newest first, each
// an expression with its result text. The main window keeps the master list
// and the history panel a copy; both refuse a repeated entry by the same rule,
// so the two never drift apart. No drawing, no files.

#include <string>
#include <vector>

namespace orvela {

struct HistoryEntry {
    std::string expression;
    std::string result;

    bool operator==(const HistoryEntry&) const = default;
};

class HistoryList {
public:
    HistoryList() = default;
    explicit HistoryList(std::vector<HistoryEntry> entries) : m_entries(std::move(entries)) {}

    // Puts the entry on top; false (nothing added) when the top entry has the
    // same expression and the same result.
    bool Add(HistoryEntry entry);
    // Whether Add would refuse the entry.
    bool RepeatsTop(const HistoryEntry& entry) const;
    // Removes entry index; false when index is out of range.
    bool Delete(int index);
    void Clear() { m_entries.clear(); }

    const std::vector<HistoryEntry>& Entries() const { return m_entries; }
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool Empty() const { return m_entries.empty(); }
    // The entry at index, or null out of range.
    const HistoryEntry* At(int index) const;

    bool operator==(const HistoryList&) const = default;

private:
    std::vector<HistoryEntry> m_entries;
};

} // namespace orvela

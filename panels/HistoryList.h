#pragma once
// The history of evaluated expressions: one list of entries, newest first, each
// an expression with its result text. The main window keeps the master list
// and the history panel a copy; both refuse a repeated entry by the same rule,
// so the two never drift apart. No drawing, no files.

#include <cstdint>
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
    HistoryList(const HistoryList&) = default;
    HistoryList& operator=(const HistoryList&) = default;
    // A list moved from is empty and takes a revision of its own.
    HistoryList(HistoryList&& other) noexcept;
    HistoryList& operator=(HistoryList&& other) noexcept;

    // Puts the entry on top; false (nothing added) when the top entry has the
    // same expression and the same result.
    bool Add(HistoryEntry entry);
    // Whether Add would refuse the entry.
    bool RepeatsTop(const HistoryEntry& entry) const;
    // Removes entry index; false when index is out of range.
    bool Delete(int index);
    void Clear();

    const std::vector<HistoryEntry>& Entries() const { return m_entries; }
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool Empty() const { return m_entries.empty(); }
    // The entry at index, or null out of range.
    const HistoryEntry* At(int index) const;

    bool operator==(const HistoryList& other) const { return m_entries == other.m_entries; }

    // Unique in the process to one content of one list and its copies: every
    // change takes a new one, so an equal revision means equal entries. Lets
    // the session skip storing a long history that did not change.
    std::uint64_t Revision() const { return m_revision; }

private:
    static std::uint64_t NewRevision();

    std::vector<HistoryEntry> m_entries;
    std::uint64_t m_revision = NewRevision();
};

} // namespace orvela

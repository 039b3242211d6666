/*
 * Keeps the entries newest first and stamps each change of content with a fresh process-wide
 * revision. Refused calls, such as a repeat of the top entry or an index out of range, return
 * before the revision is touched.
 */
#include "panels/HistoryList.h"

#include <atomic>

namespace orvela {

std::uint64_t HistoryList::NewRevision() {
    // Atomic, so lists changed on different threads never draw the same number.
    static std::atomic<std::uint64_t> last_revision{0};
    return ++last_revision;
}

HistoryList::HistoryList(HistoryList&& other) noexcept
    : m_entries(std::move(other.m_entries)), m_revision(other.m_revision) {
    other.m_entries.clear();
    // The old revision went along with the entries, so the emptied source needs another, or two
    // different contents would share one.
    other.m_revision = NewRevision();
}

HistoryList& HistoryList::operator=(HistoryList&& other) noexcept {
    // Without this test a self-move would clear the list's own entries.
    if (this != &other) {
        m_entries = std::move(other.m_entries);
        m_revision = other.m_revision;
        other.m_entries.clear();
        other.m_revision = NewRevision();
    }
    return *this;
}

bool HistoryList::RepeatsTop(const HistoryEntry& entry) const {
    return !m_entries.empty() && m_entries.front() == entry;
}

bool HistoryList::Add(HistoryEntry entry) {
    if (RepeatsTop(entry))
        return false;
    m_entries.insert(m_entries.begin(), std::move(entry));
    m_revision = NewRevision();
    return true;
}

bool HistoryList::Delete(int index) {
    if (index < 0 || index >= Count())
        return false;
    m_entries.erase(m_entries.begin() + index);
    m_revision = NewRevision();
    return true;
}

void HistoryList::Clear() {
    m_entries.clear();
    m_revision = NewRevision();
}

const HistoryEntry* HistoryList::At(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return &m_entries[static_cast<std::size_t>(index)];
}

} // namespace orvela

#include "panels/HistoryList.h"

namespace orvela {

bool HistoryList::RepeatsTop(const HistoryEntry& entry) const {
    return !m_entries.empty() && m_entries.front() == entry;
}

bool HistoryList::Add(HistoryEntry entry) {
    if (RepeatsTop(entry))
        return false;
    m_entries.insert(m_entries.begin(), std::move(entry));
    return true;
}

bool HistoryList::Delete(int index) {
    if (index < 0 || index >= Count())
        return false;
    m_entries.erase(m_entries.begin() + index);
    return true;
}

const HistoryEntry* HistoryList::At(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return &m_entries[static_cast<std::size_t>(index)];
}

} // namespace orvela

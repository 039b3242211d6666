#include "calculator/SessionSaver.h"

#include "skin/Deadline.h"
#include "storage/CipherFile.h"
#include "storage/StorageKeys.h"

#include <algorithm>

namespace orvela {

SessionSaver::SessionSaver(std::string path) : m_path(std::move(path)) {}

SessionSaver::~SessionSaver() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void SessionSaver::NoteChange() {
    if (!m_dirty)
        m_waited_ms = 0;
    m_dirty = true;
    m_quiet_ms = 0;
}

bool SessionSaver::Advance(int elapsed_ms) {
    if (!m_dirty)
        return false;
    m_quiet_ms += elapsed_ms;
    m_waited_ms += elapsed_ms;
    if (m_quiet_ms < QUIET_MS && m_waited_ms < LONGEST_WAIT_MS)
        return false;
    m_dirty = false;
    return true;
}

int SessionSaver::MillisecondsToWrite() const {
    if (!m_dirty)
        return NO_DEADLINE;
    return std::min(RemainingTime(QUIET_MS, m_quiet_ms),
                    RemainingTime(LONGEST_WAIT_MS, m_waited_ms));
}

void SessionSaver::Write(std::string settings_text) {
    {
        std::lock_guard lock(m_mutex);
        m_waiting_text = std::move(settings_text);
        // The worker starts with the first write, so a calculator that never
        // changes its session runs no thread.
        if (!m_worker.joinable())
            m_worker = std::thread([this] { Work(); });
    }
    m_wake.notify_all();
}

void SessionSaver::Flush() {
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return !m_waiting_text && !m_writing; });
}

void SessionSaver::KnowFileText(std::string settings_text) {
    std::lock_guard lock(m_mutex);
    m_file_text = std::move(settings_text);
}

bool SessionSaver::WriteNow(std::string_view settings_text) {
    Flush();
    return WriteIfChanged(settings_text);
}

// Only the worker or the closing thread after Flush writes, never both at once;
// the lock guards the remembered text, which both read.
bool SessionSaver::WriteIfChanged(std::string_view settings_text) {
    {
        std::lock_guard lock(m_mutex);
        if (m_file_text && *m_file_text == settings_text)
            return true;
    }
    const bool written = WriteCipheredFile(m_path, settings_text, SettingsFileKey());
    std::lock_guard lock(m_mutex);
    if (written)
        m_file_text = std::string(settings_text);
    else
        m_file_text.reset();
    return written;
}

int SessionSaver::WritesDone() {
    std::lock_guard lock(m_mutex);
    return m_writes_done;
}

void SessionSaver::Work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || m_waiting_text; });
        if (!m_waiting_text)
            return;
        const std::string text = std::move(*m_waiting_text);
        m_waiting_text.reset();
        m_writing = true;
        lock.unlock();
        // A failed write leaves the previous file; the save at closing tries again.
        WriteIfChanged(text);
        lock.lock();
        m_writing = false;
        ++m_writes_done;
        m_done.notify_all();
    }
}

} // namespace orvela

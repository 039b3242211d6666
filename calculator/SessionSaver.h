#pragma once
// Keeps "save.dat" close behind the session while the calculator runs, so that
// a crash, a kill or a power cut loses at most the expression being typed.
// Changes are coalesced: a write waits until they pause for a moment (but not
// longer than a couple of seconds), so a burst of Enters costs one write. The
// settings text is taken on the caller's thread; ciphering and the atomic
// write run on a worker thread, off the keystroke path. Writes never overlap,
// and Flush waits for the last one, so the final save at closing comes last.
// The saver remembers the text the file holds (as read at the start, then as
// last written) and writes nothing when a text equals it: a close with nothing
// new since the last write costs no cipher and no disk.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace orvela {

class SessionSaver {
public:
    static constexpr int QUIET_MS = 300;
    static constexpr int LONGEST_WAIT_MS = 2000;

    explicit SessionSaver(std::string path);
    ~SessionSaver();
    SessionSaver(const SessionSaver&) = delete;
    SessionSaver& operator=(const SessionSaver&) = delete;

    // The session changed now.
    void NoteChange();
    // Time went by; true when a write is due (the caller then hands its text to Write).
    bool Advance(int elapsed_ms);
    bool IsPending() const { return m_dirty; }
    // Time until Advance will report a write due; NO_DEADLINE (-1) with nothing pending.
    int MillisecondsToWrite() const;
    // Ciphers and writes the settings text on the worker; returns at once. A text
    // still waiting for the worker is replaced by the newer one.
    void Write(std::string settings_text);
    // Waits until every text handed over is on disk (or failed).
    void Flush();
    // The text the file was just read with.
    void KnowFileText(std::string settings_text);
    // The final save: waits for the worker, then writes the text here unless the
    // file already holds it; false when the write failed (the file keeps the
    // last text saved).
    bool WriteNow(std::string_view settings_text);
    // Writes finished, successful or not (for tests).
    int WritesDone();

private:
    void Work();
    // Ciphers and writes unless the file holds the text; called without the lock.
    bool WriteIfChanged(std::string_view settings_text);

    std::string m_path;
    bool m_dirty = false;
    int m_quiet_ms = 0;
    int m_waited_ms = 0;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::optional<std::string> m_waiting_text;
    // What the file holds, when known.
    std::optional<std::string> m_file_text;
    bool m_writing = false;
    bool m_stopping = false;
    int m_writes_done = 0;
    std::thread m_worker;
};

} // namespace orvela

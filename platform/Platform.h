#pragma once
// The operating system as the application sees it: process services, native
// windows with their event loop, and text. One object per program; everything
// runs on the user-interface thread. Backends (headless, sdl) implement it and
// are chosen by name (PlatformFactory.h); nothing above this layer includes an
// OS or toolkit header.

#include "platform/Events.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/NativeWindow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

enum class MessageBoxButtons { Ok, OkCancel, YesNo };
enum class MessageBoxIcon { None, Error, Warning, Information, Question };
enum class MessageBoxResult { Ok, Cancel, Yes, No };

// Held while it lives; destroying it releases the name for the next holder.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    // The backend's name, as given to CreatePlatform ("headless", "sdl").
    virtual std::string_view Name() const = 0;

    // --- Process services ---

    // Milliseconds from a fixed start, never going backwards.
    virtual std::uint64_t TickCount() = 0;
    // Size of the primary screen in pixels.
    virtual Size ScreenSize() = 0;
    // Pointer position in screen coordinates.
    virtual Point CursorPosition() = 0;
    // Puts Latin-1 text on the clipboard; false when the clipboard refused it.
    virtual bool SetClipboardText(std::string_view latin1) = 0;
    // Text on the clipboard as Latin-1 (other characters become '?'); empty when none.
    virtual std::string ClipboardText() = 0;
    // Modal box (owned by no window) that returns when the user answers.
    virtual MessageBoxResult ShowMessageBox(std::string_view text, std::string_view caption,
                                            MessageBoxButtons buttons, MessageBoxIcon icon) = 0;
    // Opens a document path or an address with the desktop's default handler.
    virtual bool OpenDocument(std::string_view path_or_address) = 0;
    // Starts a program file of the installation folder (the working directory)
    // with these arguments, without a shell and without waiting for it.
    virtual bool StartProgram(std::string_view program,
                              const std::vector<std::string>& arguments) = 0;
    // Takes the named single-instance lock without waiting; null when another holds it.
    virtual std::unique_ptr<InstanceLock> TryLockInstance(std::string_view name) = 0;
    // A top-level window of any program whose title is exactly this (Latin-1),
    // shown or hidden; 0 when there is none.
    virtual WindowHandle FindTopLevelWindow(std::string_view title) = 0;
    // Posts a Command event with this code to the window; false when it is gone.
    virtual bool PostCommand(WindowHandle window, int command_code) = 0;
    // Posts a CloseRequest event to the window; false when it is gone.
    virtual bool PostCloseRequest(WindowHandle window) = 0;
    // Shows, raises and activates the window of any program; false when it is gone.
    virtual bool BringToFront(WindowHandle window) = 0;

    // --- Native windows and the event loop ---

    // Creates a hidden window at the exact bounds; null when the desktop refused.
    // Every window must be destroyed before the platform that made it.
    virtual std::unique_ptr<NativeWindow> CreateNativeWindow(const WindowOptions& options) = 0;
    // Delivers events and timers until QuitEventLoop; nests (a modal run inside
    // another); returns the code given to QuitEventLoop.
    virtual int RunEventLoop() = 0;
    // Ends the innermost RunEventLoop with this code once the current event returns.
    virtual void QuitEventLoop(int code) = 0;
    // Delivers the events that are already waiting and the timers that are due, without waiting.
    virtual void ProcessPendingEvents() = 0;

    // --- Text ---

    // Realises a font; an unknown face falls back to the default sans face, never to
    // nothing; null only when the system has no usable font file at all.
    virtual std::unique_ptr<Font> RealiseFont(const FontRequest& request) = 0;
};

} // namespace orvela

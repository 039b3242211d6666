#pragma once
// The platform that the skinned-window toolkit works on: one per process, set by
// start-up (or by a test) before the first window is made. Setting it also makes
// it the text platform of the drawing style. The toolkit never owns it.

namespace orvela {

class Platform;

// Makes the platform current for windows, menus, tooltips and text; null unsets it.
void SetToolkitPlatform(Platform* platform);
// The current platform; null before SetToolkitPlatform.
Platform* ToolkitPlatform();

} // namespace orvela

#pragma once
// Translation of SDL's keyboard vocabulary into the platform's: virtual-key
// codes, modifier bits, and the control characters that a key stroke types
// (SDL's text input carries only printable text).

#include <SDL2/SDL_keyboard.h>

namespace orvela {

// Virtual-key code of an SDL key, 0 for keys the program has no code for.
int VirtualKeyFor(const SDL_Keysym& key);
// MODIFIER_* bits of SDL modifier state.
int ModifiersFor(Uint16 sdl_modifiers);
// The control character a key stroke types (Backspace 8, Tab 9, Enter 13,
// Escape 27, Ctrl+letter 1..26), 0 when it types none or a printable one.
int ControlCharacterFor(int virtual_key, int modifiers);

} // namespace orvela

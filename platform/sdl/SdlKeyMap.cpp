// SdlKeyMap: SDL key symbols to classic virtual-key codes.
#include "platform/sdl/SdlKeyMap.h"

#include "platform/Events.h"

namespace orvela {

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int virtual_key;
};

// Keys outside the consecutive runs that VirtualKeyFor computes. Left and right Shift, Ctrl and
// Alt share a code, as do Return and keypad Enter, so callers cannot tell them apart.
constexpr KeyPair KEYS[] = {
    {SDLK_BACKSPACE, KeyCode::BACKSPACE},
    {SDLK_TAB, KeyCode::TAB},
    {SDLK_RETURN, KeyCode::ENTER},
    {SDLK_KP_ENTER, KeyCode::ENTER},
    {SDLK_LSHIFT, KeyCode::SHIFT},
    {SDLK_RSHIFT, KeyCode::SHIFT},
    {SDLK_LCTRL, KeyCode::CONTROL},
    {SDLK_RCTRL, KeyCode::CONTROL},
    {SDLK_LALT, KeyCode::ALT},
    {SDLK_RALT, KeyCode::ALT},
    {SDLK_PAUSE, KeyCode::PAUSE},
    {SDLK_CAPSLOCK, KeyCode::CAPS_LOCK},
    {SDLK_ESCAPE, KeyCode::ESCAPE},
    {SDLK_SPACE, KeyCode::SPACE},
    {SDLK_PAGEUP, KeyCode::PAGE_UP},
    {SDLK_PAGEDOWN, KeyCode::PAGE_DOWN},
    {SDLK_END, KeyCode::END},
    {SDLK_HOME, KeyCode::HOME},
    {SDLK_LEFT, KeyCode::LEFT},
    {SDLK_UP, KeyCode::UP},
    {SDLK_RIGHT, KeyCode::RIGHT},
    {SDLK_DOWN, KeyCode::DOWN},
    {SDLK_INSERT, KeyCode::INSERT},
    {SDLK_DELETE, KeyCode::DELETE},
    {SDLK_KP_MULTIPLY, KeyCode::MULTIPLY},
    {SDLK_KP_PLUS, KeyCode::ADD},
    {SDLK_KP_MINUS, KeyCode::SUBTRACT},
    {SDLK_KP_PERIOD, KeyCode::DECIMAL},
    {SDLK_KP_DIVIDE, KeyCode::DIVIDE},
    {SDLK_NUMLOCKCLEAR, KeyCode::NUM_LOCK},
    {SDLK_SCROLLLOCK, KeyCode::SCROLL_LOCK},
    {SDLK_SEMICOLON, KeyCode::OEM_SEMICOLON},
    {SDLK_EQUALS, KeyCode::OEM_PLUS},
    {SDLK_COMMA, KeyCode::OEM_COMMA},
    {SDLK_MINUS, KeyCode::OEM_MINUS},
    {SDLK_PERIOD, KeyCode::OEM_PERIOD},
    {SDLK_SLASH, KeyCode::OEM_SLASH},
    {SDLK_BACKQUOTE, KeyCode::OEM_BACKQUOTE},
    {SDLK_LEFTBRACKET, KeyCode::OEM_OPEN_BRACKET},
    {SDLK_BACKSLASH, KeyCode::OEM_BACKSLASH},
    {SDLK_RIGHTBRACKET, KeyCode::OEM_CLOSE_BRACKET},
    {SDLK_QUOTE, KeyCode::OEM_QUOTE},
};

} // namespace

int VirtualKeyFor(const SDL_Keysym& key) {
    const SDL_Keycode sym = key.sym;
    // SDL names a letter key by its lower-case symbol even with Shift down: SDLK_c gives 'A' + 2,
    // which is 'C'.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return '0' + (sym - SDLK_0);
    // F13 and above are not consecutive with F12 in SDL and have no row in the table, so they end
    // as 0.
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return KeyCode::F1 + (sym - SDLK_F1);
    // SDL places keypad 0 after keypad 9, so it needs a test of its own below. SDLK_KP_3 gives
    // NUMPAD_0 + 1 + 2.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return KeyCode::NUMPAD_0 + 1 + (sym - SDLK_KP_1);
    if (sym == SDLK_KP_0)
        return KeyCode::NUMPAD_0;
    for (const KeyPair& pair : KEYS) {
        if (pair.sdl == sym)
            return pair.virtual_key;
    }
    return 0;
}

int ModifiersFor(Uint16 sdl_modifiers) {
    int modifiers = 0;
    // Each KMOD mask covers the left and the right key, so either one sets the bit; lock states
    // are ignored.
    if (sdl_modifiers & KMOD_SHIFT)
        modifiers |= MODIFIER_SHIFT;
    if (sdl_modifiers & KMOD_CTRL)
        modifiers |= MODIFIER_CONTROL;
    if (sdl_modifiers & KMOD_ALT)
        modifiers |= MODIFIER_ALT;
    return modifiers;
}

int ControlCharacterFor(int virtual_key, int modifiers) {
    // Ctrl+C gives 67 - 65 + 1 = 3, with or without Shift, since letter codes are upper case. With
    // Alt held as well the result is 0, because AltGr can arrive as Ctrl+Alt and type a printable
    // character.
    if ((modifiers & MODIFIER_CONTROL) && !(modifiers & MODIFIER_ALT) && virtual_key >= 'A' &&
        virtual_key <= 'Z')
        return virtual_key - 'A' + 1;
    // The codes of these four keys equal the characters they type, so they pass unchanged whatever
    // the modifiers.
    switch (virtual_key) {
    case KeyCode::BACKSPACE:
    case KeyCode::TAB:
    case KeyCode::ENTER:
    case KeyCode::ESCAPE:
        return virtual_key;
    default:
        return 0;
    }
}

} // namespace orvela

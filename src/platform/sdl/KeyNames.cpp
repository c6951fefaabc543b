/*
 * Maps SDL key codes to names, and brings a name in any case to the same spelling by looking up
 * its code first.
 */
#include "platform/sdl/KeyNames.h"

namespace posy::sdl {

std::string keyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return std::string(1, static_cast<char>('1' + (key - SDLK_KP_1)));
    // Tested apart because SDL numbers keypad 0 after keypad 9, outside the range above.
    if (key == SDLK_KP_0) return "0";
    const char* name = SDL_GetKeyName(key);
    return name ? std::string(name) : std::string();
}

std::string engineKeyName(const std::string& name) {
    if (name.empty()) return {};
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    return key == SDLK_UNKNOWN ? std::string() : keyName(key);
}

}  // namespace posy::sdl

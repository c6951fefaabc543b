#pragma once
// The names under which key releases reach the engine: letters "A".."Z", digits "0".."9", and SDL's
// own names for the rest ("Space", "Escape", "Left", "F1" ...). Empty for keys without a name.
#include <SDL.h>

#include <string>

namespace posy::sdl {

std::string keyName(SDL_Keycode key);

// The name under which the key that SDL calls name (in any case: "space", "left shift") reaches the
// engine, or empty when SDL knows no such key. So a script's "key" line names only keys a player has.
std::string engineKeyName(const std::string& name);

}  // namespace posy::sdl

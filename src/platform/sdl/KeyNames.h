#pragma once
// The names under which key releases reach the engine: letters "A".."Z", digits "0".."9", and SDL's
// own names for the rest ("Space", "Escape", "Left", "F1" ...). Empty for keys without a name.
#include <SDL.h>

#include <string>

namespace posy::sdl {

std::string keyName(SDL_Keycode key);

}  // namespace posy::sdl

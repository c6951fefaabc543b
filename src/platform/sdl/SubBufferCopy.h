#pragma once
// Shows a frame by copying only the part of it that changed from the window's back buffer to the
// screen (GLX_MESA_copy_sub_buffer), never swapping: the back buffer keeps the whole picture from
// one frame to the next, and a frame that changed a countdown's digits draws and shows those alone.
//
// Taken only where the window's OpenGL is drawn by the CPU (Mesa's software rasterisers): there
// filling and showing the whole window costs the CPU more than anything the game draws, and there
// is no display refresh to keep to. With a GPU the renderer swaps whole frames as usual.
#include <SDL.h>

#include <memory>

namespace posy::sdl {

class SubBufferCopy {
public:
    // nullptr where it is not to be used: not an X11 window, not SDL's "opengl" renderer, an OpenGL
    // drawn by a GPU, or no such extension.
    static std::unique_ptr<SubBufferCopy> find(SDL_Window* window, SDL_Renderer* renderer);
    // Shows rect (output pixels from the top left) of what has been drawn into the back buffer.
    void show(const SDL_Rect& rect);

private:
    using Copy = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
    SubBufferCopy() = default;
    // (Not used where there is no X11: a page.)
    [[maybe_unused]] SDL_Renderer* renderer_ = nullptr;
    [[maybe_unused]] void* display_ = nullptr;
    [[maybe_unused]] unsigned long drawable_ = 0;
    [[maybe_unused]] Copy copy_ = nullptr;
};

}  // namespace posy::sdl

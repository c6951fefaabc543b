/*
 * Decides once whether a window can be shown by copying part of its back buffer, and then does
 * that copying. find() goes from the renderer's name to the GLX extension and hands out an object
 * only when each condition holds. show() relies on the renderer, display, window and function
 * pointer that find() stored and does not check them again.
 */
#include "platform/sdl/SubBufferCopy.h"

#include <SDL_syswm.h>

#include <cstring>
#include <string>

namespace posy::sdl {

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using CopySubBuffer = void (*)(Display*, Window, int, int, int, int);  // glXCopySubBufferMESA

// Searched for as a part of the string, because Mesa adds details after the rasteriser's name.
bool drawnByTheCpu(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace
#endif

std::unique_ptr<SubBufferCopy> SubBufferCopy::find(SDL_Window* window, SDL_Renderer* renderer) {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
    SDL_RendererInfo info;
    if (!window || !renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0)
        return nullptr;
    SDL_SysWMinfo wm;
    // The caller has to fill in the version: SDL_GetWindowWMInfo fails without it.
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
    // The renderer's context is the current one.
    using GetString = const unsigned char* (*)(unsigned);
    using Extensions = const char* (*)(Display*, int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!getString || !extensions || !copy) return nullptr;
    const unsigned char* name = getString(kGlRenderer);
    if (!name || !drawnByTheCpu(reinterpret_cast<const char*>(name))) return nullptr;
    Display* display = wm.info.x11.display;
    const char* list = extensions(display, DefaultScreen(display));
    // A non-null address alone proves little, since GLX can return one for a function the display
    // does not support. The extension list settles it.
    if (!list || !std::strstr(list, "GLX_MESA_copy_sub_buffer")) return nullptr;
    std::unique_ptr<SubBufferCopy> out(new SubBufferCopy());
    out->renderer_ = renderer;
    out->display_ = display;
    out->drawable_ = wm.info.x11.window;
    out->copy_ = reinterpret_cast<Copy>(copy);
    return out;
#else
    (void)window;
    (void)renderer;
    return nullptr;
#endif
}

void SubBufferCopy::show(const SDL_Rect& rect) {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Rect r{0, 0, 0, 0};
    const SDL_Rect output{0, 0, w, h};
    if (!SDL_IntersectRect(&rect, &output, &r)) return;
    // What the renderer has been told is drawn first; the copy flushes it. Its rows count up from
    // the bottom.
    SDL_RenderFlush(renderer_);
    // In an output 600 high, a rect at y 100 and 50 high is copied from row 600 - (100 + 50) =
    // 450.
    reinterpret_cast<CopySubBuffer>(copy_)(static_cast<Display*>(display_), static_cast<Window>(drawable_), r.x,
                                           h - (r.y + r.h), r.w, r.h);
#else
    (void)rect;
#endif
}

}  // namespace posy::sdl

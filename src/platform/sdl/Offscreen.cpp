#include "platform/sdl/Offscreen.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace posy::sdl {

namespace {

// A screenshot is written once and read back by a test or a person: a fast, light compression
// (zlib level 1 on rows told from the row above) writes it about five times faster than the usual
// level 6 with every filter tried, for a file about a fifth larger. The bytes depend on the pixels
// alone.
constexpr int kZlibLevel = 1;

struct PngError {
    char message[256] = "";
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* e = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(e->message, sizeof e->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// libpng reports errors by a long jump back into this function: nothing here has a destructor.
bool writePng(std::FILE* file, const SDL_Surface* surface, PngError& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    if (!png) {
        std::snprintf(error.message, sizeof error.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, kZlibLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w), static_cast<png_uint_32>(surface->h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // The surface holds 32-bit ARGB words: B G R A in memory on a little-endian machine.
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN) png_set_bgr(png);
    else png_set_swap_alpha(png);
    const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

Offscreen::Offscreen(std::string assetDir, int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("cannot make an offscreen surface: ") + SDL_GetError();
        return;
    }
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
        error_ = std::string("cannot make an offscreen renderer: ") + SDL_GetError();
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, std::move(assetDir));
}

Offscreen::~Offscreen() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::render(const Engine& engine) {
    if (!renderer_) return;
    renderer_->draw(engine);
    SDL_RenderPresent(sdlRenderer_);
}

bool Offscreen::savePng(const std::string& path, std::string& error) {
    if (!renderer_) {
        error = error_;
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    PngError why;
    const bool written = SDL_LockSurface(surface_) == 0 && writePng(file, surface_, why);
    SDL_UnlockSurface(surface_);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        error = "cannot write " + path + ": " + (why.message[0] ? why.message : std::strerror(errno));
        return false;
    }
    return true;
}

bool Offscreen::screenshot(const Engine& engine, const std::string& path, std::string& error) {
    render(engine);
    return savePng(path, error);
}

}  // namespace posy::sdl

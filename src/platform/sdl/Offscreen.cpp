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
    std::FILE* file = nullptr;
    char message[256] = "";
    int system = 0;  // the error number of a write that fell short
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* e = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(e->message, sizeof e->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// libpng's own writer, keeping the reason of a write that falls short (a full disk).
void onPngWrite(png_structp png, png_bytep data, size_t length) {
    auto* e = static_cast<PngError*>(png_get_error_ptr(png));
    if (std::fwrite(data, 1, length, e->file) != length) {
        e->system = errno;
        png_error(png, "Write Error");
    }
}

void onPngFlush(png_structp png) { std::fflush(static_cast<PngError*>(png_get_error_ptr(png))->file); }

// libpng reports errors by a long jump back into this function: nothing here has a destructor.
bool writePng(const SDL_Surface* surface, PngError& error) {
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
    png_set_write_fn(png, &error, onPngWrite, onPngFlush);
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

bool writePngFile(SDL_Surface* surface, const std::string& path, PngWriteError& why) {
    why = {};
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        why.system = errno;
        return false;
    }
    why.begun = true;
    PngError png;
    png.file = file;
    const bool written = SDL_LockSurface(surface) == 0 && writePng(surface, png);
    SDL_UnlockSurface(surface);
    why.library = png.message;
    why.system = png.system;
    // What stdio still holds reaches the file only here: a full disk may show first at the close.
    if (std::fclose(file) != 0 && !why.system) why.system = errno;
    return written && why.library.empty() && !why.system;
}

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
    PngWriteError why;
    if (writePngFile(surface_, path, why)) return true;
    if (why.begun) std::remove(path.c_str());
    error = "cannot write " + path + ": " + (why.library.empty() ? std::strerror(why.system) : why.library);
    return false;
}

bool Offscreen::screenshot(const Engine& engine, const std::string& path, std::string& error) {
    render(engine);
    return savePng(path, error);
}

}  // namespace posy::sdl

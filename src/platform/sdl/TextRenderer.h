#pragma once
// Labels drawn with SDL2_ttf. Text is set at the pixel size it will have on the output, so it stays
// sharp at any window size; every glyph is rendered once per face and size into a shared atlas
// (kept in memory and sent to its texture in one piece before it is drawn from), and a label is then
// drawn as one batch of quads per atlas page. Lines split at '\n' and wrap at spaces to the label's
// width.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Label.h"
#include "platform/Math.h"
#include "platform/sdl/BackgroundTask.h"

namespace posy::sdl {

class TextRenderer {
public:
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws the label inside `rect` (the node's own space); toOutput maps that space to output
    // pixels, outputPerCanvas is the output pixels per canvas unit (for the 2 px shadow offset).
    // grey: draw the label's colours in grey (the developer view).
    void draw(const Label& label, const Rect& rect, const Affine& toOutput, float outputPerCanvas, bool grey = false);
    // The output rectangle that draw() would cover (its shadow included); false when it would draw
    // nothing. The label's glyphs must have been prepared.
    bool bounds(const Label& label, const Rect& rect, const Affine& toOutput, float outputPerCanvas, SDL_FRect& out);
    // Renders the glyphs the label needs without drawing it. A frame that prepares every label
    // first sends each atlas page to its texture once, before anything is drawn from it.
    void prepare(const Label& label, const Rect& rect, const Affine& toOutput);
    // Sends the glyphs rendered since the last time to the atlas textures.
    void upload();

    // The text broken into the lines that draw() would show, for a label `width` canvas units wide
    // at the given pixel size. Exposed for tests and layout checks.
    std::vector<std::u32string> lines(const std::string& text, bool bold, int pixelSize, float widthPx);
    int glyphCount() const;
    int pageCount() const { return static_cast<int>(pages_.size()); }

    // An atlas page's side; a glyph larger than that gets a page of the largest side (up to which
    // a glyph can be drawn at all).
    static constexpr int kPageSize = 512;
    static constexpr int kLargestPage = 1024;

private:
    struct Glyph {
        int page = -1;  // -1: nothing to draw (a space, or no room)
        SDL_Rect rect{};  // in the atlas page
        int minx = 0;
        int advance = 0;
    };
    struct Pending {
        SDL_Rect rect{};            // in the atlas page
        std::vector<Uint32> pixels;  // ARGB, rect.w a row
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        int size = kPageSize;           // its side
        bool cleared = false;           // the texture has been made transparent all over
        std::vector<Pending> pending;   // the glyphs not sent yet (no copy of the page is kept)
        int x = 0, y = 0, rowH = 0;     // the shelf being filled
    };
    // One font per weight, read into memory once and set to the size of the face in use: opening a
    // font parses its tables, and a screen's labels come in many sizes.
    struct Weight {
        std::string bytes;  // the font file; the font reads its glyphs from here
        TTF_Font* font = nullptr;
        int size = 0;  // the size it is set to now
    };
    struct Face {
        Weight* weight = nullptr;  // null: the font cannot be read at this size
        int size = 0;
        int lineSkip = 0;
        int height = 0;
        std::unordered_map<char32_t, Glyph> glyphs;
    };
    Face* face(bool bold, int pixelSize);
    // The face's font, set to the face's size.
    static TTF_Font* sized(Face& f);
    // Copies a rendered glyph into an atlas page; false when it does not fit in an empty page.
    bool place(SDL_Surface* s, Glyph& g);
    const Glyph& glyph(Face& f, char32_t cp);
    int kerning(Face& f, char32_t prev, char32_t cp);
    float widthOf(Face& f, const std::u32string& s);
    std::vector<std::u32string> wrap(Face& f, const std::u32string& text, float widthPx);
    // wrap() of the label's text, kept: a frame asks for the lines of a label more than once, and
    // the next frame mostly for the same labels.
    const std::vector<std::u32string>& wrapped(Face& f, const std::string& text, float widthPx);
    // The face and lines of a label as drawn through toOutput, and the output pixels per unit of the
    // node's space; false when nothing is to be drawn.
    const std::vector<std::u32string>* setLabel(const Label& label, const Rect& rect, const Affine& toOutput, Face*& f,
                                                float& k);
    void uploadPage(Page& p);
    // Fills batch_ with the quads of the label as draw() shows it; false when there are none to draw.
    bool layOut(const Label& label, const Rect& rect, const Affine& toOutput, float outputPerCanvas, bool grey);

    SDL_Renderer* renderer_;
    BackgroundTask fontsFound_;  // the font files, looked up on a thread of their own
    Weight weights_[2];  // regular, bold
    std::map<std::pair<bool, int>, Face> faces_;
    std::unordered_map<std::string, std::vector<std::u32string>> wrapped_;
    std::vector<Page> pages_;
    std::vector<std::vector<SDL_Vertex>> batch_;  // per page, while drawing a label
    std::vector<int> indices_;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(const std::string& s);

}  // namespace posy::sdl

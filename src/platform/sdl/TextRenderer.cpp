/*
 * Turns labels into textured triangles: the text is decoded, wrapped into rows, and each glyph is
 * rendered once per face into an atlas page that the quads sample. prepare(), bounds() and draw()
 * share setLabel(), which picks the face by output pixel size and returns cached rows. New glyph
 * pixels wait in their page's pending list, so a page has to be uploaded after its glyphs are made
 * and before its quads are drawn. The faces of one weight share a single open font, whose size is
 * set again whenever another face used it last.
 */
#include "platform/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/Files.h"
#include "platform/sdl/FontLookup.h"
#include "platform/sdl/Geometry.h"

namespace posy::sdl {

namespace {
constexpr int kMaxPixelSize = 400;
}

// Bad input never stops the decoding: a wrong lead byte or a broken sequence gives one U+FFFD and
// skips a single byte. The bytes E2 82 41 give U+FFFD for E2, another for 82 (no valid lead byte),
// then 'A'.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size()) {
                ok = false;
                break;
            }
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the
            // euro sign.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), fontsFound_(lookUpFontFiles) {}

// The textures belong to renderer_, so the SDL renderer has to outlive this object.
TextRenderer::~TextRenderer() {
    for (Weight& w : weights_)
        if (w.font) TTF_CloseFont(w.font);
    for (Page& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

void TextRenderer::uploadPage(Page& p) {
#ifndef __EMSCRIPTEN__
    if (!p.cleared) {
        // A new texture's pixels are whatever they are: transparent first, a strip at a time. (WebGL
        // makes every new texture transparent itself.)
        constexpr int kStrip = 64;
        // One strip of zeroes serves every step, and the last step is cut to the rows left. The
        // pitch is four bytes for each ARGB pixel.
        const std::vector<Uint32> clear(static_cast<size_t>(p.size) * kStrip, 0u);
        for (int y = 0; y < p.size; y += kStrip) {
            const SDL_Rect strip{0, y, p.size, std::min(kStrip, p.size - y)};
            SDL_UpdateTexture(p.texture, &strip, clear.data(), p.size * 4);
        }
    }
#endif
    p.cleared = true;
    // The glyphs placed one after another along a shelf go in one piece: the gaps between them and
    // the room under the shorter ones belong to no glyph, and stay transparent.
    for (size_t i = 0; i < p.pending.size();) {
        const SDL_Rect& first = p.pending[i].rect;
        int right = first.x + first.w;
        int h = first.h;
        size_t end = i + 1;
        // A run goes on while the glyphs share a y and none starts left of the run's right edge; a
        // new shelf has a larger y and ends it. Glyphs at x 0 (10 wide) and x 11 (8 wide) make one
        // piece 19 wide.
        for (; end < p.pending.size() && p.pending[end].rect.y == first.y && p.pending[end].rect.x >= right; ++end) {
            right = p.pending[end].rect.x + p.pending[end].rect.w;
            h = std::max(h, p.pending[end].rect.h);
        }
        if (end == i + 1) {
            SDL_UpdateTexture(p.texture, &first, p.pending[i].pixels.data(), first.w * 4);
        } else {
            // Each pixel of the piece written once: a glyph's row, or nothing (transparent).
            const SDL_Rect rect{first.x, first.y, right - first.x, h};
            // This memory starts uninitialised, so the loops below have to write every pixel, gaps
            // included.
            const std::unique_ptr<Uint32[]> piece(new Uint32[static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h)]);
            for (int row = 0; row < h; ++row) {
                Uint32* out = piece.get() + static_cast<size_t>(row) * static_cast<size_t>(rect.w);
                for (size_t g = i; g < end; ++g) {
                    const Pending& glyph = p.pending[g];
                    const size_t w = static_cast<size_t>(glyph.rect.w);
                    if (row < glyph.rect.h) std::memcpy(out, glyph.pixels.data() + static_cast<size_t>(row) * w, w * 4);
                    else std::memset(out, 0, w * 4);
                    out += w;
                    // After the run's last glyph the gap is 0, because right is that glyph's own
                    // right edge. Widths and gaps of a row therefore add up to rect.w exactly.
                    const int gap = (g + 1 < end ? p.pending[g + 1].rect.x : right) - (glyph.rect.x + glyph.rect.w);
                    std::memset(out, 0, static_cast<size_t>(gap) * 4);
                    out += gap;
                }
            }
            SDL_UpdateTexture(p.texture, &rect, piece.get(), rect.w * 4);
        }
        i = end;
    }
    // Emptied so that glyphs are sent once; those placed on this page later go with its next
    // upload.
    p.pending.clear();
}

void TextRenderer::upload() {
    for (Page& p : pages_) uploadPage(p);
}

// Packs glyphs in shelves, left to right and then downwards, on the last page only; room left on
// earlier pages is not used again. When it returns false, g is unchanged.
bool TextRenderer::place(SDL_Surface* s, Glyph& g) {
    constexpr int kGap = 1;  // keeps neighbours out of the filtered edge
    if (s->w + kGap > kLargestPage || s->h + kGap > kLargestPage) return false;
    if (pages_.empty() || pages_.back().texture == nullptr) pages_.push_back({});
    Page* p = &pages_.back();
    // On a page 512 wide with x at 500, a glyph 20 wide would need 521, so it opens a new shelf
    // below the tallest glyph of this one.
    if (p->texture && p->x + s->w + kGap > p->size) {
        p->x = 0;
        p->y += p->rowH;
        p->rowH = 0;
    }
    // The width is tested again because a fresh shelf at x 0 does not help a glyph wider than the
    // page itself.
    if (!p->texture || p->y + s->h + kGap > p->size || s->w + kGap > p->size) {
        if (p->texture) {
            pages_.push_back({});
            // p has to follow to the new page, and growing the list may have moved the old one.
            p = &pages_.back();
        }
        // A glyph too large for a page of the usual size starts one of the largest size.
        p->size = s->w + kGap > kPageSize || s->h + kGap > kPageSize ? kLargestPage : kPageSize;
        p->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p->size, p->size);
        if (!p->texture) {
            // Taken off again, so that no page without a texture stays in the list.
            pages_.pop_back();
            return false;
        }
        SDL_SetTextureBlendMode(p->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p->texture, SDL_ScaleModeLinear);
    }
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    g.rect = {p->x, p->y, s->w, s->h};
    Pending& sent = p->pending.emplace_back();
    sent.rect = g.rect;
    sent.pixels.reserve(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    for (int row = 0; row < s->h; ++row) {
        // Copied row by row because the surface's pitch may be wider than its pixels, while
        // uploadPage() expects them tightly packed. The copy is also needed because glyph() frees
        // the surface straight afterwards.
        const Uint32* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
        sent.pixels.insert(sent.pixels.end(), from, from + s->w);
    }
    if (argb != s) SDL_FreeSurface(argb);
    g.page = static_cast<int>(pages_.size()) - 1;
    p->x += s->w + kGap;
    p->rowH = std::max(p->rowH, s->h + kGap);
    return true;
}

// A character counts once for every face that holds it, and entries without a picture, such as
// spaces, count too.
int TextRenderer::glyphCount() const {
    int n = 0;
    for (const auto& kv : faces_) n += static_cast<int>(kv.second.glyphs.size());
    return n;
}

// Returns the cached face or makes it, reading and opening the weight's font the first time.
// Callers have to expect nullptr when there is no usable font.
TextRenderer::Face* TextRenderer::face(bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Without a bold font (or before it is there: the page streams it in) bold labels are regular;
    // a bold face is made once its font is there.
    if (bold && fontFile(true).empty()) bold = false;
    const auto key = std::make_pair(bold, pixelSize);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.weight ? &it->second : nullptr;
    Face& f = faces_[key];
    const std::string& file = fontFile(bold);
    if (file.empty()) return nullptr;
    Weight& w = weights_[bold ? 1 : 0];
    if (!w.font) {
        if (w.bytes.empty() && !readFile(file, w.bytes)) return nullptr;
        // The font keeps reading from w.bytes while it is open, so those bytes must neither change
        // nor move. The 1 hands the SDL_RWops to SDL_ttf, which closes it.
        w.font = TTF_OpenFontRW(SDL_RWFromConstMem(w.bytes.data(), static_cast<int>(w.bytes.size())), 1, pixelSize);
        if (!w.font) return nullptr;
        w.size = pixelSize;
    }
    f.weight = &w;
    f.size = pixelSize;
    // sized() reads the face's weight and size, so both are set before this call. On failure the
    // weight is cleared again, which later lookups read as an unusable face.
    TTF_Font* font = sized(f);
    if (!font) {
        f.weight = nullptr;
        return nullptr;
    }
    f.lineSkip = TTF_FontLineSkip(font);
    f.height = TTF_FontHeight(font);
    return &f;
}

// Switches the shared font to this face's size if another face used it last; w.size records what
// the font is set to now. The returned font suits this face only until sized() runs for a
// different one, so callers fetch it anew for each use.
TTF_Font* TextRenderer::sized(Face& f) {
    Weight& w = *f.weight;
    if (w.size != f.size) {
        if (TTF_SetFontSize(w.font, f.size) != 0) return nullptr;
        w.size = f.size;
    }
    return w.font;
}

// The entry is made before anything can fail, so a character that cannot be rendered stays cached
// without a picture and is not tried again at every draw.
const TextRenderer::Glyph& TextRenderer::glyph(Face& f, char32_t cp) {
    auto it = f.glyphs.find(cp);
    if (it != f.glyphs.end()) return it->second;
    Glyph& g = f.glyphs[cp];
    TTF_Font* font = sized(f);
    if (!font) return g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        // SDL_ttf's picture already holds a positive left bearing as blank columns, so only a
        // negative one is kept: 2 becomes 0, while -3 stays and later moves the quad left.
        g.minx = std::min(minx, 0);
        g.advance = advance;
    }
    // Spaces and tabs only move the pen, so they take no room in the atlas.
    if (cp != U' ' && cp != U'\t') {
        // Rendered in white; the label's colour is applied per vertex.
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
        if (s) {
            place(s, g);
            SDL_FreeSurface(s);
        }
    }
    return g;
}

// A prev of 0 marks the start of a row, where there is nothing to kern against.
int TextRenderer::kerning(Face& f, char32_t prev, char32_t cp) {
    if (!prev) return 0;
    TTF_Font* font = sized(f);
    return font ? TTF_GetFontKerningSizeGlyphs32(font, prev, cp) : 0;
}

// The width is in the face's pixels, not in label units. Measuring also renders glyphs not cached
// yet, since the advances come from glyph().
float TextRenderer::widthOf(Face& f, const std::u32string& s) {
    float w = 0.f;
    char32_t prev = 0;
    for (char32_t cp : s) {
        w += static_cast<float>(kerning(f, prev, cp) + glyph(f, cp).advance);
        prev = cp;
    }
    return w;
}

// Splits at newlines first, then wraps each paragraph; a widthPx of 0 or less turns wrapping off.
// An empty paragraph still makes a row, so the result has at least one, and "a", two newlines and
// "b" make three.
std::vector<std::u32string> TextRenderer::wrap(Face& f, const std::u32string& text, float widthPx) {
    std::vector<std::u32string> out;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find(U'\n', start);
        const std::u32string para = text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        // Greedy: words are added while the line fits; a word wider than the label stands alone.
        // (The width of the line with the next word is the line's so far, the space's with its
        // kerning on both sides, and the word's: what widthOf would add up, the same whole numbers.)
        std::u32string line;
        float lineW = 0.f;
        size_t i = 0;
        // Tells a line not yet begun from one whose first word is empty. " x" splits into "" and
        // "x", and the leading space is kept because the second word is no longer the first.
        bool any = false;
        // Reaching para.size() itself matters for a trailing space: "a " then yields an empty last
        // word, which puts the space back on the line.
        while (i <= para.size()) {
            size_t sp = para.find(U' ', i);
            if (sp == std::u32string::npos) sp = para.size();
            const std::u32string word = para.substr(i, sp - i);
            const float wordW = widthOf(f, word);
            const bool first = line.empty() && !any;
            float candidateW = wordW;
            if (!first) {
                candidateW = lineW + static_cast<float>(kerning(f, line.empty() ? 0 : line.back(), U' ') + glyph(f, U' ').advance);
                if (!word.empty()) candidateW += static_cast<float>(kerning(f, U' ', word.front())) + wordW;
            }
            // With 100 pixels to fill, a line of 70, a space of 5 and a word of 30 make 105: the
            // line is finished, the word starts the next one, and the space between them is
            // dropped.
            if (any && widthPx > 0.f && candidateW > widthPx && !line.empty()) {
                out.push_back(line);
                line = word;
                lineW = wordW;
            } else {
                if (first) line = word;
                else line += U' ' + word;
                lineW = candidateW;
            }
            any = true;
            i = sp + 1;
        }
        out.push_back(line);
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return out;
}

// Wraps anew at each call, past the cache. An empty result means there is no face, as wrap() gives
// at least one row.
std::vector<std::u32string> TextRenderer::lines(const std::string& text, bool bold, int pixelSize, float widthPx) {
    Face* f = face(bold, pixelSize);
    if (!f) return {};
    return wrap(*f, decodeUtf8(text), widthPx);
}

// The key is the text followed by the raw bytes of the face's address and the width, so faces must
// keep their addresses while their rows are cached.
const std::vector<std::u32string>& TextRenderer::wrapped(Face& f, const std::string& text, float widthPx) {
    std::string key = text;
    const Face* face = &f;
    key.append(reinterpret_cast<const char*>(&face), sizeof face);
    key.append(reinterpret_cast<const char*>(&widthPx), sizeof widthPx);
    auto it = wrapped_.find(key);
    if (it != wrapped_.end()) return it->second;
    constexpr size_t kKept = 2048;
    // The whole cache goes at once when it is full. Rows returned earlier go with it, so they must
    // not be held across another call.
    if (wrapped_.size() >= kKept) wrapped_.clear();
    return wrapped_.emplace(std::move(key), wrap(f, decodeUtf8(text), widthPx)).first->second;
}

// nullptr means nothing is to be drawn, and f and k are then not to be used. The text colour's
// alpha decides for the shadow as well: with transparent text neither is drawn.
const std::vector<std::u32string>* TextRenderer::setLabel(const Label& label, const Rect& rect, const Affine& toOutput,
                                                          Face*& f, float& k) {
    if (label.text.empty() || label.color.a <= 0.f) return nullptr;
    // Output pixels per unit of the node's own space, along its y axis.
    k = toOutput.axisScale().y;
    // Also protects layOut(), which divides by k.
    if (k <= 1e-4f) return nullptr;
    // A font size of 24 at 1.5 output pixels per unit asks for a 36-pixel face, so glyphs are
    // rendered at the size they are shown.
    const int px = static_cast<int>(std::lround(label.fontSize * k));
    if (px < 1) return nullptr;
    f = face(label.bold, px);
    if (!f) return nullptr;
    return &wrapped(*f, label.text, rect.w * toOutput.axisScale().x);
}

// Makes the label's glyphs without sending them. Called for several labels before upload(), it
// lets neighbouring glyphs go to the texture in shared pieces.
void TextRenderer::prepare(const Label& label, const Rect& rect, const Affine& toOutput) {
    Face* f = nullptr;
    float k = 0.f;
    const std::vector<std::u32string>* rows = setLabel(label, rect, toOutput, f, k);
    if (!rows) return;
    for (const std::u32string& row : *rows)
        for (char32_t cp : row) glyph(*f, cp);
}

// Takes the box around the quads draw() would produce, shadow included. The colours do not affect
// it, so grey is simply false.
bool TextRenderer::bounds(const Label& label, const Rect& rect, const Affine& toOutput, float outputPerCanvas, SDL_FRect& out) {
    if (!layOut(label, rect, toOutput, outputPerCanvas, false)) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& page : batch_)
        for (const SDL_Vertex& v : page) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
    // Text of spaces alone makes no quads; the limits are then still at their starting values,
    // with x1 below x0.
    if (x1 < x0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void TextRenderer::draw(const Label& label, const Rect& rect, const Affine& toOutput, float outputPerCanvas, bool grey) {
    if (!layOut(label, rect, toOutput, outputPerCanvas, grey)) return;
    // One batch per atlas page; the shadow's quads come first, so it lies under the text.
    for (size_t p = 0; p < batch_.size() && p < pages_.size(); ++p) {
        const std::vector<SDL_Vertex>& verts = batch_[p];
        if (verts.empty()) continue;
        // layOut() may just have added glyphs to this page, and their pixels have to be in the
        // texture before the triangles use it.
        uploadPage(pages_[p]);
        indices_.clear();
        for (int q = 0; q < static_cast<int>(verts.size()); q += 4) {
            // Two triangles share the diagonal from corner q to q + 2; the second quad gets 4, 5,
            // 6 and 4, 6, 7.
            const int idx[6] = {q, q + 1, q + 2, q, q + 2, q + 3};
            indices_.insert(indices_.end(), idx, idx + 6);
        }
        drawTriangles(renderer_, pages_[p].texture, verts, indices_);
    }
}

// Fills batch_ with one vertex list per atlas page. Positions are worked out in the node's own
// space, where y grows upwards: the face's pixel measures are divided by k, and toOutput scales
// them back.
bool TextRenderer::layOut(const Label& label, const Rect& rect, const Affine& toOutput, float outputPerCanvas, bool grey) {
    for (auto& b : batch_) b.clear();
    Face* f = nullptr;
    float k = 0.f;
    const std::vector<std::u32string>* wrappedRows = setLabel(label, rect, toOutput, f, k);
    if (!wrappedRows) return false;
    // Stays valid throughout, because nothing below calls wrapped() again.
    const std::vector<std::u32string>& rows = *wrappedRows;
    const float lineSkip = f->lineSkip / k;
    const float fontH = f->height / k;
    // Three rows with a line skip of 20 and a font height of 18 make a block of 2 * 20 + 18 = 58.
    // Centred in a rectangle from y 0 to 100, its top is at 50 + 29 = 79.
    const float blockH = (rows.size() - 1) * lineSkip + fontH;
    float top = rect.y + rect.h;  // VAlign::Top
    if (label.vAlign == VAlign::Middle) top = rect.y + rect.h * 0.5f + blockH * 0.5f;
    if (label.vAlign == VAlign::Bottom) top = rect.y + blockH;

    struct Pass {
        Color color;
        float dx, dy;  // output pixels
    };
    std::vector<Pass> passes;
    // The offset is added after the transform, so the shadow falls to the lower right of the
    // output even under a rotated label. At 1.5 output pixels per canvas unit it is 3 pixels each
    // way.
    if (label.shadowColor.a > 0.f) passes.push_back({label.shadowColor, 2.f * outputPerCanvas, 2.f * outputPerCanvas});
    passes.push_back({label.color, 0.f, 0.f});

    for (const Pass& pass : passes) {
        const SDL_Color col = toSdlColor(grey ? pass.color.grey() : pass.color);
        float lineTop = top;
        for (const std::u32string& row : rows) {
            const float w = widthOf(*f, row) / k;
            float x = rect.x;  // HAlign::Left
            if (label.hAlign == HAlign::Center) x = rect.x + (rect.w - w) * 0.5f;
            if (label.hAlign == HAlign::Right) x = rect.x + rect.w - w;
            float pen = 0.f;
            char32_t prev = 0;
            for (char32_t cp : row) {
                pen += kerning(*f, prev, cp);
                const Glyph& g = glyph(*f, cp);
                if (g.page >= 0) {
                    const float gx = x + (pen + g.minx) / k;
                    const Quad q{{gx, lineTop - g.rect.h / k}, {gx + g.rect.w / k, lineTop}};
                    const float s = 1.f / static_cast<float>(pages_[static_cast<size_t>(g.page)].size);
                    // The picture's bottom edge comes first, because texture rows count downwards
                    // while the quad's y grows upwards.
                    const UV uv{g.rect.x * s, (g.rect.y + g.rect.h) * s, (g.rect.x + g.rect.w) * s, g.rect.y * s};
                    SDL_Vertex v[4];
                    quadVertices(q, toOutput, uv, col, v);
                    if (batch_.size() <= static_cast<size_t>(g.page)) batch_.resize(g.page + 1);
                    for (SDL_Vertex& vx : v) {
                        vx.position.x += pass.dx;
                        vx.position.y += pass.dy;
                        batch_[g.page].push_back(vx);
                    }
                }
                // Advances for glyphs without a picture too, which is how a space leaves its gap.
                pen += g.advance;
                prev = cp;
            }
            lineTop -= lineSkip;
        }
    }
    return true;
}

}  // namespace posy::sdl

// The labels' line breaks: the text renderer keeps one font per weight and sets it to each label's
// size, and adds a line's width up word by word; its lines must be those of the plain greedy wrap
// that measures every candidate line whole with a font opened at that size alone, at any size, in
// any order of sizes.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/FontLookup.h"
#include "platform/sdl/Runtime.h"
#include "platform/sdl/TextRenderer.h"

namespace posy::sdl {
namespace {

// The width of a line as the renderer draws it: each glyph's advance and the kerning before it.
float plainWidth(TTF_Font* font, const std::u32string& s) {
    float w = 0.f;
    char32_t prev = 0;
    for (char32_t cp : s) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance);
        w += static_cast<float>((prev ? TTF_GetFontKerningSizeGlyphs32(font, prev, cp) : 0) + advance);
        prev = cp;
    }
    return w;
}

// Greedy: words are added while the whole candidate line fits; a word wider than the label stands alone.
std::vector<std::u32string> plainWrap(TTF_Font* font, const std::u32string& text, float widthPx) {
    std::vector<std::u32string> out;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find(U'\n', start);
        const std::u32string para = text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        std::u32string line;
        bool any = false;
        for (size_t i = 0; i <= para.size();) {
            size_t sp = para.find(U' ', i);
            if (sp == std::u32string::npos) sp = para.size();
            const std::u32string word = para.substr(i, sp - i);
            const std::u32string candidate = line.empty() && !any ? word : line + U' ' + word;
            if (any && widthPx > 0.f && plainWidth(font, candidate) > widthPx && !line.empty()) {
                out.push_back(line);
                line = word;
            } else {
                line = candidate;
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

class TextWrap : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        runtime = new Runtime();
        std::string err;
        ASSERT_TRUE(runtime->start(false, err)) << err;
    }
    static void TearDownTestSuite() {
        delete runtime;
        runtime = nullptr;
    }
    void SetUp() override {
        if (fontFile(false).empty()) GTEST_SKIP() << "no DejaVu Sans on this machine";
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    static std::vector<std::u32string> expected(const std::string& text, bool bold, int px, float width) {
        TTF_Font* font = TTF_OpenFont(fontFile(bold && !fontFile(true).empty()).c_str(), px);
        EXPECT_NE(font, nullptr);
        if (!font) return {};
        std::vector<std::u32string> lines = plainWrap(font, decodeUtf8(text), width);
        TTF_CloseFont(font);
        return lines;
    }

    static Runtime* runtime;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};
Runtime* TextWrap::runtime = nullptr;

struct WrapCase {
    const char* text;
    bool bold;
    int px;
    float width;
};

const WrapCase kCases[] = {
    {"17 levels against the water in the vase", false, 48, 700.f},
    {"17 levels against the water in the vase", false, 20, 160.f},
    {"Finish the challenge mode to open", true, 51, 500.f},
    {"Finish the challenge mode to open", true, 13, 90.f},
    {"Pick the two colours shown below, then play", false, 33, 1.f},  // every word alone
    {"AVAVAV To Ty Wa yo", false, 60, 300.f},                         // kerned pairs, at the breaks too
    {"  two  spaces, leading and inside  ", false, 40, 260.f},
    {"first line\nsecond, longer line that wraps\n\nafter an empty one", false, 30, 240.f},
    {"a-word-longer-than-the-label stands alone", false, 44, 120.f},
    {"no width: one line however long it is", false, 25, 0.f},
    {"", false, 30, 100.f},
};

TEST_F(TextWrap, BreaksLinesAsTheWholeLineMeasuresAtEverySizeInAnyOrder) {
    TextRenderer text(renderer);
    // Forward, backward and again: the shared font is set to each size in turn.
    std::vector<size_t> order;
    for (size_t i = 0; i < std::size(kCases); ++i) order.push_back(i);
    for (size_t i = std::size(kCases); i-- > 0;) order.push_back(i);
    for (size_t i = 0; i < std::size(kCases); ++i) order.push_back(i);
    for (size_t i : order) {
        const WrapCase& c = kCases[i];
        EXPECT_EQ(text.lines(c.text, c.bold, c.px, c.width), expected(c.text, c.bold, c.px, c.width))
            << '"' << c.text << "\" at " << c.px << " px in " << c.width << " px";
    }
}

}  // namespace
}  // namespace posy::sdl

// Offscreen screenshots with no display: valid PNG files, identical run after run, and showing what
// the scene holds where it holds it (a rotated image, a filled image, a label, a sprite of a sheet,
// a particle, a button's disabled look).
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/Runtime.h"

namespace posy::sdl {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

Node* at(Node* root, const std::string& name, Vec2 canvasCentre, Vec2 size) {
    Node* n = root->createChild(name);
    n->anchorMin = n->anchorMax = {0.f, 0.f};  // positions from the canvas's lower-left corner
    n->anchoredPosition = canvasCentre;
    n->sizeDelta = size;
    return n;
}

class Screenshot : public ::testing::Test {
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
        dir = fs::temp_directory_path() / ("posy-shot-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        makeSheet();
        sprite.name = "test/yellow";
        sprite.sheet = "sheet.png";
        sprite.x = 32;
        sprite.y = 0;
        sprite.w = 32;
        sprite.h = 32;
        sprite.nativeSize = {100.f, 100.f};
        blue = sprite;
        blue.name = "test/blue";
        blue.x = 0;
        engine = std::make_unique<Engine>();
        engine->registerScene("shapes", [this](Scene& s) { build(s); });
        engine->loadNow("shapes");
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(dir);
    }

    // A 64 x 32 sheet: the left half blue, the right half yellow.
    void makeSheet() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 255, 255, 0, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir / "sheet.png").c_str()), 0);
        SDL_FreeSurface(s);
    }

    void build(Scene& scene) {
        Node* root = scene.createRoot("Canvas");
        root->add<Canvas>(0);
        Node* spin = at(root, "Spin", {400.f, 700.f}, {200.f, 200.f});
        spin->rotation = 45.f;
        spin->add<Image>(nullptr, Color{1.f, 0.f, 0.f, 1.f});
        Image* fill = at(root, "Fill", {1200.f, 700.f}, {400.f, 100.f})->add<Image>(nullptr, Color{0.f, 1.f, 0.f, 1.f});
        fill->fillMethod = FillMethod::Horizontal;
        fill->fillAmount = 0.5f;
        Label* text = at(root, "Text", {960.f, 300.f}, {600.f, 150.f})->add<Label>("POSY", 100.f, Color::white());
        text->bold = true;
        at(root, "Sprite", {1600.f, 300.f}, {100.f, 100.f})->add<Image>(&sprite);
        at(root, "Band", {960.f, 90.f}, {1400.f, 180.f})->add<Image>(&blue);
        auto* ps = at(root, "Spark", {300.f, 250.f}, {10.f, 10.f})->add<ParticleSystem>();
        ps->playOnAwake = false;
        ps->startSpeed = 0.f;
        ps->startSize = 60.f;
        ps->startLifetime = 100.f;
        ps->startColor = Color{1.f, 0.f, 1.f, 1.f};
        ps->emit(1);
        Node* locked = at(root, "Locked", {1700.f, 900.f}, {100.f, 100.f});
        locked->add<Image>(nullptr, Color::white());
        auto* b = locked->add<Button>();
        b->interactable = false;
        b->disabledTint = {0.5f, 0.5f, 0.5f, 1.f};
    }

    std::string shot(const std::string& name) {
        Offscreen off(dir.string());
        EXPECT_TRUE(off.ok()) << off.error();
        const std::string path = (dir / name).string();
        std::string err;
        EXPECT_TRUE(off.screenshot(*engine, path, err)) << err;
        return path;
    }

    // A screenshot read back in one known pixel format; the caller frees it.
    static SDL_Surface* loadArgb(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return s;
    }

    static std::string bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The pixel at a canvas point (origin bottom-left).
    static Rgb pixel(SDL_Surface* s, float x, float y) {
        const int px = static_cast<int>(x), py = 1079 - static_cast<int>(y);
        const Uint32 v = static_cast<const Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
        Uint8 r, g, b;
        SDL_GetRGB(v, s->format, &r, &g, &b);
        return {r, g, b};
    }

    static inline Runtime* runtime = nullptr;
    fs::path dir;
    Sprite sprite;
    Sprite blue;
    std::unique_ptr<Engine> engine;
};

MATCHER_P3(IsRgb, r, g, b, "") { return arg.r == r && arg.g == g && arg.b == b; }
MATCHER(IsBackground, "") { return arg.r == 0x1d && arg.g == 0x23 && arg.b == 0x27; }

TEST_F(Screenshot, IsAPngOfTheCanvasSize) {
    const std::string path = shot("a.png");
    const std::string data = bytes(path);
    ASSERT_GT(data.size(), 8u);
    EXPECT_EQ(data.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 1920);
    EXPECT_EQ(s->h, 1080);
    SDL_FreeSurface(s);
}

TEST_F(Screenshot, GreyViewKeepsEachBrightnessInGrey) {
    engine->setGreyscale(true);
    SDL_Surface* s = loadArgb(shot("grey.png"));
    engine->setGreyscale(false);
    ASSERT_NE(s, nullptr);
    // The red diamond and the green fill keep their brightness: 0.299 and 0.587 of full.
    EXPECT_THAT(pixel(s, 400.f, 700.f), IsRgb(76, 76, 76));
    EXPECT_THAT(pixel(s, 1010.f, 700.f), IsRgb(150, 150, 150));
    // No pixel anywhere keeps a colour.
    int coloured = 0;
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) {
            Uint8 r, g, b;
            SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
            coloured += (r != g || g != b) ? 1 : 0;
        }
    EXPECT_EQ(coloured, 0);
    SDL_FreeSurface(s);
    // Back in colour, the same scene shows its red again.
    SDL_Surface* c = loadArgb(shot("colour.png"));
    ASSERT_NE(c, nullptr);
    EXPECT_THAT(pixel(c, 400.f, 700.f), IsRgb(255, 0, 0));
    SDL_FreeSurface(c);
}

TEST_F(Screenshot, IsIdenticalTwiceInARow) {
    const std::string a = bytes(shot("a.png"));
    const std::string b = bytes(shot("b.png"));
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b);
    // And the renderer kept for a second picture gives the same bytes again.
    Offscreen off(dir.string());
    std::string err;
    ASSERT_TRUE(off.screenshot(*engine, (dir / "c.png").string(), err)) << err;
    ASSERT_TRUE(off.screenshot(*engine, (dir / "d.png").string(), err)) << err;
    EXPECT_TRUE(bytes((dir / "c.png").string()) == a);
    EXPECT_TRUE(bytes((dir / "d.png").string()) == a);
}

TEST_F(Screenshot, ShowsEachThingWhereItIs) {
    SDL_Surface* s = loadArgb(shot("a.png"));
    ASSERT_NE(s, nullptr);

    // The square turned by 45 degrees: a diamond reaching 141 px from its centre along the axes,
    // missing the corners of the square it was.
    EXPECT_THAT(pixel(s, 400.f, 700.f), IsRgb(255, 0, 0));
    EXPECT_THAT(pixel(s, 530.f, 700.f), IsRgb(255, 0, 0));
    EXPECT_THAT(pixel(s, 400.f, 830.f), IsRgb(255, 0, 0));
    EXPECT_THAT(pixel(s, 490.f, 790.f), IsBackground());
    EXPECT_THAT(pixel(s, 310.f, 610.f), IsBackground());

    // Filled from the left by half.
    EXPECT_THAT(pixel(s, 1010.f, 700.f), IsRgb(0, 255, 0));
    EXPECT_THAT(pixel(s, 1190.f, 740.f), IsRgb(0, 255, 0));
    EXPECT_THAT(pixel(s, 1210.f, 700.f), IsBackground());
    EXPECT_THAT(pixel(s, 1390.f, 700.f), IsBackground());

    // The label: white glyph pixels inside its box, none around it.
    int inside = 0, around = 0;
    for (int y = 0; y < 1080; y += 2)
        for (int x = 0; x < 1920; x += 2) {
            const Rgb p = pixel(s, static_cast<float>(x), static_cast<float>(y));
            if (p.r < 250 || p.g < 250 || p.b < 250) continue;
            const bool inBox = x >= 660 && x <= 1260 && y >= 225 && y <= 375;
            const bool inLocked = x >= 1650 && x <= 1750 && y >= 850 && y <= 950;
            if (inBox) ++inside;
            else if (!inLocked) ++around;
        }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(around, 0);
    // Centred text leaves the ends of its wide box empty.
    EXPECT_THAT(pixel(s, 680.f, 300.f), IsBackground());
    EXPECT_THAT(pixel(s, 1240.f, 300.f), IsBackground());

    // The sprite shows the yellow half of its sheet and nothing of the blue one.
    EXPECT_THAT(pixel(s, 1600.f, 300.f), IsRgb(255, 255, 0));
    EXPECT_THAT(pixel(s, 1560.f, 340.f), IsRgb(255, 255, 0));
    EXPECT_THAT(pixel(s, 1640.f, 260.f), IsRgb(255, 255, 0));

    // A small part of the sheet stretched over 1400 px wide still shows only that part.
    for (const float x : {270.f, 500.f, 960.f, 1400.f, 1650.f})
        for (const float y : {10.f, 90.f, 170.f}) EXPECT_THAT(pixel(s, x, y), IsRgb(0, 0, 255)) << x << "," << y;
    EXPECT_THAT(pixel(s, 250.f, 90.f), IsBackground());

    // One particle, a 60 px square at its system's centre.
    EXPECT_THAT(pixel(s, 300.f, 250.f), IsRgb(255, 0, 255));
    EXPECT_THAT(pixel(s, 300.f, 290.f), IsBackground());

    // A button that is not interactable shows its disabled tint.
    EXPECT_THAT(pixel(s, 1700.f, 900.f), IsRgb(128, 128, 128));
    SDL_FreeSurface(s);
}

TEST_F(Screenshot, AnUnwritablePathIsAnError) {
    Offscreen off(dir.string());
    std::string err;
    EXPECT_FALSE(off.screenshot(*engine, (dir / "missing" / "x.png").string(), err));
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
}

}  // namespace
}  // namespace posy::sdl

// The window's kept picture: a frame draws again only where something changed, and the picture it
// keeps is, pixel for pixel, the one a whole new drawing of the scene gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "TestScenes.h"
#include "platform/ParticleSystem.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Runtime.h"

namespace posy::sdl {
namespace {

constexpr int kW = 480, kH = 270;

// A renderer drawing into a surface of its own, whose pixels the test reads. The surface keeps what
// is drawn into it, as an output shown by copying parts of it out does.
struct Target {
    explicit Target(std::string assetDir = "", bool outputKeeps = false) : renderer(sdl, std::move(assetDir)) {
        renderer.setOutputKeeps(outputKeeps);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    Renderer renderer;
    ~Target() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    std::vector<Uint32> pixels() const {
        std::vector<Uint32> out(static_cast<size_t>(kW) * kH);
        for (int y = 0; y < kH; ++y)
            std::memcpy(&out[static_cast<size_t>(y) * kW], static_cast<const char*>(surface->pixels) + y * surface->pitch, kW * 4);
        return out;
    }
};

int differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

// The pixels that differ from a to b outside the rectangle r.
int differingOutside(const std::vector<Uint32>& a, const std::vector<Uint32>& b, const SDL_Rect& r) {
    int n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            const size_t i = static_cast<size_t>(y) * kW + x;
            n += !inside && a[i] != b[i];
        }
    return n;
}

// The test scene of buttons and labels, loaded, with SDL started.
class KeptPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(runtime.start(false, err)) << err;
        engine.registerScene("buttons", posy::testing::buildButtons);
        engine.loadNow("buttons");
    }
    Runtime runtime;
    Engine engine;
};

// Each change in turn, drawn as the window draws a frame: after each one the picture is that of a
// whole new drawing, small changes draw less than half of it again, and nothing changes outside the
// part the frame says it has to show.
void drawOnlyWhatChanged(Engine& engine, bool outputKeeps) {
    Scene* s = engine.scene();
    Node* plus = s->find("Canvas/Plus");
    Node* plain = s->find("Canvas/Plain");
    Node* hidden = s->find("Canvas/Hidden");
    Label* count = s->find("Canvas/Count")->get<Label>();
    plain->get<Image>()->color = Color::hex(0x3366cc);
    plus->get<Image>()->color = Color::hex(0xcc6633);
    count->shadowColor = Color{0.f, 0.f, 0.f, 0.6f};
    engine.step(1.f / 60.f);

    Target kept("", outputKeeps);
    for (int frame = 0; frame < 2; ++frame) {
        kept.renderer.drawChanges(engine);
        EXPECT_EQ(kept.renderer.redrawnShare(), frame == 0 || !outputKeeps ? 1.f : 0.f)
            << "the first frame, and the first one kept, draw it all";
    }
    EXPECT_FALSE(kept.renderer.drawChanges(engine, false)) << "nothing changed: nothing to present";
    EXPECT_EQ(kept.renderer.redrawnShare(), 0.f) << "nothing changed, nothing is drawn";
    EXPECT_TRUE(kept.renderer.drawChanges(engine, true)) << "unless the output has to be shown again";

    struct Change {
        const char* what;
        std::function<void()> apply;
        bool small;  // only a part of the picture is drawn again
    };
    const std::vector<Change> changes{
        {"a label's text", [&] { count->text = "123"; }, true},
        {"a longer text", [&] { count->text = "a much longer count"; }, true},
        {"a shorter one", [&] { count->text = "7"; }, true},
        {"a picture moved", [&] { plain->anchoredPosition.x += 120.f; }, true},
        {"turned", [&] { plain->rotation = 30.f; }, true},
        {"tinted", [&] { plus->get<Image>()->color = Color::hex(0x22aa44); }, true},
        {"half filled", [&] {
             plus->get<Image>()->fillMethod = FillMethod::Horizontal;
             plus->get<Image>()->fillAmount = 0.5f;
         }, true},
        {"shown", [&] { hidden->setActive(true); }, true},
        {"hidden again", [&] { hidden->setActive(false); }, true},
        {"put in front", [&] { plus->setAsLastSibling(); }, true},
        {"particles set off", [&] {
             auto* ps = posy::testing::place(s->find("Canvas"), "Sparks", {500.f, -200.f}, {10.f, 10.f})->add<ParticleSystem>();
             ps->startSpeed = ParticleRange{200.f};
             ps->startSize = ParticleRange{16.f};
             ps->startColor = Color::hex(0xffee55);
             ps->play();
         }, true},
        {"particles flying", [] {}, true},
        {"particles gone", [&] { s->find("Canvas/Sparks")->setActive(false); }, true},
        {"moved across the screen", [&] { plain->anchoredPosition = {-800.f, 450.f}; }, false},
    };
    for (const Change& c : changes) {
        const std::vector<Uint32> before = kept.pixels();
        c.apply();
        for (int i = 0; i < 10; ++i) engine.step(1.f / 60.f);
        EXPECT_TRUE(kept.renderer.drawChanges(engine, false)) << c.what;
        Target whole;
        whole.renderer.draw(engine);
        const std::vector<Uint32> after = kept.pixels();
        EXPECT_EQ(differing(after, whole.pixels()), 0) << c.what;
        EXPECT_EQ(differingOutside(before, after, kept.renderer.shownRect()), 0) << c.what << ": changed where it is not shown";
        if (c.small) {
            EXPECT_GT(kept.renderer.redrawnShare(), 0.f) << c.what;
            EXPECT_LT(kept.renderer.redrawnShare(), 0.5f) << c.what;
        }
        const SDL_Rect shown = kept.renderer.shownRect();
        if (c.small && outputKeeps) {
            EXPECT_LT(shown.w * shown.h * 2, kW * kH) << c.what << ": a small part is shown";
        }
    }
    // Shown again with nothing changed (the window exposed): all of it.
    EXPECT_TRUE(kept.renderer.drawChanges(engine, true));
    const SDL_Rect all = kept.renderer.shownRect();
    EXPECT_EQ(all.w * all.h, kW * kH);
}

// A picture whose sheet arrives after the scene was first drawn (the page streams its sheets in) is
// drawn from then on wherever its part of the picture is drawn again, as any other.
TEST_F(KeptPicture, APictureWhoseSheetArrivesLaterIsDrawnAgainInItsPlace) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("posy-late-sheet-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine.setSheetPlan([](const std::string&) {
        SceneSheets plan;
        plan.extra = {"late.bmp"};
        return plan;
    });
    const Sprite late{"late", "late.bmp", 0, 0, 16, 16, {300.f, 300.f}};
    Node* canvas = engine.scene()->find("Canvas");
    posy::testing::place(canvas, "Late", {-300.f, 200.f}, {300.f, 300.f})->add<Image>(&late);
    engine.step(1.f / 60.f);
    Target kept(dir.string());
    for (int frame = 0; frame < 3; ++frame) kept.renderer.drawChanges(engine, true);  // without it

    // Its sheet arrives, a red square; then a spot over the picture changes, and only there is the
    // picture drawn again.
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, 0xffcc2222);
    ASSERT_EQ(SDL_SaveBMP(red, (dir / "late.bmp").string().c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(red);
    engine.step(1.f / 60.f);
    kept.renderer.drawChanges(engine, false);
    Node* spot = posy::testing::place(canvas, "Spot", {-300.f, 200.f}, {60.f, 60.f});
    spot->add<Image>()->color = Color::hex(0x3366cc);
    engine.step(1.f / 60.f);
    EXPECT_TRUE(kept.renderer.drawChanges(engine, false));
    EXPECT_GT(kept.renderer.redrawnShare(), 0.f);
    EXPECT_LT(kept.renderer.redrawnShare(), 0.5f) << "only around the spot";
    Target whole(dir.string());
    whole.renderer.draw(engine);
    EXPECT_EQ(differing(kept.pixels(), whole.pixels()), 0);
    const Uint32 inside = whole.pixels()[static_cast<size_t>(kH / 2 - 50 + 5) * kW + (kW / 2 - 75 - 30)];
    EXPECT_EQ(inside & 0xffffff, 0xcc2222u) << "the whole drawing shows the picture";
    std::filesystem::remove_all(dir);
}

TEST_F(KeptPicture, DrawsOnlyWhatChangedAndMatchesAWholeDrawing) { drawOnlyWhatChanged(engine, false); }

TEST_F(KeptPicture, AnOutputThatKeepsItsPictureIsDrawnIntoOnlyWhereSomethingChanged) { drawOnlyWhatChanged(engine, true); }

// The line a copy of the game shows over every scene while another copy keeps the record.
TEST_F(KeptPicture, NoticeIsALineAcrossTheTopOverTheSceneWhileItIsSet) {
    engine.step(1.f / 60.f);
    Target t;
    t.renderer.drawChanges(engine, true);
    const std::vector<Uint32> plain = t.pixels();
    t.renderer.setNotice("The record is open in another Posy: progress here is not saved");
    t.renderer.drawChanges(engine, true);
    const std::vector<Uint32> with = t.pixels();
    // Its strip is 64 of the canvas's 1080 units high: 16 of these 270 rows.
    const int strip = static_cast<int>(Renderer::noticeHeight(1920.f, 1080.f) * kH / 1080.f);
    const Uint32 corner = with[static_cast<size_t>(2) * kW + 3];  // left of the text, inside the strip
    EXPECT_NEAR(static_cast<int>((corner >> 16) & 0xff), 244, 16);
    EXPECT_NEAR(static_cast<int>((corner >> 8) & 0xff), 197, 16);
    EXPECT_NEAR(static_cast<int>(corner & 0xff), 66, 24);
    int textPixels = 0;  // the line itself, darker than the strip
    for (int x = 0; x < kW; ++x) textPixels += ((with[static_cast<size_t>(strip / 2) * kW + x] >> 8) & 0xff) < 150;
    EXPECT_GT(textPixels, 10);
    const std::vector<Uint32> below(with.begin() + static_cast<std::ptrdiff_t>(strip + 2) * kW, with.end());
    const std::vector<Uint32> belowPlain(plain.begin() + static_cast<std::ptrdiff_t>(strip + 2) * kW, plain.end());
    EXPECT_EQ(differing(below, belowPlain), 0) << "the scene under the strip is as it was";
    t.renderer.setNotice("");
    t.renderer.drawChanges(engine, true);
    EXPECT_EQ(differing(t.pixels(), plain), 0) << "without the line the picture is the scene's again";
}

}  // namespace
}  // namespace posy::sdl

// The floor the game's window is held against: a bare SDL2 window with the renderer the game asks for
// (accelerated and vsynced, the software one where there is none), doing the least a game can.
//
//   bench_floor asleep [--size WxH]               presents one frame, then sleeps in SDL_WaitEvent
//                                                  until the window is closed (or the process is told
//                                                  to end)
//   bench_floor quads N [--size WxH] [--no-vsync]  N frames of a background and 120 textured quads,
//                                                  then prints the median and the longest frame's work
//   bench_floor ticks N [--size WxH]               N frames of the background alone, one a second, asleep
//                                                  in SDL_WaitEventTimeout between them (a countdown's
//                                                  second and nothing else)
//   bench_floor once [--size WxH]                  opens, presents one frame and ends (launch to exit)
//
// The pictures are made here (a gradient and a round flower-like blot), so it needs no files.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kQuads = 120;

SDL_Texture* makeTexture(SDL_Renderer* r, int w, int h, bool blot) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 a = 255, red = 40 + 60 * x / w, green = 60 + 80 * y / h, blue = 90;
            if (blot) {
                const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
                const float d = std::sqrt(dx * dx + dy * dy), petal = 0.35f + 0.1f * std::cos(6.f * std::atan2(dy, dx));
                a = d < petal ? 255 : d < petal + 0.02f ? 128 : 0;
                red = 230, green = d < 0.1f ? 200 : 120, blue = 160;
            }
            px[y * (s->pitch / 4) + x] = (a << 24) | (red << 16) | (green << 8) | blue;
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_floor asleep|quads N|ticks N|once [--size WxH] [--no-vsync]\n");
        return 2;
    }
    const std::string mode = argv[1];
    int frames = 1, w = 1024, h = 576;
    bool vsync = true;
    for (int i = 2; i < argc; ++i) {
        if ((mode == "quads" || mode == "ticks") && i == 2) frames = std::max(1, std::atoi(argv[i]));
        else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &w, &h);
        else if (std::strcmp(argv[i], "--no-vsync") == 0) vsync = false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0)) : nullptr;
    if (win && !r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* background = makeTexture(r, 1920 / 4, 1080 / 4, false);
    SDL_Texture* blot = makeTexture(r, 128, 128, true);
    std::vector<double> work;
    for (int f = 0; f < frames; ++f) {
        SDL_Event ev;
        if (mode == "ticks" && f > 0) {
            // Asleep until the next second, as a loop is that has nothing else due.
            const Uint64 until = SDL_GetTicks64() + 1000;
            for (Uint64 now = SDL_GetTicks64(); now < until; now = SDL_GetTicks64())
                if (SDL_WaitEventTimeout(&ev, static_cast<int>(until - now)) && ev.type == SDL_QUIT) f = frames;
            if (f >= frames) break;
        }
        const Clock::time_point t0 = Clock::now();
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_QUIT) f = frames;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, background, nullptr, nullptr);
        if (mode == "quads") {
            const int side = h / 8;
            for (int q = 0; q < kQuads; ++q) {
                const SDL_Rect dst{(q % 15) * w / 15, (q / 15) * h / 8, side, side};
                SDL_RenderCopyEx(r, blot, nullptr, &dst, (f + q) % 360, nullptr, SDL_FLIP_NONE);
            }
        }
        SDL_RenderPresent(r);
        work.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    if (mode == "quads") {
        std::sort(work.begin(), work.end());
        std::printf("%d frames of %d quads: median %.2f ms, longest %.2f ms\n", frames, kQuads, work[work.size() / 2],
                    work.back());
    } else if (mode == "asleep") {
        SDL_Event ev;
        while (SDL_WaitEvent(&ev))
            if (ev.type == SDL_QUIT) break;
    }
    SDL_DestroyTexture(blot);
    SDL_DestroyTexture(background);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}

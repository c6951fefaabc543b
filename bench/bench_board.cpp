// The board's other costs per match and per level: a whole-board turn (levels 14 to 17) on the plain
// board and shown on a scene's tiles, the analysis that follows it, and the deal of a level on the game
// scene (the tiles initialised and their positions read).
#include <benchmark/benchmark.h>

#include <vector>

#include "BoardData.h"
#include "board/BoardState.h"
#include "board/vBoard.h"
#include "board/vItem.h"
#include "classic/cGame.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "scenes/DemoScene.h"
#include "scenes/ui/TileView.h"

namespace posy {
namespace {

// A fresh deal with 30 pictures, minus ten pairs.
BoardData sampleBoard() {
    Pcg32 rng(17, 3);
    BoardData b = dealBoard(rng, 30);
    removeRandomPairs(b, rng, 10);
    return b;
}

void load(BoardState& board, const BoardData& data) {
    board.items = data.items;
    board.dicCell = data.dic;
}

void BM_TurnPlain(benchmark::State& state) {
    const BoardData data = sampleBoard();
    BoardState board(10, 17);
    const int level = static_cast<int>(state.range(0));
    load(board, data);
    for (auto _ : state) {
        board.shift(level, 1, 1, 1, 2);
        benchmark::DoNotOptimize(board.items.cells().data());
    }
}

// The same turn shown on a scene's tiles, as the game plays it.
void BM_TurnOnTiles(benchmark::State& state) {
    Engine engine;
    Grid<vItem*> tiles;
    engine.registerScene("board", [&](Scene& s) { tiles = buildBoardTiles(s.createRoot("Canvas"), 10, 17); });
    engine.loadNow("board");
    std::vector<Sprite> sprites(30);
    std::vector<const Sprite*> pictures;
    for (Sprite& sp : sprites) pictures.push_back(&sp);
    vBoard view(&tiles, &pictures);
    const BoardData data = sampleBoard();
    BoardState board(10, 17);
    board.view = &view;
    load(board, data);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 15; ++c) {
            const int n = data.items(r, c);
            if (n >= 0) tiles(r, c)->init(n, r, c, pictures[static_cast<size_t>(n)]);
            tiles(r, c)->node()->setActive(n >= 0);
        }
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) board.shift(level, 1, 1, 1, 2);
}

void BM_AnalysisAfterTurn(benchmark::State& state) {
    const BoardData data = sampleBoard();
    BoardState board(10, 17);
    load(board, data);
    board.shift(14, 1, 1, 1, 2);
    for (auto _ : state) {
        board.clearPaths();
        benchmark::DoNotOptimize(board.analyse());
    }
}

// The deal of a level on the real game scene: 60 pairs on the tiles, each tile's position read.
void BM_DealOnTheGameScene(benchmark::State& state) {
    MemoryPrefs prefs;
    Prefs::use(&prefs);
    {
        Engine engine;
        engine.registerScene(kDemoSceneName, buildDemoScene);
        engine.loadNow(kDemoSceneName);
        for (int i = 0; i < 5; ++i) engine.step(1.f / 60.f);
        cGame* game = cGame::Self;
        Random::seed(5);
        for (auto _ : state) {
            std::vector<int> lst_rc = game->innerCells();
            game->allocateBoard();
            game->taoMtRandom(lst_rc);
        }
    }
    Prefs::use(nullptr);
}

BENCHMARK(BM_TurnPlain)->DenseRange(14, 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnOnTiles)->DenseRange(14, 17)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalysisAfterTurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DealOnTheGameScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace posy

BENCHMARK_MAIN();

// Monkey play: seeded random taps, drags, keys and waits. In-process on a scene of buttons (the same
// seed gives the same play; buttons are hit, covered ones are not), and through the posy program on
// every scene it has, after which the record must hold sane values.
//
// A short round per scene; POSY_MONKEY_EVENTS=N for more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "PosyRun.h"
#include "RecordCheck.h"
#include "TestScenes.h"
#include "app/Monkey.h"
#include "app/Script.h"
#include "platform/Engine.h"
#include "platform/Label.h"

namespace posy::app {
namespace {

class StepHost : public ScriptHost {
public:
    explicit StepHost(Engine& e) : engine(e) {}
    bool step(float dt) override {
        if (stopAfter >= 0 && engine.frameCount() >= static_cast<unsigned long long>(stopAfter)) return false;
        engine.step(dt);
        return true;
    }
    bool screenshot(const std::string&, std::string& error) override {
        error = "no screenshots here";
        return false;
    }
    void print(const std::string&) override {}
    Engine& engine;
    long long stopAfter = -1;
};

struct Played {
    MonkeyStats stats;
    std::string count, keys;
    bool finished = false;
};

Played playButtons(uint64_t seed, long long events, long long stopAfter = -1) {
    Engine engine;
    engine.registerScene("buttons", posy::testing::buildButtons);
    engine.loadNow("buttons");
    StepHost host(engine);
    host.stopAfter = stopAfter;
    Monkey monkey(engine, host, seed);
    Played p;
    p.finished = monkey.play(events);
    p.stats = monkey.stats();
    p.count = engine.scene()->find("Canvas/Count")->get<Label>()->text;
    p.keys = engine.scene()->find("Canvas/Keys")->get<Label>()->text;
    return p;
}

TEST(Monkey, TheSameSeedPlaysTheSameAndEveryKindOfEventComes) {
    const Played a = playButtons(11, 2000), b = playButtons(11, 2000), c = playButtons(12, 2000);
    ASSERT_TRUE(a.finished);
    EXPECT_EQ(a.stats.events, 2000);
    EXPECT_EQ(a.stats.taps + a.stats.buttonTaps + a.stats.drags + a.stats.keys + a.stats.waits, 2000);
    for (long long n : {a.stats.taps, a.stats.buttonTaps, a.stats.drags, a.stats.keys, a.stats.waits}) EXPECT_GT(n, 50);
    EXPECT_GT(a.stats.steps, a.stats.events);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.keys, b.keys);
    EXPECT_EQ(a.stats.steps, b.stats.steps);
    EXPECT_NE(a.stats.steps, c.stats.steps) << "another seed, other events";
    // "Plus" was tapped (the count grew) and "Under", under its cover, never was.
    EXPECT_NE(a.count, "under");
    EXPECT_GT(std::stoi(a.count), 10);
    EXPECT_GT(std::stoi(a.keys), 0);
}

TEST(Monkey, AnEndedRunStopsAtOnce) {
    const Played p = playButtons(5, 1000, 100);
    EXPECT_FALSE(p.finished);
    EXPECT_LT(p.stats.events, 1000);
    EXPECT_LE(p.stats.steps, 101);
}

#ifdef POSY_EXE

class MonkeyRun : public posy::testing::PosyRun {};

TEST_F(MonkeyRun, EveryScenePlaysThroughAndTheRecordStaysSane) {
    const char* env = std::getenv("POSY_MONKEY_EVENTS");
    const long long events = env && *env ? std::atoll(env) : 300;
    const posy::testing::Outcome r =
        run(POSY_EXE, "--headless --seed 21 --monkey " + std::to_string(events), "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
            false, 1800);
    ASSERT_EQ(r.code, 0) << r.err;
    // One round per scene the program has, and the summary.
    const std::vector<std::string> rounds = r.errLines("monkey: " + std::to_string(events) + " events on ");
    EXPECT_GE(rounds.size(), 5u) << r.err;
    const std::vector<std::string> summary = r.errLines("monkey: " + std::to_string(events * static_cast<long long>(rounds.size())) + " events (");
    ASSERT_EQ(summary.size(), 1u) << r.err;
    std::printf("posy %s\n", summary[0].c_str());
    EXPECT_TRUE(r.errLines("cData: ").empty()) << r.err;
    EXPECT_TRUE(r.errLines("posy: ").empty()) << r.err;
    posy::testing::expectSaneRecord(posy::testing::checkCopy(dir / "prefs.sqlite3", dir / "check"));
}

#endif  // POSY_EXE

}  // namespace
}  // namespace posy::app

// The script language: the first line names one of the game's scenes (any other first line picks one
// by its first byte), the rest is a script, parsed and, when it parses, played on that scene as
// posy --headless --script plays it, for at most 600 steps (a longer run ends as a closed window ends
// it).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Script.h"
#include "fuzz/SceneEngine.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

namespace {

using namespace posy;

constexpr int kMostSteps = 600;

class CappedHost : public app::ScriptHost {
public:
    explicit CappedHost(Engine& e) : engine_(e) {}
    bool step(float dt) override {
        if (++steps_ > kMostSteps) return false;
        engine_.step(dt);
        return true;
    }
    bool screenshot(const std::string&, std::string& error) override {
        error = "no screenshots here";
        return false;
    }
    void print(const std::string&) override {}

private:
    Engine& engine_;
    int steps_ = 0;
};

// The window's names for a few keys besides the letters and digits, as the window would give them.
std::string keyName(const std::string& name) {
    for (const char* k : {"Space", "Return", "Escape", "Left", "Right", "Up", "Down"})
        if (name == k) return name;
    return app::letterOrDigitKey(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Engine& e = fuzz::sceneEngine();
    std::vector<std::string> scenes;
    for (const std::string& n : e.sceneNames())
        if (n != "fuzz-empty") scenes.push_back(n);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t eol = input.find('\n');
    const std::string first = input.substr(0, eol);
    const std::string text = eol == std::string::npos ? std::string() : input.substr(eol + 1);
    std::string scene = scenes[data[0] % scenes.size()];
    for (const std::string& n : scenes)
        if (n == first) scene = n;
    app::Script script;
    std::string error;
    if (!app::parseScript(text, "fuzz", script, error, keyName)) return 0;
    MemoryPrefs prefs;
    Prefs::use(&prefs);
    Random::seed(1);
    e.loadNow(scene);
    CappedHost host(e);
    app::ScriptRunner runner(e, host);
    runner.run(script);
    e.loadNow("fuzz-empty");  // the scene's objects go before the store they write to
    Prefs::use(nullptr);
    return 0;
}

// The mixed mode's colour text "mc": kept in the record, read by the record's loading and by every
// scene that shows the chosen colours. The input is the text; every such scene is loaded on it (the
// mixed mode open and its introduction done) and played until its board is dealt.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/SceneEngine.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "player/cData.h"

using namespace posy;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine& e = fuzz::sceneEngine();
    MemoryPrefs prefs;
    prefs.setInt("cmu", 11);
    prefs.setInt("tm", 1);
    prefs.setString("mc", std::string(reinterpret_cast<const char*>(data), size));
    Prefs::use(&prefs);
    for (const char* scene : {"04-MixedMode", "01-Mode"}) {
        if (!e.hasScene(scene)) continue;
        Random::seed(1);
        e.loadNow(scene);
        for (int i = 0; i < 10; ++i) e.step(1.f / 60.f);
        // What the record took is a text its readers can use, or the default.
        if (cData::Self && cData::Self->_mixedColor.size() > 64) std::abort();
    }
    e.loadNow("fuzz-empty");  // the scene's objects go before the store they write to
    Prefs::use(nullptr);
    return 0;
}

// The web page's program: the command line comes from the page's address (see web/index.html),
// the game runs one frame per animation frame of the browser, and a few functions are exported to
// the page's JavaScript (Module.posy in web/index.html) for tests and for looking at a running game.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/web/WebGame.h"
#include "platform/Log.h"
#include "platform/web/PageFiles.h"

namespace {

posy::app::WebGame* game = nullptr;  // made once, kept until the page closes
std::string reply;                   // the text the last exported call returned

const char* answer(std::string text) {
    reply = std::move(text);
    return reply.c_str();
}

int fail(const std::string& why) {
    std::fprintf(stderr, "posy: %s\n", why.c_str());
    EM_ASM({ if (Module.posyFailed) Module.posyFailed(UTF8ToString($0)); }, why.c_str());
    return 1;
}

void frame() {
    std::string error;
    if (game->frame(error)) return;
    fail(error);
    emscripten_cancel_main_loop();
}

// The log's lines go to the page whole (Module.posyLog), which writes them to the console once the
// first frame is up.
class PageLog : public posy::LogSink {
public:
    void write(const std::string& line) override {
        EM_ASM({ if (Module.posyLog) Module.posyLog(UTF8ToString($0)); else console.log(UTF8ToString($0)); }, line.c_str());
    }
};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* posy_dump() { return answer(game ? game->dump() : ""); }
EMSCRIPTEN_KEEPALIVE const char* posy_node(const char* path) { return answer(game ? game->nodeAt(path) : ""); }
EMSCRIPTEN_KEEPALIVE const char* posy_find(const char* name) { return answer(game ? game->findNode(name) : ""); }
EMSCRIPTEN_KEEPALIVE const char* posy_tile(int r, int c) { return answer(game ? game->tileAt(r, c) : ""); }
EMSCRIPTEN_KEEPALIVE const char* posy_pair() { return answer(game ? game->joinablePair() : ""); }
EMSCRIPTEN_KEEPALIVE const char* posy_pref(const char* key) { return answer(game ? game->pref(key) : ""); }
EMSCRIPTEN_KEEPALIVE int posy_veiled() { return game && game->veiled() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* posy_frames() { return answer(game ? game->frameStats() : ""); }
EMSCRIPTEN_KEEPALIVE const char* posy_script(const char* text) { return answer(game ? game->runScript(text) : "1 not started"); }
EMSCRIPTEN_KEEPALIVE void posy_arrived(int whole) {
    ++posy::web::arrivals();
    if (game) game->arrived(whole != 0);
}

}  // extern "C"

int main(int argc, char** argv) {
    static PageLog log;
    posy::Log::addSink(&log);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    posy::app::Options opt;
    std::string error;
    if (!posy::app::parseOptions(args, opt, error)) return fail(error);
    if (opt.headless || !opt.script.empty() || !opt.record.empty() || !opt.screenshot.empty() || !opt.prefsPath.empty() ||
        opt.help || opt.version)
        return fail("the page takes only scene, seed and ads from its address");
    game = new posy::app::WebGame();
    if (!game->start(opt, error)) return fail(error);
    // The browser calls frame() before each repaint; main returns and the page keeps the game.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}

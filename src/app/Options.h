#pragma once
// The command line of posy.
#include <cstdint>
#include <string>
#include <vector>

namespace posy::app {

struct Options {
    std::string scene;          // --scene NAME; empty: the start scene
    std::string prefsPath;      // --prefs PATH; empty: the user's data directory
    bool hasSeed = false;       // --seed N
    uint64_t seed = 0;
    std::string ads = "simulated";  // --ads=simulated|never|instant
    bool headless = false;      // --headless
    std::string script;         // --script FILE
    std::string record;         // --record FILE
    std::string screenshot;     // --screenshot FILE
    int screenW = 0;            // --screen WxH: the window's (headless: the screen's) size in pixels
    int screenH = 0;
    long long monkey = 0;       // --monkey N: N random events on each scene (or on --scene alone)
    bool allowPlainShapes = false;  // --allow-plain-shapes: start even without the baked art
    bool help = false;          // --help
    bool version = false;       // --version
};

// Reads the arguments after the program name. False with a one-line reason for an unknown flag, a
// missing or malformed value, or flags that do not go together. Values follow their flag as the next
// argument or after '=' ("--scene art-sheet", "--scene=art-sheet").
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string usage();
// "390x844": a screen size in pixels, each side from 16 to 8192.
bool parseScreen(const std::string& s, int& w, int& h);
std::string versionText();

}  // namespace posy::app

/*
 * Turns the argument list into an Options record, or into a one-line reason for refusing it. The
 * arguments are read left to right, each value checked as its flag is met, and the first failure
 * ends the reading; only when all have been read are the combinations judged. A flag given twice
 * keeps its last value. After a refusal the record may be partly filled, so it is meaningful only
 * when parseOptions returns true.
 */
#include "app/Options.h"

#include <cerrno>
#include <cstdlib>

#include "platform/Log.h"

namespace posy::app {

namespace {

// Digits are checked first because strtoull by itself would accept leading spaces and a sign,
// turning -1 into a huge number. The result is written only on success. The --monkey count is read
// through here as well.
bool parseSeed(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // strtoull sets errno only on failure, so a stale ERANGE would refuse a good number. The
    // overflow check is needed because 20 digits can still be too many: 18446744073709551616 is
    // one past the end.
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0') return false;
    out = v;
    return true;
}

}  // namespace

bool parseScreen(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    // In 390x844 the x is at index 3 of 7 characters. A missing width, as in x844, or height, as
    // in 390x, ends here; a second x fails in the loop, which excuses only the first.
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (i != x && (s[i] < '0' || s[i] > '9')) return false;
    // At most four digits a side keeps stoi from overflowing and throwing. 9999 gets through here
    // and is refused by the range below, after w and h have been written.
    if (x > 4 || s.size() - x - 1 > 4) return false;
    w = std::stoi(s.substr(0, x));
    h = std::stoi(s.substr(x + 1));
    return w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
}

std::string versionText() { return std::string("posy ") + POSY_VERSION; }

std::string usage() {
    return "usage: posy [options]\n"
           "  --scene NAME        open this scene (default: the menu)\n"
           "  --prefs PATH        keep the player's progress in this file\n"
           "  --seed N            seed the random numbers (default: from the clock; the seed is logged)\n"
           "  --ads=MODE          adverts: simulated (default), never or instant\n"
           "  --headless          no window (with --script or --screenshot)\n"
           "  --script FILE       play the commands of FILE in steps of 1/60 s, then exit\n"
           "  --record FILE       write the taps, keys and waits of this session to FILE as a script\n"
           "  --screenshot FILE   write a PNG of the last frame: of the script, of the recorded session,\n"
           "                      or else once the scene has settled (at most a second), then exit\n"
           "  --monkey N          play N seeded random taps, drags, keys and waits on every scene in turn\n"
           "                      (or on --scene alone), then check the record; exit 1 if it went bad\n"
           "  --screen WxH        the window's size (headless: the screen's, which screenshots take);\n"
           "                      taller than wide lays the game out upright\n"
           "  --allow-plain-shapes  start even when the baked art is missing, drawing plain shapes\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "Script commands, one a line ('#' starts a comment):\n"
           "  wait SECONDS | click NODE_PATH | tap X Y | tapcell ROW COL | autoplay N | key NAME\n"
           "  screen WIDTH HEIGHT | screenshot FILE | dump | quit\n"
           "The log goes to standard error; dump, --help and --version print on standard output.\n"
           "The art is looked for in $POSY_ASSETS, then share/posy beside the program's folder, then the\n"
           "build's assets folder.\n";
}

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    out = Options{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string flag = arg, value;
        bool hasValue = false;
        const size_t eq = arg.find('=');
        // Only the first equals sign splits, so --scene=a=b gives the value a=b.
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            flag = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        auto takeValue = [&](std::string& into) {
            if (!hasValue) {
                if (i + 1 >= args.size()) {
                    error = printable(flag) + " needs a value";
                    return false;
                }
                // Moves the loop's own index on, so the value is not read again as a flag.
                // Whatever comes next is taken, even when it begins with dashes.
                value = args[++i];
            }
            // An empty script or record path means the flag was not given, so an empty value
            // cannot be let through.
            if (value.empty()) {
                error = printable(flag) + " needs a value";
                return false;
            }
            into = value;
            return true;
        };
        // --headless=yes is refused here; in --headless yes the second word fails as an unexpected
        // argument on the next round.
        auto noValue = [&](bool& into) {
            if (hasValue) {
                error = printable(flag) + " takes no value";
                return false;
            }
            into = true;
            return true;
        };
        bool ok = true;
        if (flag == "--scene") {
            ok = takeValue(out.scene);
        } else if (flag == "--prefs") {
            ok = takeValue(out.prefsPath);
        } else if (flag == "--seed") {
            std::string s;
            ok = takeValue(s);
            if (ok && !parseSeed(s, out.seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + printable(s) + "'";
                ok = false;
            }
            // Kept apart from the seed because 0 is itself a valid seed.
            out.hasSeed = ok;
        } else if (flag == "--ads") {
            ok = takeValue(out.ads);
            if (ok && out.ads != "simulated" && out.ads != "never" && out.ads != "instant") {
                error = "--ads must be simulated, never or instant, not '" + printable(out.ads) + "'";
                ok = false;
            }
        } else if (flag == "--headless") {
            ok = noValue(out.headless);
        } else if (flag == "--script") {
            ok = takeValue(out.script);
        } else if (flag == "--monkey") {
            std::string n;
            ok = takeValue(n);
            uint64_t v = 0;
            // A count of 0 is refused because 0 in out.monkey means no monkey run.
            if (ok && (!parseSeed(n, v) || v < 1 || v > 1000000000000ull)) {
                error = "--monkey needs a count of events from 1 to 1000000000000, not '" + printable(n) + "'";
                ok = false;
            }
            out.monkey = static_cast<long long>(v);
        } else if (flag == "--record") {
            ok = takeValue(out.record);
        } else if (flag == "--screenshot") {
            ok = takeValue(out.screenshot);
        } else if (flag == "--screen") {
            std::string v;
            ok = takeValue(v);
            if (ok && !parseScreen(v, out.screenW, out.screenH)) {
                error = "--screen needs a size WIDTHxHEIGHT from 16x16 to 8192x8192, not '" + printable(v) + "'";
                ok = false;
            }
        } else if (flag == "--allow-plain-shapes") {
            ok = noValue(out.allowPlainShapes);
        } else if (flag == "--help" || flag == "-h") {
            ok = noValue(out.help);
        } else if (flag == "--version") {
            ok = noValue(out.version);
        } else {
            error = (arg.rfind("-", 0) == 0 ? "unknown option '" : "unexpected argument '") + printable(arg) +
                    "' (see posy --help)";
            ok = false;
        }
        if (!ok) return false;
    }
    // Help and version win over clashing flags: --help --headless is accepted though --headless
    // alone is not. A malformed argument has already been refused above.
    if (out.help || out.version) return true;
    if (out.monkey > 0 && (!out.script.empty() || !out.record.empty())) {
        error = "--monkey plays by itself; it does not go with --script or --record";
        return false;
    }
    if (!out.record.empty() && !out.script.empty()) {
        error = "--record records a session played by hand; it does not go with --script";
        return false;
    }
    if (!out.record.empty() && out.headless) {
        error = "--record needs the window; it does not go with --headless";
        return false;
    }
    // Without a window nobody can play by hand, so something must drive the run or ask for a
    // picture.
    if (out.headless && out.script.empty() && out.screenshot.empty() && out.monkey == 0) {
        error = "--headless needs --script, --monkey or --screenshot";
        return false;
    }
    return true;
}

}  // namespace posy::app

/*
 * Turns the text of a script into a list of commands and plays that list against the engine.
 * parseScript checks the whole text first and stops at the first bad line. ScriptRunner::run then
 * hands each command to exec, whose tap commands go through tapNode or tapAt and whose game time
 * passes in steps, through the host. A closed window is no error: steps sets closed_ and still
 * returns true, so code that goes on after a step has to test closed_ itself. A step may also
 * change the scene, so board() is asked again instead of trusting an older pointer.
 */
#include "app/Script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app/Dump.h"
#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ScriptableBoard.h"

namespace posy::app {

ScriptHost::~ScriptHost() = default;

namespace {

// The blanks that separate words, as textWords takes them (a vertical tab or a form feed among them).
constexpr const char* kBlanks = " \t\r\n\v\f";

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(kBlanks);
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(kBlanks);
    return s.substr(a, b - a + 1);
}

// The whole word has to be a finite number: "2x" leaves the 'x' unread, "1e999" sets errno, and
// "inf" or "nan" is stopped by isfinite. out may be written even when the result is false.
bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

// Whole numbers in base 10 from -1000000 to 1000000, a range that keeps the cast to int exact;
// "2.5" is refused because reading stops at the point. out changes only on success.
bool integer(const std::string& s, int& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// The edges count as on the canvas, so x = 1920 passes. The parser uses the default landscape
// size; a run passes the size of the moment.
bool onCanvas(Vec2 p, Vec2 canvas = {Engine::kCanvasWidth, Engine::kCanvasHeight}) {
    return p.x >= 0.f && p.x <= canvas.x && p.y >= 0.f && p.y <= canvas.y;
}

// The component that would take a tap that lands on this node, as the engine picks it.
Component* clickTargetOf(Node* n) {
    // The nearest node upwards with an enabled handler wins, and on one node a Button goes before
    // other handlers. A Button that is not interactable is still returned, so that tapNode can
    // name that as the reason.
    for (Node* m = n; m; m = m->parent()) {
        if (auto* b = m->get<Button>(); b && b->enabled) return b;
        for (const auto& c : m->components())
            if (dynamic_cast<PointerClickHandler*>(c.get()) && c->enabled) return c.get();
    }
    return nullptr;
}

}  // namespace

// "a" and "A" both give "A", "7" gives "7"; "ab" or "%" gives the empty string, which parseScript
// reports as an unknown key.
std::string letterOrDigitKey(const std::string& name) {
    if (name.size() != 1) return {};
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return name;
    return {};
}

// out is emptied first, and after a failure it still holds the commands before the bad line, so
// use it only when the result is true. error is left alone on success.
bool parseScript(const std::string& text, const std::string& source, Script& out, std::string& error,
                 KeyNameLookup keyName) {
    out = Script{};
    out.source = source;
    static const std::string kByteOrderMark = "\xef\xbb\xbf";
    std::string_view body = text;
    if (body.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) body.remove_prefix(kByteOrderMark.size());
    int lineNo = 0;
    for (const std::string& raw : textLines(body)) {
        // Counted before blank and comment lines are skipped, so errors give the line as an editor
        // shows it.
        ++lineNo;
        // A '#' cuts the line wherever it stands, inside a node path or file name too: "click
        // Canvas/Item#2" looks for "Canvas/Item".
        const size_t hash = raw.find('#');
        const std::string line = trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) continue;
        const std::vector<std::string> w = textWords(line);
        const std::string& cmd = w[0];
        // The text after the command with its inner blanks kept, for paths, files and key names
        // that contain spaces.
        const std::string rest = trim(line.substr(cmd.size()));
        ScriptCommand c;
        c.line = lineNo;
        auto bad = [&](const std::string& why) {
            error = printable(source) + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        };
        const auto shown = [](const std::string& s) { return "'" + printable(s, 60) + "'"; };
        // n is the number of words after the command; w also holds the command itself, hence n +
        // 1.
        auto arity = [&](size_t n, const char* form) {
            if (w.size() != n + 1) return bad(std::string("expected '") + form + "'");
            return true;
        };
        if (cmd == "wait") {
            if (!arity(1, "wait SECONDS")) return false;
            double s = 0;
            if (!number(w[1], s) || s < 0 || s > kLongestWait)
                return bad(str("wait needs seconds from 0 to ", static_cast<int>(kLongestWait), ", not ", shown(w[1])));
            c.kind = ScriptCommand::Kind::Wait;
            // Rounded to the nearest step: 0.0167 s is 1.002 steps and becomes 1, while 0.008 s is
            // 0.48 and becomes 0. The longest wait gives 216000, well within an int.
            c.frames = static_cast<int>(std::llround(s / kScriptStep));
        } else if (cmd == "click") {
            if (rest.empty()) return bad("expected 'click NODE_PATH'");
            c.kind = ScriptCommand::Kind::Click;
            c.text = rest;
        } else if (cmd == "tap") {
            if (!arity(2, "tap X Y")) return false;
            double x = 0, y = 0;
            if (!number(w[1], x) || !number(w[2], y)) return bad("tap needs two numbers, not " + shown(rest));
            c.kind = ScriptCommand::Kind::Tap;
            c.point = {static_cast<float>(x), static_cast<float>(y)};
            if (!onCanvas(c.point)) return bad("tap " + printable(rest, 60) + ": off the 1920 x 1080 canvas");
        } else if (cmd == "uptap") {
            if (!arity(2, "uptap X Y")) return false;
            double x = 0, y = 0;
            if (!number(w[1], x) || !number(w[2], y)) return bad("uptap needs two numbers, not " + shown(rest));
            c.kind = ScriptCommand::Kind::UprightTap;
            // No canvas check here: the size of the upright canvas is known only during the run,
            // where exec checks the point.
            c.point = {static_cast<float>(x), static_cast<float>(y)};
        } else if (cmd == "screen") {
            if (!arity(2, "screen WIDTH HEIGHT")) return false;
            if (!integer(w[1], c.row) || !integer(w[2], c.col) || c.row < 16 || c.col < 16 || c.row > 8192 || c.col > 8192)
                return bad("screen needs a width and a height from 16 to 8192 pixels, not " + shown(rest));
            c.kind = ScriptCommand::Kind::Screen;
        } else if (cmd == "tapcell") {
            if (!arity(2, "tapcell ROW COL")) return false;
            if (!integer(w[1], c.row) || !integer(w[2], c.col)) return bad("tapcell needs two whole numbers, not " + shown(rest));
            c.kind = ScriptCommand::Kind::TapCell;
        } else if (cmd == "autoplay") {
            if (w.size() != 2 && w.size() != 3) return bad("expected 'autoplay N' or 'autoplay N EVERY'");
            if (!integer(w[1], c.count) || c.count < 1) return bad("autoplay needs a count of 1 or more, not " + shown(w[1]));
            if (w.size() == 3) {
                double every = 0;
                if (!number(w[2], every) || every <= 0 || every > kLongestWait)
                    return bad("autoplay needs seconds between moves from 0 to 3600, not " + shown(w[2]));
                // An interval under half a step, such as 0.005 s, rounds to 0 and then means the
                // same as no interval: the next move starts at once.
                c.every = static_cast<int>(std::llround(every / kScriptStep));
            }
            c.kind = ScriptCommand::Kind::Autoplay;
        } else if (cmd == "key") {
            // The rest of the line: some keys' names have a space ("Left Shift").
            if (rest.empty()) return bad("expected 'key NAME'");
            c.kind = ScriptCommand::Kind::Key;
            // The name is looked up while parsing, so an unknown key stops the script before its
            // first step. The command keeps the lookup's spelling, not the script's.
            c.text = keyName ? keyName(rest) : std::string();
            if (c.text.empty()) return bad("key: no key is called " + shown(rest));
        } else if (cmd == "screenshot") {
            if (rest.empty()) return bad("expected 'screenshot FILE'");
            c.kind = ScriptCommand::Kind::Screenshot;
            c.text = rest;
        } else if (cmd == "dump") {
            if (!arity(0, "dump")) return false;
            c.kind = ScriptCommand::Kind::Dump;
        } else if (cmd == "quit") {
            if (!arity(0, "quit")) return false;
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return bad("unknown command " + shown(cmd));
        }
        out.commands.push_back(std::move(c));
    }
    return true;
}

// Clears what the last run left, except stepCount_, which goes on counting; it is used only for
// differences. Commands done before a failing one are not undone.
int ScriptRunner::run(const Script& script) {
    source_ = script.source;
    error_.clear();
    quit_ = false;
    closed_ = false;
    for (const ScriptCommand& c : script.commands) {
        if (!exec(c)) return kScriptErrorExit;
        if (quit_ || closed_) break;
    }
    return 0;
}

// The result is false each time, so a caller can report and leave with one return.
bool ScriptRunner::fail(const ScriptCommand& c, const std::string& what) {
    error_ = printable(source_) + ":" + std::to_string(c.line) + ": " + what;
    return false;
}

// Does nothing for n of 0 or less. The step on which the host asks to end is counted too, and no
// further one is taken.
bool ScriptRunner::steps(int n) {
    for (int i = 0; i < n && !closed_; ++i) {
        if (!host_.step(kScriptStep)) closed_ = true;
        ++stepCount_;
    }
    return true;
}

bool ScriptRunner::tapAt(Vec2 p) {
    engine_.pointerDown(p);
    engine_.pointerUp(p);
    return steps(1);
}

// Works out which component should get the tap, then asks the engine which one would, and taps
// only if they agree. node must not be null.
bool ScriptRunner::tapNode(const ScriptCommand& c, Node* node, const std::string& what) {
    if (!node->activeInHierarchy()) return fail(c, what + ": " + node->path() + " is hidden");
    Component* target = clickTargetOf(node);
    if (!target) return fail(c, what + ": " + node->path() + " takes no taps (no button)");
    if (auto* b = dynamic_cast<Button*>(target); b && !b->interactable)
        return fail(c, what + ": " + node->path() + " is not interactable");
    const Rect r = node->rect();
    const Vec2 centre = node->localToWorld(r.center());
    if (!onCanvas(centre, engine_.canvasSize())) return fail(c, what + ": " + node->path() + " is off the screen");
    // Components are compared, not nodes: a hit on a child of the button can still lead to the
    // same target. hitTest is needed only to word the error.
    if (engine_.clickTargetAt(centre) != target) {
        Node* top = engine_.hitTest(centre);
        if (!top) return fail(c, what + ": nothing at the centre of " + node->path() + " takes the tap");
        return fail(c, what + ": " + node->path() + " is covered by " + top->path());
    }
    return tapAt(centre);
}

// The first behaviour in the scene's order that is a board on an active node; null without a scene
// or such a board.
ScriptableBoard* ScriptRunner::board() const {
    if (!engine_.scene()) return nullptr;
    for (Behaviour* b : engine_.scene()->behaviours())
        if (auto* sb = dynamic_cast<ScriptableBoard*>(b); sb && b->node()->activeInHierarchy()) return sb;
    return nullptr;
}

// True means only that waiting is over: the window may have closed or the scene changed, so
// callers test closed_ and board() afterwards where it matters. The limit is about 3600 steps.
bool ScriptRunner::settle(ScriptableBoard* b) {
    const int limit = static_cast<int>(kMoveTimeout / kScriptStep);
    // board() == b comes before boardBusy(), so that b is not called once the scene no longer
    // offers it.
    for (int waited = 0; !closed_ && board() == b && b->boardBusy(); ++waited) {
        if (waited >= limit) return false;
        steps(1);
    }
    return true;
}

// Tries the stored paths k = 0, 1, 2... until boardPath says there are no more. Only a higher
// value replaces the choice, so for values 2, 5, 5 the second path wins. rd, cd and value are
// written only when a path is found.
bool ScriptRunner::bestPathFrom(ScriptableBoard* b, int r, int c, int& rd, int& cd, int& value) const {
    bool found = false;
    int dr = -1, dc = -1;
    for (int k = 0; b->boardPath(r, c, k, dr, dc); ++k) {
        Node* t = b->boardTile(dr, dc);
        if (!t || !t->activeInHierarchy() || b->boardNumber(dr, dc) < 0 || !b->boardTappable(dr, dc)) continue;
        const int v = b->boardMoveValue(r, c, dr, dc);
        if (found && v <= value) continue;
        found = true;
        value = v;
        rd = dr;
        cd = dc;
    }
    return found;
}

// Each pass tries a selected tile, then the whole board, then the help, and otherwise lets one
// step go by. A true result with over false means a move was made or the window closed.
bool ScriptRunner::autoplayMove(const ScriptCommand& c, ScriptableBoard* b, const std::string& what, bool& over) {
    const std::string busy = str(what, ": the board is still busy after ", kMoveTimeout, " s");
    auto shownTile = [b](int r, int col) {
        Node* t = b->boardTile(r, col);
        return t && t->activeInHierarchy() && b->boardNumber(r, col) >= 0 && b->boardTappable(r, col) ? t : nullptr;
    };
    const int limit = static_cast<int>(kMoveTimeout / kScriptStep);
    for (int waited = 0;; ++waited) {
        if (!settle(b)) return fail(c, busy);
        if (closed_) return true;
        // The pointer is compared first, so a board that is gone is not asked whether it is over.
        if (board() != b || b->boardOver()) {
            over = true;
            return true;
        }
        // r0 below 0 means that no starting tile has been found yet.
        int r0 = -1, c0 = -1, rd = -1, cd = -1, best = 0;
        // A tile the player left selected: the move starts from it when it has a path; otherwise it is
        // tapped again, which deselects it, so that the move's first tap selects and does not compare.
        bool firstTapped = false;
        if (Node* sel = b->boardSelected()) {
            for (int r = 0; r < b->boardRows() && r0 < 0; ++r)
                for (int col = 0; col < b->boardCols() && r0 < 0; ++col)
                    if (shownTile(r, col) == sel && bestPathFrom(b, r, col, rd, cd, best)) {
                        r0 = r;
                        c0 = col;
                        firstTapped = true;
                    }
            // After the deselecting tap the same pass goes on to the scan below. A tile still
            // selected would turn the move's first tap into a comparison, so that is an error.
            if (!firstTapped) {
                if (!tapNode(c, sel, what + ", deselecting")) return false;
                if (closed_) return true;
                if (b->boardSelected()) return fail(c, what + ": " + sel->path() + " stays selected when tapped again");
            }
        }
        // Ties go to the earlier tile: with best values 1 at (0, 0), 3 at (0, 1) and 3 at (2, 0),
        // the move starts from (0, 1).
        for (int r = 0; r < b->boardRows() && !firstTapped; ++r)
            for (int col = 0; col < b->boardCols(); ++col) {
                int dr = -1, dc = -1, v = 0;
                if (!shownTile(r, col) || !bestPathFrom(b, r, col, dr, dc, v) || (r0 >= 0 && v <= best)) continue;
                r0 = r;
                c0 = col;
                rd = dr;
                cd = dc;
                best = v;
            }
        if (r0 >= 0) {
            if (!firstTapped && !tapNode(c, b->boardTile(r0, c0), str(what, ", tile ", r0, " ", c0))) return false;
            if (closed_) return true;
            // Fetched only now because the first tap ran a step, in which the board may have
            // changed.
            Node* dest = b->boardTile(rd, cd);
            if (!dest) return fail(c, str(what, ": no tile at the path's end ", rd, " ", cd));
            if (!tapNode(c, dest, str(what, ", tile ", rd, " ", cd))) return false;
            if (!settle(b)) return fail(c, busy);
            return true;
        }
        Node* help = nullptr;
        int hr = -1, hc = -1;
        // The help takes two taps, first its own node and then the cell it is meant for; a null
        // node counts as no help.
        if (b->boardRescue(help, hr, hc) && help) {
            if (!tapNode(c, help, what + ", help")) return false;
            if (closed_) return true;
            Node* target = b->boardTile(hr, hc);
            if (!target) return fail(c, str(what, ": no tile at the help's cell ", hr, " ", hc));
            if (!tapNode(c, target, str(what, ", help on tile ", hr, " ", hc))) return false;
            if (!settle(b)) return fail(c, busy);
            return true;
        }
        // Nothing to tap yet: the board may change by itself (ice grows, a reshuffle comes).
        if (waited >= limit) return fail(c, what + ": no tile has a path");
        // waited counts passes, each with one idle step; steps spent in settle or on a deselecting
        // tap are not included. If the window closes here, the next pass returns at its closed_
        // test.
        steps(1);
    }
}

bool ScriptRunner::exec(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Wait:
            return steps(c.frames);
        case K::Click: {
            Node* n = engine_.scene() ? engine_.scene()->find(c.text) : nullptr;
            if (!n) return fail(c, "click: no node " + printable(c.text) + " in the scene");
            return tapNode(c, n, "click");
        }
        case K::Tap:
            // Taps stay on the landscape canvas, where every script was written.
            if (engine_.portrait())
                return fail(c, "tap: the screen is upright; tap X Y is a point of the landscape canvas (use uptap, click or tapcell)");
            return tapAt(c.point);
        case K::UprightTap: {
            // Read at run time, since an earlier screen command may have changed the canvas.
            const Vec2 canvas = engine_.canvasSize();
            if (!engine_.portrait()) return fail(c, "uptap: the screen is not upright (screen WIDTH HEIGHT turns it)");
            if (!onCanvas(c.point, canvas))
                return fail(c, str("uptap: off the ", static_cast<int>(canvas.x), " x ", static_cast<int>(canvas.y), " upright canvas"));
            return tapAt(c.point);
        }
        case K::Screen:
            // The screen turns or changes size between two steps, as a phone turned in the hand.
            engine_.setScreenSize(c.row, c.col);
            return steps(1);
        case K::TapCell: {
            ScriptableBoard* b = board();
            const std::string what = str("tapcell ", c.row, " ", c.col);
            if (!b) return fail(c, what + ": the scene has no board");
            // Checked before boardTile is asked, so the board never gets a cell outside its rows
            // and columns from this command.
            if (c.row < 0 || c.col < 0 || c.row >= b->boardRows() || c.col >= b->boardCols())
                return fail(c, str(what, ": no such cell on a board of ", b->boardRows(), " rows and ", b->boardCols(), " columns"));
            Node* tile = b->boardTile(c.row, c.col);
            if (!tile) return fail(c, what + ": no tile at that cell");
            return tapNode(c, tile, what);
        }
        case K::Autoplay: {
            long long moveStart = stepCount_;
            for (int move = 1; move <= c.count && !closed_; ++move) {
                ScriptableBoard* b = board();
                const std::string what = str("autoplay move ", move, " of ", c.count);
                if (!b) return fail(c, what + ": the scene has no board");
                if (move > 1 && c.every > 0 && !b->boardOver()) {
                    // With EVERY of 120 steps, a move begun at step 300 and over at 350 leaves 70
                    // steps to wait. Had it ended at 450, the difference would be -30, taken as 0.
                    // moveStart is then the real start, so a late move shifts the later ones
                    // instead of being caught up.
                    steps(static_cast<int>(std::max(0LL, moveStart + c.every - stepCount_)));
                    // The wait may have brought another scene; autoplay then ends without an
                    // error.
                    if (board() != b) break;
                }
                moveStart = stepCount_;
                bool over = false;
                if (!autoplayMove(c, b, what, over)) return false;
                if (over) break;
            }
            return true;
        }
        case K::Key:
            engine_.keyUp(c.text);
            return steps(1);
        case K::Screenshot: {
            std::string why;
            if (!host_.screenshot(c.text, why)) return fail(c, "screenshot " + printable(c.text) + ": " + why);
            return true;
        }
        case K::Dump:
            for (const std::string& line : dumpScene(engine_)) host_.print(line);
            return true;
        case K::Quit:
            // run sees the flag once this command returns and skips the rest; quitRequested tells
            // this end from running out of lines.
            quit_ = true;
            return true;
    }
    return true;
}

}  // namespace posy::app

#pragma once
// Scripted play: the game driven as a player would drive it, one command a line.
//
//   wait SECONDS        let that much game time pass (whole steps of 1/60 s, rounded)
//   click NODE_PATH     tap the centre of that node ("Canvas/Top/Next") through the normal hit test
//   tap X Y             tap that point of the 1920 x 1080 canvas (origin bottom-left)
//   tapcell R C         tap the tile of the board at row R, column C
//   autoplay N [EVERY]  N moves of the board's own aid: a pair of tiles a player could tap joined by
//                       a stored path, the one worth most to the board (the ice its line breaks) and
//                       among those the first, scanning from row 0; then wait until the move is over.
//                       A tile already selected is used when it has such a path, else tapped to
//                       deselect it. With no such pair the board's help is used (the hammer) or the
//                       run waits for one to come. It stops early, without error, once the level is
//                       over. With EVERY seconds, each move starts that long after the one before.
//   key NAME            release that key: "A".."Z", "0".."9", or a name of the window's ("Space",
//                       "Left Shift" ...), in any case ("space" is "Space")
//   screenshot FILE     write the current frame as a PNG
//   dump                write the active scene as text (on standard output in the posy program)
//   quit                end the run
//
// '#' starts a comment; blank lines are skipped; a byte-order mark at the start is skipped. A tap, a
// click or a key takes one step: the press and the release reach the engine together and are
// dispatched at the start of that step. Time advances only in fixed steps of 1/60 s, so a script
// with a seed replays exactly.
//
// A malformed line is refused before anything runs (an unknown command or key, a wait outside 0 to
// 3600 s, a tap off the canvas); a click or tap that no player could make (node missing, hidden,
// covered, not interactable, a cell off the board) stops the run. Either way the error names the line
// and the run exits with code 2. What the line held is shown with its unprintable bytes escaped.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace posy {
class Component;
class Engine;
class Node;
class ScriptableBoard;
}  // namespace posy

namespace posy::app {

inline constexpr float kScriptStep = 1.f / 60.f;
inline constexpr int kScriptErrorExit = 2;
// The longest wait of one line, in seconds of game time (a minute of the machine's time at most).
inline constexpr double kLongestWait = 3600;

// The name under which the engine gets a key that a script names (its own spelling, in any case), or
// empty when no key has that name.
using KeyNameLookup = std::string (*)(const std::string& name);
// The keys every build knows: the letters "A".."Z" and the digits "0".."9".
std::string letterOrDigitKey(const std::string& name);

struct ScriptCommand {
    enum class Kind { Wait, Click, Tap, UprightTap, TapCell, Autoplay, Key, Screen, Screenshot, Dump, Quit };
    Kind kind = Kind::Dump;
    int line = 0;
    int frames = 0;    // wait
    std::string text;  // click: node path; key: name; screenshot: file
    Vec2 point;        // tap, uptap
    int row = 0, col = 0;  // tapcell; screen: width, height
    int count = 0;     // autoplay
    int every = 0;     // autoplay: steps from one move's start to the next, 0 for at once
};

struct Script {
    std::string source;  // the file's name, for errors
    std::vector<ScriptCommand> commands;
};

// False with "<source>:<line>: <reason>" for the first bad line.
bool parseScript(const std::string& text, const std::string& source, Script& out, std::string& error,
                 KeyNameLookup keyName = letterOrDigitKey);

// What a run needs from the program around it.
class ScriptHost {
public:
    virtual ~ScriptHost();
    // One step of the engine; false when the run has to end (the window was closed).
    virtual bool step(float dt) = 0;
    virtual bool screenshot(const std::string& path, std::string& error) = 0;
    // A line that a command was asked to print (the dump).
    virtual void print(const std::string& line) = 0;
};

class ScriptRunner {
public:
    ScriptRunner(Engine& engine, ScriptHost& host) : engine_(engine), host_(host) {}
    // 0 after the last line, a quit or a closed window; kScriptErrorExit with error() set otherwise.
    int run(const Script& script);
    const std::string& error() const { return error_; }
    bool quitRequested() const { return quit_; }
    // The longest a move of autoplay may keep the board busy.
    static constexpr float kMoveTimeout = 60.f;

private:
    bool exec(const ScriptCommand& c);
    bool steps(int n);
    bool fail(const ScriptCommand& c, const std::string& what);
    // A tap at the node's centre, refused unless a player could make it.
    bool tapNode(const ScriptCommand& c, Node* node, const std::string& what);
    bool tapAt(Vec2 p);
    ScriptableBoard* board() const;
    // One move of autoplay on board b: "autoplay move M of N" in errors. over is set when the level
    // is over (or the scene has changed) and no move was made.
    bool autoplayMove(const ScriptCommand& c, ScriptableBoard* b, const std::string& what, bool& over);
    // The pair to play from the tile at (r, c): the usable path worth most; false when none.
    bool bestPathFrom(ScriptableBoard* b, int r, int c, int& rd, int& cd, int& value) const;
    // Waits while the board deals or plays out a move; false when it stays busy too long.
    bool settle(ScriptableBoard* b);

    Engine& engine_;
    ScriptHost& host_;
    std::string source_;
    std::string error_;
    bool quit_ = false;
    bool closed_ = false;
    long long stepCount_ = 0;
};

}  // namespace posy::app

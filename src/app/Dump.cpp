/*
 * Renders the loaded scene as lines of text, handed back to the caller rather than printed. One
 * walk over the scene's behaviours gives the board blocks; then a single draw-order list is walked
 * twice, so all labels come before all panels. Whatever is inactive in the hierarchy is passed
 * over, and the closing line comes even when no scene is loaded.
 */
#include "app/Dump.h"

#include <cctype>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ScriptableBoard.h"

namespace posy::app {

namespace {

bool isPanel(const std::string& name) {
    std::string lower;
    // The cast matters for bytes above 127: tolower on a negative char is undefined.
    for (char ch : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    return lower.find("panel") != std::string::npos;
}

// Pads on the left to three characters, which also makes the gap between cells: 7 gives two spaces
// and 7, -1 gives one space and -1. A longer number is kept whole.
std::string padded(int v) {
    std::string s = std::to_string(v);
    if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
    return s;
}

}  // namespace

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        // The backslash is escaped too, so a typed backslash and n comes out as two backslashes
        // and n, distinct from a real line break.
        if (ch == '\\' || ch == '"') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (ch == '\n') {
            out += "\\n";
        } else {
            out.push_back(ch);
        }
    }
    out.push_back('"');
    return out;
}

std::vector<std::string> dumpScene(const Engine& engine) {
    std::vector<std::string> out;
    const Scene* scene = engine.scene();
    out.push_back(str("dump scene ", quoted(scene ? scene->name() : std::string()), " frame ", engine.frameCount()));
    if (!scene) {
        out.push_back("end dump");
        return out;
    }
    for (Behaviour* b : scene->behaviours()) {
        auto* board = dynamic_cast<ScriptableBoard*>(b);
        if (!board || !b->node()->activeInHierarchy()) continue;
        out.push_back(str("board ", b->node()->path(), " rows ", board->boardRows(), " cols ", board->boardCols()));
        for (int r = board->boardRows() - 1; r >= 0; --r) {
            std::string line = str("row ", r, ":");
            for (int c = 0; c < board->boardCols(); ++c) line += padded(board->boardNumber(r, c));
            out.push_back(line);
        }
    }
    const std::vector<Node*> order = engine.drawOrder();
    for (Node* n : order)
        if (auto* lb = n->get<Label>(); lb && lb->enabled && n->activeInHierarchy())
            out.push_back("label " + n->path() + " " + quoted(lb->text));
    for (Node* n : order)
        if (isPanel(n->name) && n->activeInHierarchy()) out.push_back("panel " + n->path());
    out.push_back("end dump");
    return out;
}

}  // namespace posy::app

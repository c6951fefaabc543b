#pragma once
// The active scene as text, for scripts and bug reports:
//
//   dump scene "02-Demo" frame 42
//   board Canvas/Game rows 10 cols 17        (one block per active board controller)
//   row 9: -1 -1 -1 ...                      (the number grid, top row first; -1 is empty)
//   ...
//   label Canvas/HudLeft/Level/Text "level\n1"   (every active label, in draw order)
//   panel Canvas/PanelWin                    (every active node whose name says it is a panel)
//   end dump
#include <string>
#include <vector>

namespace posy {
class Engine;
}

namespace posy::app {

std::vector<std::string> dumpScene(const Engine& engine);
// The text in double quotes with backslash, quote and line breaks escaped.
std::string quoted(const std::string& text);

}  // namespace posy::app

#pragma once
// Side buttons of the board scenes: a round button with a count badge, and the menu button.
#include <functional>
#include <string>

#include "platform/Math.h"

namespace posy {

class Button;
class Label;
class Node;

namespace ui {

// A round button with that icon and a red badge at its top right; returns the badge's count label.
Label* badgeButton(Node* parent, const std::string& name, const char* icon, Vec2 pos, std::function<void()> onClick,
                   Button** button = nullptr);
Button* menuButton(Node* parent, Vec2 pos, std::function<void()> onClick);

}  // namespace ui
}  // namespace posy

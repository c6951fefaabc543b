#pragma once
// The shared look of the scenes: panels, buttons, labels and pictures built the same way everywhere.
#include <functional>
#include <string>

#include "platform/Math.h"

namespace posy {

class Button;
class Image;
class Label;
class Node;

namespace ui {

// The palette of the interface.
inline constexpr Color kInk = Color::hex(0x4A3A5C);          // dark plum text
inline constexpr Color kInkLight = Color::hex(0xFFFFFF);     // text on buttons
inline constexpr Color kAccent = Color::hex(0xF2A93B);       // warm gold
inline constexpr Color kShadow{0.f, 0.f, 0.f, 0.35f};

enum class ButtonKind { Green, Orange, Round };

// A child node filling its parent.
Node* stretch(Node* parent, const std::string& name);
// A child node of that size at that anchored position (anchors and pivot at the centre).
Node* box(Node* parent, const std::string& name, Vec2 size, Vec2 pos = {});
// A picture; with no sprite of that name a plain tinted rectangle.
Image* image(Node* parent, const std::string& name, const char* sprite, Vec2 size, Vec2 pos = {},
             Color color = Color::white());
Label* label(Node* parent, const std::string& name, const std::string& text, float fontSize, Vec2 size,
             Vec2 pos = {}, Color color = kInk);
// A pill or round button with its pressed and disabled looks; an icon and/or a caption go on top.
Button* button(Node* parent, const std::string& name, ButtonKind kind, Vec2 size, Vec2 pos,
               std::function<void()> onClick, const char* icon = nullptr, const std::string& caption = "");
// A cream card with a soft shadow.
Image* panel(Node* parent, const std::string& name, Vec2 size, Vec2 pos = {});

}  // namespace ui
}  // namespace posy

#pragma once
// A line (or lines, split at '\n') of text drawn in DejaVu Sans inside the node's rectangle.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace posy {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Label : public Component {
public:
    Label() = default;
    explicit Label(std::string t, float size = 36.f, Color c = Color::white()) : text(std::move(t)), fontSize(size), color(c) {}

    std::string text;
    float fontSize = 36.f;  // pixel height on the reference canvas
    Color color;
    bool bold = false;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    Color shadowColor{0.f, 0.f, 0.f, 0.f};  // drawn 2 px below and right when its alpha is above 0
    bool raycastTarget = false;
};

}  // namespace posy

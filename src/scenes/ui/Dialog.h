#pragma once
// A modal panel (Panels.h) with a title and a line of text; the caller adds its buttons to the card.
// It is built hidden; its root node is hidden or shown as one.
#include <string>

#include "platform/Math.h"

namespace posy {

class Image;
class Label;
class Node;

namespace ui {

struct Dialog {
    Node* root = nullptr;   // the veil: show or hide this
    Node* card = nullptr;   // buttons go here
    Label* title = nullptr;
    Label* text = nullptr;
};

Dialog dialog(Node* parent, const std::string& name, const std::string& title, const std::string& text,
              Vec2 size = {760.f, 520.f});

}  // namespace ui
}  // namespace posy

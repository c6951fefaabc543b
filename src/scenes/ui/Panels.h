#pragma once
// Modal panels in the look of the game: a veil over the scene that takes every tap, a cream card
// with a coloured title ribbon, and the pieces the game's offers and grants are made of.
#include <functional>
#include <string>

#include "platform/Math.h"
#include "scenes/ui/Style.h"

namespace posy {

class Button;
class Label;
class Node;

namespace ui {

struct Modal {
    Node* root = nullptr;  // the veil: show or hide this
    Node* card = nullptr;  // the card, for the content
};

// Built hidden.
Modal modal(Node* parent, const std::string& name, const std::string& title, Vec2 size);

// One way to pay on an offer: an inset with a picture, the amount it gives and a button.
struct OfferOption {
    Label* amount = nullptr;
    Button* button = nullptr;
    Node* inset = nullptr;
};
OfferOption offerOption(Node* card, const std::string& name, Vec2 pos, const char* picture, const std::string& note,
                        ButtonKind kind, const char* buttonIcon, const std::string& caption, std::function<void()> onClick);

// The round cross in the card's top-right corner.
Button* closeButton(Node* card, std::function<void()> onClick);

// A big amount under its picture, as "+ 6" under a bulb; pos is the centre of the pair.
Label* amountStack(Node* card, const std::string& name, const char* picture, Vec2 pos, float fontSize);

}  // namespace ui
}  // namespace posy

/*
 * Builds modal panels and the pieces placed on their cards. modal makes the hidden veil and card;
 * offerOption and closeButton then add to that card, and amountStack draws the picture and number
 * inside an offer or on its own.
 */
#include "scenes/ui/Panels.h"

#include "art/SpriteNames.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"

namespace posy::ui {

namespace {
constexpr Color kVeil{0.12f, 0.08f, 0.18f, 0.55f};
constexpr float kTitleHeight = 70.f;
}  // namespace

Modal modal(Node* parent, const std::string& name, const std::string& title, Vec2 size) {
    Modal m;
    m.root = stretch(parent, name);
    m.root->add<Image>(nullptr, kVeil);  // takes every tap meant for the scene below
    Image* card = panel(m.root, "Card", size);
    card->raycastTarget = true;
    m.card = card->node();
    // Places the title just under the top edge: on a card 520 high its centre is at 260 - 35 - 24
    // = 201.
    label(m.card, "Title", title, 52.f, {size.x - 160.f, kTitleHeight}, {0.f, size.y * 0.5f - kTitleHeight * 0.5f - 24.f});
    m.root->setActive(false);
    return m;
}

OfferOption offerOption(Node* card, const std::string& name, Vec2 pos, const char* picture, const std::string& note,
                        ButtonKind kind, const char* buttonIcon, const std::string& caption, std::function<void()> onClick) {
    OfferOption o;
    Image* inset = image(card, name, art::kPanelInset, {330.f, 300.f}, pos);
    inset->raycastTarget = false;
    o.inset = inset->node();
    label(o.inset, "Note", note, 28.f, {310.f, 40.f}, {0.f, 118.f});
    o.amount = amountStack(o.inset, "Amount", picture, {0.f, 22.f}, 48.f);
    o.button = button(o.inset, "Button", kind, {250.f, 86.f}, {0.f, -95.f}, std::move(onClick), buttonIcon, caption);
    return o;
}

Button* closeButton(Node* card, std::function<void()> onClick) {
    // Needs a card of fixed size, whose sizeDelta is its real size. On an 840 x 520 card the
    // centre is at 386, 226, so the 76 wide cross reaches 4 past the edges.
    const Vec2 corner = card->sizeDelta * 0.5f - Vec2{34.f, 34.f};
    return button(card, "BtnClose", ButtonKind::Round, {76.f, 76.f}, corner, std::move(onClick), art::kIconCross);
}

Label* amountStack(Node* card, const std::string& name, const char* picture, Vec2 pos, float fontSize) {
    // Icon and text fill the stack exactly. At font size 48 the icon is 67.2 high and the text
    // 62.4, together the stack's 129.6, and they meet 2.4 below its centre.
    const float icon = fontSize * 1.4f;
    Node* stack = box(card, name, {fontSize * 4.f, icon + fontSize * 1.3f}, pos);
    image(stack, "Icon", picture, {icon, icon}, {0.f, fontSize * 0.65f})->raycastTarget = false;
    return label(stack, "Text", "", fontSize, {fontSize * 4.f, fontSize * 1.3f}, {0.f, -icon * 0.5f});
}

}  // namespace posy::ui

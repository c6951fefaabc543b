#include "scenes/ui/Dialog.h"

#include "art/SpriteNames.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "scenes/ui/Style.h"

namespace posy::ui {

Dialog dialog(Node* parent, const std::string& name, const std::string& title, const std::string& text, Vec2 size) {
    Dialog d;
    Image* veil = image(parent, name, nullptr, {0.f, 0.f}, {}, Color{0.12f, 0.08f, 0.2f, 0.45f});
    veil->node()->anchorMin = {0.f, 0.f};
    veil->node()->anchorMax = {1.f, 1.f};
    d.root = veil->node();
    Image* card = panel(d.root, "Card", size);
    d.card = card->node();
    Image* ribbon = image(d.card, "Ribbon", art::kPanelHeader, {size.x * 0.78f, 96.f}, {0.f, size.y * 0.5f - 8.f});
    ribbon->raycastTarget = false;
    d.title = label(ribbon->node(), "Title", title, 44.f, {size.x * 0.74f, 90.f}, {0.f, 4.f}, kInkLight);
    d.title->shadowColor = kShadow;
    d.text = label(d.card, "Text", text, 36.f, {size.x - 80.f, size.y * 0.4f}, {0.f, size.y * 0.08f});
    return d;
}

}  // namespace posy::ui

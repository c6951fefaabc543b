/*
 * Turns a bare modal into a dialog by adding a text label to its card.
 */
#include "scenes/ui/Dialog.h"

#include "platform/Label.h"
#include "platform/Node.h"
#include "scenes/ui/Panels.h"
#include "scenes/ui/Style.h"

namespace posy::ui {

Dialog dialog(Node* parent, const std::string& name, const std::string& title, const std::string& text, Vec2 size) {
    const Modal m = modal(parent, name, title, size);
    Dialog d;
    d.root = m.root;
    d.card = m.card;
    // modal returns no title label, so it is found by the name modal gave it.
    d.title = m.card->find("Title")->get<Label>();
    d.text = label(d.card, "Text", text, 38.f, {size.x - 80.f, size.y * 0.4f}, {0.f, size.y * 0.06f});
    return d;
}

}  // namespace posy::ui

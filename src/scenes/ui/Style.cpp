/*
 * Builds the interface's nodes in layers: box makes a sized and placed child, image and label put
 * a component on such a box, and button and panel start from image. A button's icon and caption
 * are children of its background, so they move with it.
 */
#include "scenes/ui/Style.h"

#include "art/SpriteNames.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "scenes/ui/Content.h"

namespace posy::ui {

Node* stretch(Node* parent, const std::string& name) { return parent->createFilledChild(name); }

Node* box(Node* parent, const std::string& name, Vec2 size, Vec2 pos) {
    Node* n = parent->createChild(name);
    n->sizeDelta = size;
    n->anchoredPosition = pos;
    return n;
}

Image* image(Node* parent, const std::string& name, const char* sprite, Vec2 size, Vec2 pos, Color color) {
    Image* img = box(parent, name, size, pos)->add<Image>(sprite ? Content::get().sprite(sprite) : nullptr, color);
    return img;
}

Label* label(Node* parent, const std::string& name, const std::string& text, float fontSize, Vec2 size, Vec2 pos,
             Color color) {
    Label* lb = box(parent, name, size, pos)->add<Label>(text, fontSize, color);
    lb->bold = true;
    return lb;
}

Button* button(Node* parent, const std::string& name, ButtonKind kind, Vec2 size, Vec2 pos,
               std::function<void()> onClick, const char* icon, const std::string& caption) {
    const char* normal = art::kButtonNormal;
    const char* pressed = art::kButtonPressed;
    const char* disabled = art::kButtonDisabled;
    // Green is the default, so the other two kinds must replace all three names together.
    if (kind == ButtonKind::Orange) {
        normal = art::kButtonAltNormal;
        pressed = art::kButtonAltPressed;
        disabled = art::kButtonAltDisabled;
    } else if (kind == ButtonKind::Round) {
        normal = art::kRoundButtonNormal;
        pressed = art::kRoundButtonPressed;
        disabled = art::kRoundButtonDisabled;
    }
    Image* bg = image(parent, name, normal, size, pos);
    auto* b = bg->node()->add<Button>();
    b->targetGraphic = bg;
    b->pressedSprite = Content::get().sprite(pressed);
    b->disabledSprite = Content::get().sprite(disabled);
    if (onClick) b->addListener(std::move(onClick));
    // Taken from the shorter side so that the icon fits any shape: 62 on a 300 by 100 button.
    const float iconSize = std::min(size.x, size.y) * 0.62f;
    if (icon) {
        // Beside a caption the icon moves to the left end: on a 300 by 100 button, -150 + 55 =
        // -95.
        const float x = caption.empty() ? 0.f : -size.x * 0.5f + size.y * 0.55f;
        image(bg->node(), "Icon", icon, {iconSize, iconSize}, {x, 3.f})->raycastTarget = false;
    }
    if (!caption.empty()) {
        // The caption gives up room on the left and shifts by half of it, so its right edge stays
        // put. On a 300 by 100 button with an icon it is 235 wide at x 22.5, from -95 to 140;
        // without one it runs from -140 to 140.
        const float left = icon ? size.y * 0.45f : 0.f;
        Label* lb = label(bg->node(), "Caption", caption, size.y * 0.38f, {size.x - left - 20.f, size.y}, {left * 0.5f, 3.f},
                          kInkLight);
        lb->shadowColor = kShadow;
    }
    return b;
}

Image* panel(Node* parent, const std::string& name, Vec2 size, Vec2 pos) {
    return image(parent, name, art::kPanel, size, pos);
}

}  // namespace posy::ui

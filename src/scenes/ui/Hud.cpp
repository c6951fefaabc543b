/*
 * Builds round side buttons on top of the shared button helper, leaving the click handler and the
 * badge's count to the caller.
 */
#include "scenes/ui/Hud.h"

#include "art/SpriteNames.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "scenes/ui/Style.h"

namespace posy::ui {

Label* badgeButton(Node* parent, const std::string& name, const char* icon, Vec2 pos, std::function<void()> onClick,
                   Button** button) {
    Button* b = ui::button(parent, name, ButtonKind::Round, {130.f, 130.f}, pos, std::move(onClick), icon);
    if (button) *button = b;
    // The badge sticks out a little: its centre is 44 from the button's and it reaches 28 further,
    // to 72, while the button ends at 65.
    Image* badge = image(b->node(), "Badge", art::kBadge, {56.f, 56.f}, {44.f, 44.f});
    badge->raycastTarget = false;
    return label(badge->node(), "Count", "0", 28.f, {56.f, 56.f}, {0.f, 2.f}, kInkLight);
}

Button* menuButton(Node* parent, Vec2 pos, std::function<void()> onClick) {
    return button(parent, "BtnMenu", ButtonKind::Round, {110.f, 110.f}, pos, std::move(onClick), art::kIconMenu);
}

}  // namespace posy::ui

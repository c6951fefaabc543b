/*
 * Lays a tinted copy of a button's picture over the button and gives it to a cAdsBlock, which uses
 * the picture's radial fill as its timer.
 */
#include "scenes/ui/AdvertCover.h"

#include "common/cAdsBlock.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "scenes/ui/Style.h"

namespace posy::ui {

cAdsBlock* advertCover(Button* button) {
    // The size is read once, here, so the button must already have its final size.
    Image* veil = image(button->node(), "AdsBlock", nullptr, button->node()->sizeDelta, {}, Color{0.2f, 0.1f, 0.25f, 0.55f});
    // The button's own shape, darkened.
    if (button->targetGraphic) veil->sprite = button->targetGraphic->sprite;
    veil->fillMethod = FillMethod::Radial360;
    veil->fillOrigin = 2;
    auto* block = veil->node()->add<cAdsBlock>();
    block->_imgTimer = veil;
    return block;
}

}  // namespace posy::ui

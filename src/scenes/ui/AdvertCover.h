#pragma once
// The cool-down cover over an advert button: a dark veil over the button that empties like a clock
// hand while it counts down (hidden by the controller until a grant shows it).
namespace posy {

class Button;
class cAdsBlock;

namespace ui {

cAdsBlock* advertCover(Button* button);

}  // namespace ui
}  // namespace posy

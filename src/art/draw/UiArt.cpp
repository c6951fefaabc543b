#include "art/draw/UiArt.h"

namespace posy::art {

std::vector<BakedSprite> drawUiSprites() { return {}; }

}  // namespace posy::art

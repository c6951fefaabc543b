/*
 * Builds the frame that board scenes start from, in an order that matters: record and sound player
 * first, then the background, then the play area, so that the board is drawn over the background.
 */
#include "scenes/ui/BoardScene.h"

#include "art/SpriteNames.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "scenes/ui/BoardPanel.h"
#include "scenes/ui/Style.h"

namespace posy::ui {

BoardScene buildBoardScene(Scene& scene) {
    BoardScene s;
    s.root = scene.createRoot("Canvas");
    s.root->add<Canvas>(0);
    buildRecordAndSound(s.root);
    Image* bg = image(s.root, "Background", art::kBackgroundBoard, {0, 0});
    bg->node()->anchorMin = {0, 0};
    bg->node()->anchorMax = {1, 1};
    bg->raycastTarget = false;
    s.gamePlay = stretch(s.root, "GamePlay");
    return s;
}

}  // namespace posy::ui

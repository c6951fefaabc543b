/*
 * Both buttons leave the lost level by loading a scene; the table index is not touched here.
 */
#include "breakice/cBreakIceLoseGame.h"

#include "platform/Engine.h"

namespace posy {

void cBreakIceLoseGame::onClick_btnNewGame() { SceneManager::loadScene("03b-BreakIce"); }

void cBreakIceLoseGame::onClick_btnMenu() { SceneManager::loadScene("01-Mode"); }

}  // namespace posy

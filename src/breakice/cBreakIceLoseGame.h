#pragma once
// The buttons of the lost-level panel: the same table again, or the menu.
#include "platform/Behaviour.h"

namespace posy {

class cBreakIceLoseGame : public Behaviour {
public:
    void onClick_btnNewGame();
    void onClick_btnMenu();
};

}  // namespace posy

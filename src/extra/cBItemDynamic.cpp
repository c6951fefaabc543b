/*
 * Writes one fixed log line per click and keeps no state.
 */
#include "extra/cBItemDynamic.h"

#include "platform/Log.h"

namespace posy {

void cBItemDynamic::onPointerClick() { Log::line("click me"); }

}  // namespace posy

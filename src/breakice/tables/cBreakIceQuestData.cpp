#include "breakice/tables/cBreakIceQuestData.h"

#include "breakice/tables/BuiltInTables.h"

namespace posy {

static_assert(kBuiltInTableCount == cBreakIceQuestData::kTableCount);

cBreakIceQuestData::cBreakIceQuestData() {
    _lstTblData.reserve(kBuiltInTableCount);
    for (const BuiltInTable& t : kBuiltInTables) _lstTblData.push_back(mTableData{t.title, t.pairs, t.moves});
}

}  // namespace posy

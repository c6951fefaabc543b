/*
 * Copies the tables that are there at the moment of construction, so before the page's file has
 * arrived the list is empty.
 */
#include "breakice/tables/cBreakIceQuestData.h"

#include "breakice/tables/BuiltInTables.h"

namespace posy {

static_assert(kBuiltInTableCount == cBreakIceQuestData::kTableCount);

cBreakIceQuestData::cBreakIceQuestData() {
    const std::span<const BuiltInTable> tables = builtInTables();
    _lstTblData.reserve(tables.size());
    for (const BuiltInTable& t : tables) _lstTblData.push_back(mTableData{t.title, t.pairs, t.moves});
}

}  // namespace posy

#include "data/rows/DRWorld.h"

#include "data/tables/DataTableUtils.h"
#include "data/tables/TextRowReader.h"
#include "framework/datatable/BinaryReader.h"

namespace Game {

bool DRWorld::ParseDataRow(const std::string& dataRowString, const void*) {
    TextRowReader row(dataRowString);
    m_Id = row.ReadId();
    m_PlatformId = row.ReadInt();
    m_TradeValue = row.ReadIntList();
    return true;
}

bool DRWorld::ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length, const void*) {
    Framework::BinaryReader reader(dataRowBytes + startIndex, length);
    m_Id = reader.Read7BitEncodedInt32();
    m_PlatformId = reader.Read7BitEncodedInt32();
    m_TradeValue = DataTableUtils::ParseIntArray(reader);
    return true;
}

} // namespace Game

#include "data/rows/DRHole.h"

#include "data/tables/DataTableUtils.h"
#include "data/tables/TextRowReader.h"
#include "framework/datatable/BinaryReader.h"

namespace Game {

bool DRHole::ParseDataRow(const std::string& dataRowString, const void*) {
    TextRowReader row(dataRowString);
    m_Id = row.ReadId();
    m_Res = row.ReadString();
    m_Hp = row.ReadInt();
    m_Exp = row.ReadCount();
    m_RebornTime = row.ReadInt();
    // The three drop lists have the same shape, so only their order tells digging, completion and
    // first-time drops apart.
    m_DropItem = row.ReadDropList();
    m_CompleteDropItem = row.ReadDropList();
    m_FirstDrop = row.ReadDropList();
    return true;
}

bool DRHole::ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length, const void*) {
    Framework::BinaryReader reader(dataRowBytes + startIndex, length);
    m_Id = reader.Read7BitEncodedInt32();
    m_Res = reader.ReadString();
    m_Hp = reader.Read7BitEncodedInt32();
    m_Exp = DataTableUtils::CheckCount(reader.Read7BitEncodedInt32());
    m_RebornTime = reader.Read7BitEncodedInt32();
    m_DropItem = DataTableUtils::ToDropList(DataTableUtils::ParseIntArray2(reader));
    m_CompleteDropItem = DataTableUtils::ToDropList(DataTableUtils::ParseIntArray2(reader));
    m_FirstDrop = DataTableUtils::ToDropList(DataTableUtils::ParseIntArray2(reader));
    return true;
}

} // namespace Game

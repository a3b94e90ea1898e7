/*
 * Fills one upgrade level from text or binary data; UpgradeExtension later finds the row by its
 * type and level, not by its id.
 */
#include "data/rows/DRUpgrade.h"

#include "data/tables/DataTableUtils.h"
#include "data/tables/TextRowReader.h"
#include "framework/datatable/BinaryReader.h"

namespace Game {

bool DRUpgrade::ParseDataRow(const std::string& dataRowString, const void*) {
    TextRowReader row(dataRowString);
    m_Id = row.ReadId();
    m_Name = row.ReadString();
    // Level comes before type in the data, the reverse of the argument order in
    // UpgradeExtension::GetItem.
    m_Level = row.ReadInt();
    m_Type = row.ReadInt();
    m_Value = row.ReadFloat();
    m_Cost = row.ReadInt();
    return true;
}

bool DRUpgrade::ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length, const void*) {
    Framework::BinaryReader reader(dataRowBytes + startIndex, length);
    m_Id = reader.Read7BitEncodedInt32();
    m_Name = reader.ReadString();
    m_Level = reader.Read7BitEncodedInt32();
    m_Type = reader.Read7BitEncodedInt32();
    // The value is the one fractional field; the integers around it are variable-length.
    m_Value = reader.ReadSingle();
    m_Cost = reader.Read7BitEncodedInt32();
    return true;
}

} // namespace Game

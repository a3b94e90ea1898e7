/*
 * Fills an item row from text or binary data, where the id is followed by three strings.
 */
#include "data/rows/DRItem.h"

#include "data/tables/DataTableUtils.h"
#include "data/tables/TextRowReader.h"
#include "framework/datatable/BinaryReader.h"

namespace Game {

bool DRItem::ParseDataRow(const std::string& dataRowString, const void*) {
    TextRowReader row(dataRowString);
    m_Id = row.ReadId();
    m_Name = row.ReadString();
    m_Desc = row.ReadString();
    m_Res = row.ReadString();
    return true;
}

bool DRItem::ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length, const void*) {
    Framework::BinaryReader reader(dataRowBytes + startIndex, length);
    m_Id = reader.Read7BitEncodedInt32();
    // Name, description and template are all strings, so a changed order would still parse but
    // show the wrong text or model.
    m_Name = reader.ReadString();
    m_Desc = reader.ReadString();
    m_Res = reader.ReadString();
    return true;
}

} // namespace Game

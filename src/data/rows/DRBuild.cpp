/*
 * Fills a building row from a text line or from a slice of a binary table. Fields are matched by
 * position alone, so both overloads must read in the same order.
 */
#include "data/rows/DRBuild.h"

#include "data/tables/DataTableUtils.h"
#include "data/tables/TextRowReader.h"
#include "framework/datatable/BinaryReader.h"

namespace Game {

bool DRBuild::ParseDataRow(const std::string& dataRowString, const void*) {
    TextRowReader row(dataRowString);
    m_Id = row.ReadId();
    m_ItemID = row.ReadInt();
    m_ItemCount = row.ReadInt();
    m_UnlockLevel = row.ReadInt();
    return true;
}

bool DRBuild::ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length, const void*) {
    Framework::BinaryReader reader(dataRowBytes + startIndex, length);
    // Integers take a variable number of bytes, 300 taking two, so no field has a fixed offset.
    m_Id = reader.Read7BitEncodedInt32();
    m_ItemID = reader.Read7BitEncodedInt32();
    m_ItemCount = reader.Read7BitEncodedInt32();
    m_UnlockLevel = reader.Read7BitEncodedInt32();
    return true;
}

} // namespace Game

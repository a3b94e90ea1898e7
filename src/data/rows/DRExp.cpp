/*
 * Fills a level's experience row from text or binary data, reading the id before the value in both
 * overloads.
 */
#include "data/rows/DRExp.h"

#include "data/tables/DataTableUtils.h"
#include "data/tables/TextRowReader.h"
#include "framework/datatable/BinaryReader.h"

namespace Game {

bool DRExp::ParseDataRow(const std::string& dataRowString, const void*) {
    TextRowReader row(dataRowString);
    m_Id = row.ReadId();
    m_Value = row.ReadInt();
    return true;
}

bool DRExp::ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length, const void*) {
    Framework::BinaryReader reader(dataRowBytes + startIndex, length);
    m_Id = reader.Read7BitEncodedInt32();
    // Both fields are plain integers here, so swapping the two reads would go unnoticed and mix up
    // id and experience.
    m_Value = reader.Read7BitEncodedInt32();
    return true;
}

} // namespace Game

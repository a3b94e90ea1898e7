/*
 * Fills an entity row from text or binary data; both overloads read the id and then the template
 * name.
 */
#include "data/rows/DREntity.h"

#include "data/tables/DataTableUtils.h"
#include "data/tables/TextRowReader.h"
#include "framework/datatable/BinaryReader.h"

namespace Game {

bool DREntity::ParseDataRow(const std::string& dataRowString, const void*) {
    TextRowReader row(dataRowString);
    m_Id = row.ReadId();
    m_AssetName = row.ReadString();
    return true;
}

bool DREntity::ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length, const void*) {
    // The reader starts at this row's first byte, as the buffer may hold other data before it.
    Framework::BinaryReader reader(dataRowBytes + startIndex, length);
    m_Id = reader.Read7BitEncodedInt32();
    m_AssetName = reader.ReadString();
    return true;
}

} // namespace Game

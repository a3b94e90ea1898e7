#include "data/rows/DRDrop.h"

#include "data/tables/DataTableUtils.h"
#include "data/tables/TextRowReader.h"
#include "framework/datatable/BinaryReader.h"

namespace Game {

bool DRDrop::ParseDataRow(const std::string& dataRowString, const void*) {
    TextRowReader row(dataRowString);
    m_Id = row.ReadId();
    m_DropItem = row.ReadDropList();
    return true;
}

bool DRDrop::ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length, const void*) {
    Framework::BinaryReader reader(dataRowBytes + startIndex, length);
    m_Id = reader.Read7BitEncodedInt32();
    m_DropItem = DataTableUtils::ToDropList(DataTableUtils::ParseIntArray2(reader));
    return true;
}

} // namespace Game

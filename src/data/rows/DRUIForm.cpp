/*
 * Fills a UI form row from text or binary data, in one field order shared by both overloads. They
 * always return true, so the result never marks a bad row.
 */
#include "data/rows/DRUIForm.h"

#include "data/tables/DataTableUtils.h"
#include "data/tables/TextRowReader.h"
#include "framework/datatable/BinaryReader.h"

namespace Game {

bool DRUIForm::ParseDataRow(const std::string& dataRowString, const void*) {
    TextRowReader row(dataRowString);
    m_Id = row.ReadId();
    m_AssetName = row.ReadString();
    m_UIGroupName = row.ReadString();
    m_AllowMultiInstance = row.ReadBool();
    m_PauseCoveredUIForm = row.ReadBool();
    return true;
}

bool DRUIForm::ParseDataRow(const uint8_t* dataRowBytes, size_t startIndex, size_t length, const void*) {
    Framework::BinaryReader reader(dataRowBytes + startIndex, length);
    m_Id = reader.Read7BitEncodedInt32();
    m_AssetName = reader.ReadString();
    m_UIGroupName = reader.ReadString();
    // Two flags follow each other: swapped, they would still parse but exchange the multi-instance
    // and pause rules.
    m_AllowMultiInstance = reader.ReadBoolean();
    m_PauseCoveredUIForm = reader.ReadBoolean();
    return true;
}

} // namespace Game

/*
 * Holds a fixed table that maps class names to row types, standing in for reflection. Each entry
 * pairs a name with the type's columns and a function that makes its table, so callers who know
 * only a string can create a table or convert its text.
 */
#include "data/tables/DataRowTypes.h"

#include "data/rows/DRBuild.h"
#include "data/rows/DRDrop.h"
#include "data/rows/DREntity.h"
#include "data/rows/DRExp.h"
#include "data/rows/DRHole.h"
#include "data/rows/DRItem.h"
#include "data/rows/DRMusic.h"
#include "data/rows/DRPlatform.h"
#include "data/rows/DRSound.h"
#include "data/rows/DRUIForm.h"
#include "data/rows/DRUISound.h"
#include "data/rows/DRUpgrade.h"
#include "data/rows/DRWorld.h"

#include <array>

namespace Game {

namespace {

// Wraps the member template in a plain function with one signature for every row type, so that its
// address fits DataRowTypeInfo::createTable.
template <class T>
Framework::DataTableBase* Create(Framework::DataTableComponent& component, const std::string& name) {
    return component.CreateDataTable<T>(name);
}

// The span refers to the static COLUMNS array of T, so it stays valid for the whole run.
template <class T> constexpr DataRowTypeInfo Info(std::string_view className) {
    return {className, std::span<const ColumnType>(T::COLUMNS), &Create<T>};
}

// A new row type needs an entry here and a matching array size. Too large a size would compile and
// leave entries with an empty name and a null createTable.
const std::array<DataRowTypeInfo, 13> TYPES = {
    Info<DRMusic>("Game.DRMusic"),       Info<DRSound>("Game.DRSound"),   Info<DRUIForm>("Game.DRUIForm"),
    Info<DRUISound>("Game.DRUISound"),   Info<DREntity>("Game.DREntity"), Info<DRHole>("Game.DRHole"),
    Info<DRPlatform>("Game.DRPlatform"), Info<DRBuild>("Game.DRBuild"),   Info<DRExp>("Game.DRExp"),
    Info<DRUpgrade>("Game.DRUpgrade"),   Info<DRDrop>("Game.DRDrop"),     Info<DRItem>("Game.DRItem"),
    Info<DRWorld>("Game.DRWorld"),
};

} // namespace

const DataRowTypeInfo* DataRowTypes::Find(std::string_view className) {
    for (const auto& info : TYPES) {
        if (info.className == className) {
            return &info;
        }
    }
    return nullptr;
}

std::span<const DataRowTypeInfo> DataRowTypes::All() {
    return TYPES;
}

} // namespace Game

#pragma once

#include "data/tables/DataError.h"
#include "engine/core/Log.h"
#include "framework/datatable/DataTableComponent.h"

#include <fmt/format.h>
#include <string>

namespace Game {

// Row lookups by id that log a missing row.
class DataTableComponentExtension {
public:
    // The row of type T with key `id` in the unnamed table of T, or null after logging
    // "配表<type>找不到id=<id>".
    template <class T> static const T* GetItem(const Framework::DataTableComponent& component, int id) {
        const Framework::DataTable<T>* table = component.GetDataTable<T>();
        const T* row = table ? table->GetDataRow(id) : nullptr;
        if (!row) {
            Engine::Log::Error("配表{0}找不到id={1}", T::TYPE_NAME, id);
        }
        return row;
    }

    // As GetItem, for callers that cannot go on without the row: a missing row throws DataError
    // (after the same log line) instead of handing out null.
    template <class T> static const T& RequireItem(const Framework::DataTableComponent& component, int id) {
        const T* row = GetItem<T>(component, id);
        if (!row) {
            throw DataError(fmt::format("data table {} has no row with id {}", T::TYPE_NAME, id));
        }
        return *row;
    }
};

} // namespace Game

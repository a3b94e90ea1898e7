#pragma once

#include "engine/core/Component.h"
#include "framework/datatable/DataTable.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Framework {

class ResourceComponent;

// What a finished table load tells its listeners.
struct LoadDataTableSuccessEventArgs {
    std::string DataTableAssetName; // the asset that was read
    float Duration = 0.0f;          // seconds the asset took to arrive
    const void* UserData = nullptr; // what the caller passed to ReadData
};

// What a failed table load tells its listeners.
struct LoadDataTableFailureEventArgs {
    std::string DataTableAssetName; // the asset that was asked for
    std::string ErrorMessage; // why: the asset could not be read, or the table, line and column that failed
    const void* UserData = nullptr; // what the caller passed to ReadData
};

// Completion calls of an asset read, as the resource manager makes them.
struct DataTableAssetCallbacks {
    std::function<void(const std::string& assetName, std::shared_ptr<const std::vector<uint8_t>> bytes,
                       float duration, const void* userData)>
        success;
    std::function<void(const std::string& assetName, const std::string& errorMessage, const void* userData)>
        failure;
};

// Reads an asset's bytes asynchronously; normally the resource manager's LoadAsset.
using DataTableAssetLoader = std::function<void(const std::string& assetName, int priority,
                                                DataTableAssetCallbacks callbacks, const void* userData)>;

// The data-table manager: tables keyed by row type and an optional name, filled from text or
// binary table assets (an asset name ending in ".bytes" is binary), with success and failure events.
class DataTableComponent : public Engine::Component {
public:
    DataTableComponent();
    ~DataTableComponent() override;

    // A manager holds loaded data, not settings: a copy starts empty.
    std::unique_ptr<Engine::Component> Clone() const override;
    bool WantsFrameCalls() const override { return false; }

    // Where assets come from (the resource manager's LoadAsset). Without one, ReadData fails.
    void SetAssetLoader(DataTableAssetLoader loader) { m_Loader = std::move(loader); }
    // Reads table assets through `resource`'s LoadAsset; `resource` must outlive the loads it starts.
    void SetResourceComponent(ResourceComponent* resource);

    // Makes the table of row type T named `name` (empty: the unnamed one). Null when it exists already.
    template <class T> DataTable<T>* CreateDataTable(const std::string& name = {}) {
        const Key key{std::type_index(typeid(T)), name};
        if (m_Tables.count(key) != 0) {
            return nullptr;
        }
        auto table = std::make_unique<DataTable<T>>(name);
        DataTable<T>* raw = table.get();
        m_Tables.emplace(key, std::move(table));
        return raw;
    }
    // True when the table of row type T named `name` exists.
    template <class T> bool HasDataTable(const std::string& name = {}) const {
        return m_Tables.count(Key{std::type_index(typeid(T)), name}) != 0;
    }
    // The table of row type T named `name`, or null.
    template <class T> DataTable<T>* GetDataTable(const std::string& name = {}) const {
        const auto it = m_Tables.find(Key{std::type_index(typeid(T)), name});
        return it == m_Tables.end() ? nullptr : static_cast<DataTable<T>*>(it->second.get());
    }
    // Removes the table of row type T named `name`; false when there was none.
    template <class T> bool DestroyDataTable(const std::string& name = {}) {
        return m_Tables.erase(Key{std::type_index(typeid(T)), name}) != 0;
    }
    // Number of tables.
    size_t Count() const { return m_Tables.size(); }

    // Starts reading `assetName` into `table` through the asset loader; the outcome comes as a
    // success or failure event on a later frame. `table` must belong to this manager.
    void ReadData(DataTableBase* table, const std::string& assetName, int priority, const void* userData);
    // Decodes `bytes` (text or binary by the asset name) into `table` now and raises the event.
    // Returns true on success.
    bool ParseData(DataTableBase* table, const std::string& assetName, const std::vector<uint8_t>& bytes,
                   const void* userData, float duration = 0.0f);

    // Listens to successful loads; returns a handle for Unsubscribe.
    int SubscribeLoadSuccess(std::function<void(const LoadDataTableSuccessEventArgs&)> handler);
    // Listens to failed loads; returns a handle for Unsubscribe.
    int SubscribeLoadFailure(std::function<void(const LoadDataTableFailureEventArgs&)> handler);
    // Stops a listener; safe to call from inside a handler.
    void Unsubscribe(int handle);

    // True when an asset name denotes a binary table.
    static bool IsBinaryAsset(const std::string& assetName);

private:
    using Key = std::pair<std::type_index, std::string>;

    bool OwnsTable(const DataTableBase* table) const;
    void RaiseSuccess(const LoadDataTableSuccessEventArgs& args);
    void RaiseFailure(const LoadDataTableFailureEventArgs& args);

    std::map<Key, std::unique_ptr<DataTableBase>> m_Tables;
    DataTableAssetLoader m_Loader;
    std::vector<std::pair<int, std::function<void(const LoadDataTableSuccessEventArgs&)>>> m_OnSuccess;
    std::vector<std::pair<int, std::function<void(const LoadDataTableFailureEventArgs&)>>> m_OnFailure;
    int m_NextHandle = 1;
    // Shared with pending loads so that a load finishing after the manager is gone does nothing.
    std::shared_ptr<DataTableComponent*> m_Self;
};

} // namespace Framework

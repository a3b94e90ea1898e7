/*
 * Manages the data tables and fills them from assets, reporting each outcome to subscribed
 * handlers. ReadData checks the table and starts the loader; when the bytes arrive, its callback
 * checks the manager and the table again and passes them to ParseData. ParseData can also be
 * called directly with bytes in hand: it picks the decoder by asset name, lets the table decode
 * itself, and raises the success or failure event before it returns.
 */
#include "framework/datatable/DataTableComponent.h"

#include "framework/resource/ResourceComponent.h"

#include <algorithm>
#include <fmt/format.h>
#include <string_view>

namespace Framework {

DataTableComponent::DataTableComponent() : m_Self(std::make_shared<DataTableComponent*>(this)) {}

// A running load callback may hold the shared cell locked while the manager is destroyed, so the
// cell is set to null rather than just released.
DataTableComponent::~DataTableComponent() {
    *m_Self = nullptr;
}

std::unique_ptr<Engine::Component> DataTableComponent::Clone() const {
    return std::make_unique<DataTableComponent>();
}

// Passing null removes the loader, after which ReadData raises a failure event instead of starting
// a load.
void DataTableComponent::SetResourceComponent(ResourceComponent* resource) {
    if (!resource) {
        m_Loader = nullptr;
        return;
    }
    m_Loader = [resource](const std::string& assetName, int priority, DataTableAssetCallbacks callbacks,
                          const void* userData) {
        LoadAssetCallbacks forward;
        forward.success = std::move(callbacks.success);
        forward.failure = std::move(callbacks.failure);
        resource->LoadAsset(assetName, priority, std::move(forward), userData);
    };
}

// The size test keeps the subtraction from wrapping on short names. Example: "Hole.bytes" has 10
// characters, so the last 6 are compared from index 4. The match is case-sensitive: "Hole.BYTES"
// counts as text.
bool DataTableComponent::IsBinaryAsset(const std::string& assetName) {
    constexpr std::string_view EXT = ".bytes";
    return assetName.size() >= EXT.size() &&
           assetName.compare(assetName.size() - EXT.size(), EXT.size(), EXT) == 0;
}

// Compares addresses without reading through `table`, which lets a load callback ask about a table
// that may already be destroyed.
bool DataTableComponent::OwnsTable(const DataTableBase* table) const {
    return std::any_of(m_Tables.begin(), m_Tables.end(),
                       [&](const auto& kv) { return kv.second.get() == table; });
}

void DataTableComponent::ReadData(DataTableBase* table, const std::string& assetName, int priority,
                                  const void* userData) {
    // This refusal and the missing-loader one below raise their failure event before ReadData
    // returns, so handlers must be subscribed before the call.
    if (!table || !OwnsTable(table)) {
        RaiseFailure({assetName, "the data table to read into does not belong to this manager", userData});
        return;
    }
    if (!m_Loader) {
        RaiseFailure({assetName, "no asset loader is set for data tables", userData});
        return;
    }
    // The table may be destroyed before the asset arrives: find it again by what it is.
    const std::weak_ptr<DataTableComponent*> self = m_Self;
    DataTableAssetCallbacks callbacks;
    callbacks.success = [self, table](const std::string& name,
                                      std::shared_ptr<const std::vector<uint8_t>> bytes, float duration,
                                      const void* ud) {
        const auto owner = self.lock();
        if (!owner || !*owner) {
            return;
        }
        DataTableComponent& me = **owner;
        if (!me.OwnsTable(table)) {
            me.RaiseFailure({name, "the data table was destroyed while its asset was loading", ud});
            return;
        }
        // Stands in for a null buffer, since ParseData takes a reference. Zero bytes decode to no
        // rows, which counts as a success.
        static const std::vector<uint8_t> NONE;
        me.ParseData(table, name, bytes ? *bytes : NONE, ud, duration);
    };
    callbacks.failure = [self](const std::string& name, const std::string& message, const void* ud) {
        const auto owner = self.lock();
        if (owner && *owner) {
            (*owner)->RaiseFailure({name, message, ud});
        }
    };
    m_Loader(assetName, priority, std::move(callbacks), userData);
}

bool DataTableComponent::ParseData(DataTableBase* table, const std::string& assetName,
                                   const std::vector<uint8_t>& bytes, const void* userData, float duration) {
    if (!table || !OwnsTable(table)) {
        RaiseFailure({assetName, "the data table to read into does not belong to this manager", userData});
        return false;
    }
    std::string error;
    const bool ok =
        IsBinaryAsset(assetName)
            ? table->ParseBytes(bytes.data(), bytes.size(), userData, &error)
            : table->ParseText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                               userData, &error);
    if (!ok) {
        RaiseFailure({assetName, fmt::format("Data table {}, {}", table->FullName(), error), userData});
        return false;
    }
    RaiseSuccess({assetName, duration, userData});
    return true;
}

int DataTableComponent::SubscribeLoadSuccess(
    std::function<void(const LoadDataTableSuccessEventArgs&)> handler) {
    // Both lists draw from one counter, so a handle belongs to one listener across the two and
    // Unsubscribe can search both. Example: a success handler gets 1 and a failure handler added
    // next gets 2; Unsubscribe(2) leaves the first in place.
    const int handle = m_NextHandle++;
    m_OnSuccess.emplace_back(handle, std::move(handler));
    return handle;
}

int DataTableComponent::SubscribeLoadFailure(
    std::function<void(const LoadDataTableFailureEventArgs&)> handler) {
    const int handle = m_NextHandle++;
    m_OnFailure.emplace_back(handle, std::move(handler));
    return handle;
}

void DataTableComponent::Unsubscribe(int handle) {
    std::erase_if(m_OnSuccess, [&](const auto& h) { return h.first == handle; });
    std::erase_if(m_OnFailure, [&](const auto& h) { return h.first == handle; });
}

// Handlers run from a copy, so subscribing or unsubscribing inside one is safe.
void DataTableComponent::RaiseSuccess(const LoadDataTableSuccessEventArgs& args) {
    // A handler removed during this loop still runs if its turn has not come, and one added during
    // it waits for the next event.
    const auto handlers = m_OnSuccess;
    for (const auto& [handle, fn] : handlers) {
        fn(args);
    }
}

void DataTableComponent::RaiseFailure(const LoadDataTableFailureEventArgs& args) {
    const auto handlers = m_OnFailure;
    for (const auto& [handle, fn] : handlers) {
        fn(args);
    }
}

} // namespace Framework

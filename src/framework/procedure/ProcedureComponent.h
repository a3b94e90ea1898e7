#pragma once

#include "engine/core/Component.h"
#include "framework/procedure/ProcedureBase.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Framework {

// The procedure state machine: one instance of every procedure class, one current procedure,
// and a small store of values keyed by text that procedures pass to each other.
// Procedures are registered before Start; the machine updates the current one every frame.
class ProcedureComponent : public Engine::Component {
public:
    ProcedureComponent() = default;
    ~ProcedureComponent() override;

    // A fresh machine with no procedures (managers are not copied with their state).
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<ProcedureComponent>();
    }

    // Adds the one instance of procedure class T under `name` (the class name, so that a
    // procedure can hand over to one it does not include); a second add of T is ignored.
    template <class T, class... Args> T* AddProcedure(const std::string& name, Args&&... args) {
        if (T* existing = GetProcedure<T>()) {
            return existing;
        }
        auto procedure = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = procedure.get();
        AddProcedureInstance(std::type_index(typeid(T)), name, std::move(procedure));
        return raw;
    }
    // The held instance of T, or null.
    template <class T> T* GetProcedure() const {
        auto it = m_Procedures.find(std::type_index(typeid(T)));
        return it == m_Procedures.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T> bool HasProcedure() const { return GetProcedure<T>() != nullptr; }

    // Initialises every procedure and enters the one of class T. Logs an error when T is not held.
    template <class T> void StartProcedure() { StartProcedure(std::type_index(typeid(T))); }
    // Leaves the current procedure and enters the one of class T.
    template <class T> void ChangeProcedure() { ChangeProcedure(std::type_index(typeid(T))); }
    // The same by the name the procedure was added under. Logs an error for an unknown name.
    void ChangeProcedure(const std::string& name);
    // The name the current procedure was added under; empty before the start.
    std::string GetCurrentProcedureName() const;

    // The current procedure, or null before the start.
    ProcedureBase* GetCurrentProcedure() const { return m_Current; }
    // True when the current procedure is of class T exactly.
    template <class T> bool IsCurrent() const {
        return m_Current && std::type_index(typeid(*m_Current)) == std::type_index(typeid(T));
    }
    // Seconds of unscaled time spent in the current procedure.
    float GetCurrentProcedureTime() const { return m_CurrentTime; }

    // The keyed value store.
    template <class T> void SetData(const std::string& key, T value) { m_Data[key] = std::move(value); }
    // The value under `key` when it is there and of type T.
    template <class T> std::optional<T> GetData(const std::string& key) const {
        auto it = m_Data.find(key);
        if (it == m_Data.end()) {
            return std::nullopt;
        }
        if (const T* value = std::any_cast<T>(&it->second)) {
            return *value;
        }
        return std::nullopt;
    }
    bool HasData(const std::string& key) const { return m_Data.count(key) != 0; }
    bool RemoveData(const std::string& key) { return m_Data.erase(key) != 0; }

    // Runs the current procedure's update.
    void Update() override;
    // Leaves the current procedure with isShutdown set.
    void OnDestroy() override;

private:
    void AddProcedureInstance(std::type_index type, const std::string& name,
                              std::unique_ptr<ProcedureBase> procedure);
    void StartProcedure(std::type_index type);
    void ChangeProcedure(std::type_index type);

    std::unordered_map<std::type_index, std::unique_ptr<ProcedureBase>> m_Procedures;
    std::vector<std::type_index> m_Order; // registration order, for OnInit
    std::unordered_map<std::string, std::type_index> m_Names;
    std::unordered_map<std::string, std::any> m_Data;
    ProcedureBase* m_Current = nullptr;
    float m_CurrentTime = 0;
    bool m_Started = false;
};

template <class T> void ProcedureBase::ChangeProcedure() {
    if (m_Owner) {
        m_Owner->ChangeProcedure<T>();
    }
}

} // namespace Framework

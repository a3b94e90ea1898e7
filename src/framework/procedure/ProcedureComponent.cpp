/*
 * Runs a state machine over registered procedures, found by type or through a name that maps to a
 * type. Starting initialises them in registration order and then enters the first one; each change
 * leaves the old procedure before entering the new one. Updates go to the current procedure alone.
 */
#include "framework/procedure/ProcedureComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Framework {

ProcedureComponent::~ProcedureComponent() = default;

void ProcedureBase::ChangeProcedure(const std::string& name) {
    if (m_Owner) {
        m_Owner->ChangeProcedure(name);
    }
}

void ProcedureComponent::AddProcedureInstance(std::type_index type, const std::string& name,
                                              std::unique_ptr<ProcedureBase> procedure) {
    procedure->m_Owner = this;
    m_Names.emplace(name, type);
    // After the start, the OnInit loop of StartProcedure has already run, so a late procedure is
    // initialised here. Its owner is set first, so OnInit can reach the machine.
    if (m_Started) {
        procedure->OnInit();
    }
    m_Procedures.emplace(type, std::move(procedure));
    m_Order.push_back(type);
}

void ProcedureComponent::StartProcedure(std::type_index type) {
    auto it = m_Procedures.find(type);
    if (it == m_Procedures.end()) {
        Engine::Log::Error("Can not start procedure '{}' which is not registered.", type.name());
        return;
    }
    if (m_Started) {
        Engine::Log::Warning("Procedure machine is already started.");
        return;
    }
    m_Started = true;
    for (const std::type_index& t : m_Order) {
        m_Procedures.at(t)->OnInit();
    }
    // Set only after the OnInit loop, so GetCurrentProcedure is still null while the procedures
    // initialise.
    m_Current = it->second.get();
    m_CurrentTime = 0;
    m_Current->OnEnter();
}

void ProcedureComponent::ChangeProcedure(std::type_index type) {
    // Looked up before anything is left, so an unknown type keeps the current procedure running.
    // Changing to the procedure that is already current leaves and enters it again.
    auto it = m_Procedures.find(type);
    if (it == m_Procedures.end()) {
        Engine::Log::Error("Can not change to procedure '{}' which is not registered.", type.name());
        return;
    }
    if (m_Current) {
        m_Current->OnLeave(false);
    }
    // The pointer and the time are set before OnEnter, which may itself call ChangeProcedure; that
    // inner change then leaves this procedure properly.
    m_Current = it->second.get();
    m_CurrentTime = 0;
    m_Current->OnEnter();
}

void ProcedureComponent::ChangeProcedure(const std::string& name) {
    auto it = m_Names.find(name);
    if (it == m_Names.end()) {
        Engine::Log::Error("Can not change to procedure '{}' which is not registered.", name);
        return;
    }
    ChangeProcedure(it->second);
}

std::string ProcedureComponent::GetCurrentProcedureName() const {
    for (const auto& [name, type] : m_Names) {
        if (m_Current && m_Procedures.at(type).get() == m_Current) {
            return name;
        }
    }
    return {};
}

void ProcedureComponent::Update() {
    if (!m_Current) {
        return;
    }
    // Counted before OnUpdate, so the first update already sees one frame's time. If OnUpdate
    // changes procedure, the new one starts at 0 and gets its first update on the next call.
    m_CurrentTime += Engine::Time::GetUnscaledDeltaTime();
    m_Current->OnUpdate(Engine::Time::GetDeltaTime(), Engine::Time::GetUnscaledDeltaTime());
}

void ProcedureComponent::OnDestroy() {
    if (m_Current) {
        ProcedureBase* leaving = m_Current;
        // Cleared before OnLeave, so a second OnDestroy or a later Update finds nothing to run.
        m_Current = nullptr;
        leaving->OnLeave(true);
    }
}

} // namespace Framework

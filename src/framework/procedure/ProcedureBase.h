#pragma once

#include <string>

namespace Framework {

class ProcedureComponent;

// One state of the boot chain. The procedure machine holds one instance of each procedure
// class; OnInit runs once when the machine starts, OnEnter each time it becomes current,
// OnUpdate once a frame while it is current, OnLeave when another one takes over.
class ProcedureBase {
public:
    virtual ~ProcedureBase() = default;

    // Once, when the machine that holds this procedure starts.
    virtual void OnInit() {}
    // Each time this procedure becomes the current one.
    virtual void OnEnter() {}
    // Once a frame while current: scaled and unscaled seconds since the last frame.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {
        (void)elapseSeconds;
        (void)realElapseSeconds;
    }
    // When another procedure takes over, or the machine shuts down (`isShutdown`).
    virtual void OnLeave(bool isShutdown) { (void)isShutdown; }

    // The machine this procedure belongs to (null before it was added to one).
    ProcedureComponent* GetProcedureComponent() const { return m_Owner; }

protected:
    // Hands over to the procedure of type T; this one's OnLeave runs first.
    template <class T> void ChangeProcedure();
    // Hands over to the procedure added under `name`.
    void ChangeProcedure(const std::string& name);

private:
    friend class ProcedureComponent;
    ProcedureComponent* m_Owner = nullptr;
};

} // namespace Framework

#pragma once

#include "engine/core/Component.h"

namespace Quarn {

// What the hole logic asks of a hole's view: show the dug fraction, close once dug out, grow
// back. The base shows nothing; the two template families bring their own.
class HoleViewDefinedBase : public Engine::ComponentT<HoleViewDefinedBase> {
public:
    bool WantsFrameCalls() const override { return false; }
    // Shows the dug fraction `value` (0 fresh, 1 dug out).
    virtual void SetPercent(float value);
    // Shrinks away and then hides the hole's object.
    virtual void Close();
    // Shows the hole's object again, fresh, growing back.
    virtual void Reborn();
};

} // namespace Quarn

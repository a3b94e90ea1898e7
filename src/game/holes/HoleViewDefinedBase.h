#pragma once

#include "engine/core/Component.h"

namespace Quarn {

// What the hole logic asks of a hole's view: show the dug fraction, close when dug out,
// grow back. The base shows nothing.
class HoleViewDefinedBase : public Engine::Component {
public:
    // Shows the dug fraction `value` (0 fresh, 1 dug out).
    virtual void SetPercent(float /*value*/) {}
    // Shrinks the dug-out hole away.
    virtual void Close() {}
    // Brings the hole back fresh.
    virtual void Reborn() {}
};

} // namespace Quarn

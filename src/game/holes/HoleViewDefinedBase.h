#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Quarn {

// What the hole logic asks of a hole's view: show the dug fraction, close when dug out,
// grow back. The base shows nothing.
class HoleViewDefinedBase : public Engine::Component {
public:
    // Shows the dug fraction `value` (0 fresh, 1 dug out).
    virtual void SetPercent(float /*value*/) {}
    // Shrinks the dug-out hole away.
    virtual void Close() {}
    // Brings the hole back fresh, grown to `scale` (the hole's size in the layout).
    virtual void Reborn(const Engine::Vector3& /*scale*/) {}
};

} // namespace Quarn

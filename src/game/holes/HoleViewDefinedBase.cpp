/*
 * Gives the view hooks empty bodies, so they change nothing.
 */
#include "game/holes/HoleViewDefinedBase.h"

namespace Quarn {

void HoleViewDefinedBase::SetPercent(float /*value*/) {}

void HoleViewDefinedBase::Close() {}

void HoleViewDefinedBase::Reborn() {}

} // namespace Quarn

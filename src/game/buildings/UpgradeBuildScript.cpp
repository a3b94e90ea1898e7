#include "game/buildings/UpgradeBuildScript.h"

#include "game/FormRequest.h"
#include "game/controller/QuarnEvent.h"
#include "kernel/events/IEventDispatcher.h"

namespace Quarn {

void UpgradeBuildScript::OnPlayerEnterActionZone() {
    FormRequest shop{Game::UIFormId::Upgrade, this};
    Context().Raise(QuarnEvent::OPEN_FORM, &shop);
}

} // namespace Quarn

/*
 * Opens the upgrade form when the player enters the zone, or does nothing while there is no UI
 * component.
 */
#include "game/buildings/UpgradeBuildScript.h"

#include "framework/GameEntry.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace Quarn {

void UpgradeBuildScript::OnPlayerEnterActionZone() {
    if (Framework::UIComponent* ui = Framework::GameEntry::UI) {
        Game::UIExtension::OpenUIForm(*ui, Game::UIFormId::Upgrade, this);
    }
}

} // namespace Quarn

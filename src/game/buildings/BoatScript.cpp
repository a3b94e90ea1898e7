#include "game/buildings/BoatScript.h"

#include "data/user/UserData.h"
#include "data/worlds/WorldRange.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/GameEntry.h"
#include "game/FormRequest.h"
#include "game/buildings/BoatDefined.h"
#include "game/controller/GameBaseController.h"
#include "game/controller/QuarnEvent.h"
#include "game/language/Texts.h"
#include "kernel/events/IEventDispatcher.h"
#include "map/QuarnUtils.h"

namespace Quarn {

std::string BoatScript::TravelQuestion(int32_t worldId) {
    return Game::Texts::Format("Travel.Question", "Do you want to go to World {0}", worldId);
}

int32_t BoatScript::Destination(bool isExit, int32_t world) {
    // World 1 offers world 2 from any pier; elsewhere the exit pier sails on, the other goes home.
    if (world == Game::WorldRange::FIRST_WORLD) {
        return Game::WorldRange::NextWorld(world);
    }
    return isExit ? Game::WorldRange::NextWorld(world) : Game::WorldRange::FIRST_WORLD;
}

void BoatScript::SetData(std::shared_ptr<BuildData> record, Engine::GameObject* obj) {
    BuildInteractiveScript::SetData(std::move(record), obj);
    if (!obj) {
        return;
    }
    BoatDefined* defined = obj->GetComponent<BoatDefined>();
    if (!defined) {
        Engine::Log::Error("The boat pier '{0}' has no BoatDefined", obj->GetName());
        return;
    }
    Seat = defined->Seat;
    Born = defined->Born;
    Boat = defined->Boat;
    wake = defined->Wake;
    // A reused pier starts with its boat at the quay, not where the last ride left it.
    if (Engine::Transform* boat = Boat.Get(); boat && defined->Inited) {
        boat->SetLocalPosition(defined->BoatOriginalPos);
    }
    ShowWake(false);
    DriveDirection =
        QuarnUtils::BoatDriveDirection(obj->GetTransform()->GetEulerAngles().y, defined->Direction);
}

void BoatScript::OnPlayerEnterActionZone() {
    goWorldId = Destination(IsExit, Context().User().World.Value());
    alertInfo = Game::AlertInfo{};
    alertInfo.Content = TravelQuestion(goWorldId);
    alertInfo.YesLabel = Game::Texts::Get("Alert.Yes", "Yes");
    alertInfo.NoLabel = Game::Texts::Get("Alert.No", "No");
    alertInfo.YesAction = [this] { GoToWorldHandle(); };
    alertInfo.NoAction = [this] { CancelHandle(); };
    alertInfo.CloseAction = [this] { CancelHandle(); };
    FormRequest ask{Game::UIFormId::AlertForm, &alertInfo};
    Context().Raise(QuarnEvent::OPEN_FORM, &ask);
    if (!ask.Opened) {
        return; // no question on screen: pausing now would freeze the game for good
    }
    if (GameBaseController* controller = Controller()) {
        controller->Pause();
    }
}

void BoatScript::GoToWorldHandle() {
    if (GameBaseController* controller = Controller()) {
        controller->Resume();
        controller->GetBoatRide().Board(this, goWorldId);
    }
}

void BoatScript::CancelHandle() {
    if (GameBaseController* controller = Controller()) {
        controller->Resume();
    }
}

void BoatScript::ShowWake(bool show) {
    if (Engine::GameObject* foam = wake.Get()) {
        foam->SetActive(show);
    }
}

} // namespace Quarn

#include "app/StateDumpTravel.h"

#include "app/DumpJson.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/GameEntry.h"
#include "game/buildings/BoatScript.h"
#include "game/buildings/TreasureScript.h"
#include "game/controller/GameBaseController.h"
#include "game/drops/UpcastMotion.h"
#include "map/records/TreasureData.h"

#include "ui/AlertForm.h"
#include "ui/HintForm.h"
#include "ui/TreasureGotForm.h"
#include "ui/UIExtension.h"
#include <algorithm>

namespace Game {

namespace {

using DumpJson::Json;
using DumpJson::TextOf;
using DumpJson::Vec;

// The open form `id` as its behaviour class, or null.
template <class T> const T* OpenForm(UIFormId id) {
    return Framework::GameEntry::UI
               ? dynamic_cast<const T*>(UIExtension::GetUIForm(*Framework::GameEntry::UI, id))
               : nullptr;
}

} // namespace

Json StateDumpTravel::CollectTreasures(const Quarn::GameBaseController& controller) {
    Json out = Json::array();
    for (const auto& script : controller.GetTreasureScripts()) {
        const Quarn::TreasureData* d = script->Data();
        const Engine::GameObject* go = script->GetGameObject();
        // "open" reports the record's Rewarded flag, and "active" whether the object is active in
        // the world; the two are read independently.
        out.push_back(Json{{"index", d->Index},
                           {"uid", d->GetUid()},
                           {"open", d->Rewarded},
                           {"dropId", d->ScriptableData.DropId},
                           {"pos", Vec(d->Pos)},
                           {"active", go && go->IsActiveInHierarchy()}});
    }
    return out;
}

Json StateDumpTravel::CollectBoatRide(const Quarn::GameBaseController& controller) {
    const Quarn::BoatScript* boat = controller.GetBoatRide().GetDriveBoat();
    Json out{{"riding", boat != nullptr},
             {"fromWorld", controller.GetFromWorld()},
             {"toWorld", controller.GetBoatRide().GetToWorld()}};
    // Shares done of the boarding jump and of the drive, 0 to 1; both 0 when no ride runs.
    const Quarn::UpcastMotion* jump = controller.GetBoatRide().GetAboardMotion();
    float jumped = 0;
    float driven = 0;
    if (boat && jump) {
        jumped = jump->GetDuration() > 0 ? std::min(1.0f, jump->GetRunDelta() / jump->GetDuration()) : 1.0f;
    }
    if (boat && controller.GetGameStatus() == Quarn::QuarnGameStatus::BOAT_RUN) {
        driven = 1.0f - std::clamp(controller.GetBoatRide().GetDriveTime() / Quarn::BoatRide::DRIVE_TIME,
                                   0.0f, 1.0f);
    }
    out["jump"] = jumped;
    out["drive"] = driven;
    out["driveTime"] = controller.GetBoatRide().GetDriveTime();
    if (boat && boat->Boat) {
        out["boatPos"] = Vec(boat->Boat->GetPosition());
        out["driveDirection"] = Vec(boat->GetDriveDirection());
    }
    return out;
}

Json StateDumpTravel::CollectAlert() {
    const auto* form = OpenForm<AlertForm>(UIFormId::AlertForm);
    if (!form) {
        return nullptr;
    }
    return Json{
        {"info", TextOf(form->InfoLabel)}, {"yes", TextOf(form->YesLabel)}, {"no", TextOf(form->NoLabel)}};
}

Json StateDumpTravel::CollectTreasureForm() {
    const auto* form = OpenForm<TreasureGotForm>(UIFormId::TreasureGot);
    if (!form) {
        return nullptr;
    }
    // The resource name is reported only while the model exists, so an empty "model" with layer -1
    // means none is shown.
    const Engine::GameObject* model = form->GetTreasure();
    return Json{{"name", TextOf(form->NameLabel)},
                {"desc", TextOf(form->DescLabel)},
                {"model", model ? form->GetTreasureRes() : std::string()},
                {"modelLayer", model ? model->GetLayer() : -1}};
}

Json StateDumpTravel::CollectHint() {
    static constexpr const char* NAMES[] = {"none", "drag", "dig", "buy", "chest", "trade"};
    const auto* form = OpenForm<HintForm>(UIFormId::Hints);
    if (!form || form->GetPlacement().hint <= 0 ||
        form->GetPlacement().hint >= static_cast<int32_t>(std::size(NAMES))) {
        return nullptr;
    }
    const HintForm::Placement& p = form->GetPlacement();
    return Json{{"name", NAMES[p.hint]},
                {"inside", p.inside},
                {"viewport", Json::array({p.viewport.x, p.viewport.y})},
                {"arrow", Json::array({p.arrow.x, p.arrow.y})}};
}

} // namespace Game

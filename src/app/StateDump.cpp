#include "app/StateDump.h"

#include "app/QuarnContext.h"
#include "data/user/UserData.h"
#include "engine/core/Time.h"
#include "framework/GameEntry.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIGroup.h"

#include <fstream>

namespace Game {

namespace {
using Json = nlohmann::ordered_json;
} // namespace

Json StateDump::CollectUser() {
    UserData& user = UserData::Instance();
    Json upgrades = Json::object();
    for (const auto& [type, level] : user.UpgradeLevel.Entries()) {
        upgrades[std::to_string(type)] = level;
    }
    return Json{{"Level", user.Level.Value()}, {"Exp", user.Exp.Value()},
                {"Gold", user.Gold.Value()},   {"Sand", user.Sand.Value()},
                {"World", user.World.Value()}, {"UpgradeLevel", upgrades},
                {"Treasures", user.Treasures.Items()}};
}

Json StateDump::Collect(const std::string& bootError) {
    Json out;
    Framework::ProcedureComponent* procedures = Framework::GameEntry::Procedure;
    out["procedure"] = procedures ? procedures->GetCurrentProcedureName() : std::string();
    out["status"] = "NONE";
    out["frame"] = Engine::Time::GetFrameCount();
    out["time"] = Engine::Time::GetTimeAsDouble();
    if (!bootError.empty()) {
        out["error"] = bootError;
    }
    out["user"] = CollectUser();
    CollectWorld(out);
    Json forms = Json::array();
    if (Framework::GameEntry::UI) {
        for (const Framework::UIGroup* group : Framework::GameEntry::UI->GetAllUIGroups()) {
            for (const Framework::UIForm* form : group->GetAllUIForms()) {
                forms.push_back(form->GetUIFormAssetName());
            }
        }
    }
    out["forms"] = forms;
    return out;
}

bool StateDump::Write(const std::string& path, const std::string& bootError) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    file << Collect(bootError).dump(2) << "\n";
    return static_cast<bool>(file);
}

} // namespace Game

#include "app/ProcedureChangeScene.h"

#include "app/ProcedureBoot.h"
#include "app/ProcedureMain.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/GameEntry.h"
#include "framework/entity/EntityComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/scene/SceneComponent.h"
#include "framework/sound/SoundComponent.h"
#include "game/AssetUtility.h"
#include "game/QuarnContext.h"
#include "game/controller/GameBaseController.h"

#include <fmt/format.h>

namespace Game {

void ProcedureChangeScene::OnEnter() {
    m_IsChangeSceneComplete = false;
    m_Error.clear();
    Framework::SceneComponent* scenes = Framework::GameEntry::Scene;
    m_SuccessId = scenes->LoadSceneSuccess.Subscribe([this](const Framework::LoadSceneSuccessEventArgs& e) {
        if (e.UserData != this) {
            return;
        }
        Engine::Log::Info("Load scene '{}' OK.", e.SceneAssetName);
        m_IsChangeSceneComplete = true;
        services.game.GameController()->OnSceneLoaded(
            Framework::GameEntry::Scene->GetScene(e.SceneAssetName));
    });
    m_FailureId = scenes->LoadSceneFailure.Subscribe([this](const Framework::LoadSceneFailureEventArgs& e) {
        if (e.UserData != this) {
            return;
        }
        m_Error =
            fmt::format("Load scene '{}' failure, error message '{}'.", e.SceneAssetName, e.ErrorMessage);
        Engine::Log::Error(m_Error);
    });
    m_UpdateId = scenes->LoadSceneUpdate.Subscribe([this](const Framework::LoadSceneUpdateEventArgs& e) {
        if (e.UserData != this) {
            return;
        }
        Engine::Log::Info("Load scene '{}' update, progress '{:.2f}%'.", e.SceneAssetName,
                          e.Progress * 100.0f);
    });
    m_DependencyId = scenes->LoadSceneDependencyAsset.Subscribe(
        [this](const Framework::LoadSceneDependencyAssetEventArgs& e) {
            if (e.UserData != this) {
                return;
            }
            Engine::Log::Info("Load scene '{}' dependency asset '{}', count '{}/{}'.", e.SceneAssetName,
                              e.DependencyAssetName, e.LoadedCount, e.TotalCount);
        });

    Framework::GameEntry::Sound->StopAllLoadingSounds();
    Framework::GameEntry::Sound->StopAllLoadedSounds();
    Framework::GameEntry::Entity->HideAllLoadingEntities();
    Framework::GameEntry::Entity->HideAllLoadedEntities();
    for (const std::string& loaded : scenes->GetLoadedSceneAssetNames()) {
        scenes->UnloadScene(loaded);
    }
    Engine::Time::SetTimeScale(1.0f);

    const std::string next =
        GetProcedureComponent()->GetData<std::string>(ProcedureBoot::NEXT_SCENE_KEY).value_or(std::string());
    scenes->LoadScene(AssetUtility::GetSceneAsset(next), 0, this);
}

void ProcedureChangeScene::OnUpdate(float, float) {
    if (m_IsChangeSceneComplete) {
        ChangeProcedure<ProcedureMain>();
    }
}

void ProcedureChangeScene::OnLeave(bool) {
    if (Framework::SceneComponent* scenes = Framework::GameEntry::Scene) {
        scenes->LoadSceneSuccess.Unsubscribe(m_SuccessId);
        scenes->LoadSceneFailure.Unsubscribe(m_FailureId);
        scenes->LoadSceneUpdate.Unsubscribe(m_UpdateId);
        scenes->LoadSceneDependencyAsset.Unsubscribe(m_DependencyId);
    }
}

} // namespace Game

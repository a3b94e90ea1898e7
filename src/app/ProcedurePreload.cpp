#include "app/ProcedurePreload.h"

#include "app/ProcedureBoot.h"
#include "data/rows/DRMusic.h"
#include "data/rows/DRSound.h"
#include "data/rows/DRUIForm.h"
#include "data/rows/DRUISound.h"
#include "data/settings/GlobalSetting.h"
#include "data/tables/DataTableExtension.h"
#include "data/worlds/GeneratedRows.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/GameEntry.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/resource/TemplateComponent.h"
#include "framework/sound/SoundComponent.h"
#include "framework/ui/UIFormLogic.h"
#include "game/AssetUtility.h"
#include "game/QuarnContext.h"
#include "kernel/pool/ScenePoolManager.h"
#include "map/layout/WorldDataManager.h"

#include <fmt/format.h>

namespace Game {

namespace {
// Template loads ask for this priority (above scenes, below tables).
constexpr int TEMPLATE_PRIORITY = 50;
// Clips come after the templates: nothing plays before the world is up.
constexpr int SOUND_PRIORITY = 40;
} // namespace

void ProcedurePreload::OnEnter() {
    auto* tables = Framework::GameEntry::DataTable;
    m_Alive = std::make_shared<bool>(true);
    m_Errors.clear();
    m_SuccessHandle = tables->SubscribeLoadSuccess([this](const Framework::LoadDataTableSuccessEventArgs& e) {
        if (e.UserData != this) {
            return;
        }
        m_LoadedFlag[e.DataTableAssetName] = true;
        Engine::Log::Info("Load data table '{}' OK.", e.DataTableAssetName);
    });
    m_FailureHandle = tables->SubscribeLoadFailure([this](const Framework::LoadDataTableFailureEventArgs& e) {
        if (e.UserData != this) {
            return;
        }
        const std::string line =
            fmt::format("Can not load data table '{}' from '{}' with error message '{}'.",
                        e.DataTableAssetName, e.DataTableAssetName, e.ErrorMessage);
        Engine::Log::Error(line);
        m_Errors.push_back(line);
    });

    m_LoadedFlag.clear();
    m_SoundsRequested = false;
    m_GeneratedRowsAdded = false;
    m_FormsRequested = false;
    for (const char* name : DataTableNames) {
        const std::string asset = AssetUtility::GetDataTableAsset(name, false);
        m_LoadedFlag[asset] = false;
        DataTableExtension::LoadDataTable(*tables, name, asset, this);
    }
    for (const char* name : EntityTemplateNames) {
        LoadTemplate(AssetUtility::GetEntityAsset(name));
    }
    for (const char* name : SceneTemplateNames) {
        LoadTemplate(AssetUtility::GetSceneTemplate(name));
    }
    services.layouts.LoadAllWorld(*Framework::GameEntry::Resource, GlobalSetting::Current().OpenWorld);
}

void ProcedurePreload::LoadTemplate(const std::string& assetName) {
    // The callbacks hold a raw this, so they test the token before touching any member.
    std::weak_ptr<bool> alive = m_Alive;
    Framework::LoadTemplateCallbacks callbacks;
    callbacks.success = [this, alive](const std::string& name, Engine::GameObject* asset, float duration,
                                      const void* userData) {
        if (!alive.expired()) {
            OnTemplateLoaded(name, asset, duration, userData);
        }
    };
    callbacks.failure = [this, alive](const std::string& name, const std::string& error,
                                      const void* userData) {
        if (!alive.expired()) {
            OnTemplateLoadFail(name, error, userData);
        }
    };
    m_LoadedFlag[assetName] = false;
    Framework::GameEntry::Template->LoadTemplate(assetName, TEMPLATE_PRIORITY, std::move(callbacks), this);
}

// Called every frame by OnUpdate; returns early until the flags of all three sound tables are
// true, and does its work once per stay.
void ProcedurePreload::LoadSoundsWhenTablesArrived() {
    if (m_SoundsRequested) {
        return;
    }
    for (const char* name : {"Music", "Sound", "UISound"}) {
        // These names are also in DataTableNames, so OnEnter has already entered their keys under
        // the same asset path.
        if (!m_LoadedFlag[AssetUtility::GetDataTableAsset(name, false)]) {
            return;
        }
    }
    m_SoundsRequested = true;
    const Framework::DataTableComponent& tables = *Framework::GameEntry::DataTable;
    // A table that can't be fetched contributes no clips and holds nothing up.
    if (const auto* music = tables.GetDataTable<DRMusic>()) {
        for (const DRMusic* row : music->GetAllDataRows()) {
            LoadSound("Music", row->Id(), AssetUtility::GetMusicAsset(row->AssetName()), true);
        }
    }
    if (const auto* sounds = tables.GetDataTable<DRSound>()) {
        for (const DRSound* row : sounds->GetAllDataRows()) {
            // Loops (the boat's water) are long: decoded while they play, not all at boot.
            LoadSound("Sound", row->Id(), AssetUtility::GetSoundAsset(row->AssetName()), row->Loop());
        }
    }
    if (const auto* uiSounds = tables.GetDataTable<DRUISound>()) {
        for (const DRUISound* row : uiSounds->GetAllDataRows()) {
            LoadSound("UISound", row->Id(), AssetUtility::GetSoundAsset(row->AssetName()), false);
        }
    }
}

void ProcedurePreload::LoadFormsWhenTableArrived() {
    if (m_FormsRequested || !m_LoadedFlag[AssetUtility::GetDataTableAsset("UIForm", false)]) {
        return;
    }
    m_FormsRequested = true;
    if (const auto* forms = Framework::GameEntry::DataTable->GetDataTable<DRUIForm>()) {
        for (const DRUIForm* row : forms->GetAllDataRows()) {
            LoadForm(row->Id(), AssetUtility::GetUIFormAsset(row->AssetName()));
        }
    }
}

void ProcedurePreload::LoadForm(int rowId, const std::string& assetName) {
    std::weak_ptr<bool> alive = m_Alive;
    Framework::LoadTemplateCallbacks callbacks;
    callbacks.success = [this, alive, rowId](const std::string& name, Engine::GameObject* asset, float,
                                             const void*) {
        if (alive.expired()) {
            return;
        }
        m_LoadedFlag[name] = true;
        if (!asset || !asset->GetComponent<Framework::UIFormLogic>()) {
            m_Errors.push_back(fmt::format(
                "UI form '{}' of row {} of table 'UIForm' has no form logic on its root", name, rowId));
            Engine::Log::Error(m_Errors.back());
        }
    };
    callbacks.failure = [this, alive, rowId](const std::string& name, const std::string& error, const void*) {
        if (alive.expired()) {
            return;
        }
        m_Errors.push_back(
            fmt::format("Can not load UI form '{}' of row {} of table 'UIForm': {}", name, rowId, error));
        Engine::Log::Error(m_Errors.back());
    };
    m_LoadedFlag[assetName] = false;
    Framework::GameEntry::Template->LoadTemplate(assetName, TEMPLATE_PRIORITY, std::move(callbacks), this);
}

void ProcedurePreload::LoadSound(const std::string& table, int rowId, const std::string& assetName,
                                 bool streamed) {
    std::weak_ptr<bool> alive = m_Alive;
    Framework::SoundComponent::LoadSoundCallbacks callbacks;
    // The name reported back has to equal the requested asset name, as it is the key of the flag.
    callbacks.success = [this, alive](const std::string& name, const void*) {
        if (!alive.expired()) {
            m_LoadedFlag[name] = true;
        }
    };
    callbacks.failure = [this, alive, table, rowId](const std::string& name, const std::string& error,
                                                    const void*) {
        if (alive.expired()) {
            return;
        }
        const std::string line = fmt::format("Can not load the clip of row {} of table '{}' from '{}': {}",
                                             rowId, table, name, error);
        Engine::Log::Error(line);
        m_Errors.push_back(line);
    };
    m_LoadedFlag[assetName] = false;
    Framework::GameEntry::Sound->LoadSound(assetName, streamed, SOUND_PRIORITY, std::move(callbacks), this);
}

void ProcedurePreload::OnTemplateLoaded(const std::string& assetName, Engine::GameObject* asset, float,
                                        const void*) {
    m_LoadedFlag[assetName] = true;
    if (!asset) {
        return;
    }
    // The first template of a name wins; a second one with the same object name adds no pool.
    services.game.Services().Pools().Register(asset->GetName(), asset);
}

void ProcedurePreload::OnTemplateLoadFail(const std::string& assetName, const std::string& errorMessage,
                                          const void*) {
    Engine::Log::Error("Load Template Fail " + errorMessage);
    m_Errors.push_back("Load Template Fail " + assetName + ": " + errorMessage);
}

bool ProcedurePreload::AddGeneratedRows() {
    if (!m_GeneratedRowsAdded) {
        std::string error;
        if (!GeneratedRows::AddTo(*Framework::GameEntry::DataTable, error)) {
            if (m_Errors.empty() || m_Errors.back() != error) {
                Engine::Log::Error(error);
                m_Errors.push_back(error);
            }
            return false;
        }
        m_GeneratedRowsAdded = true;
    }
    return true;
}

void ProcedurePreload::OnUpdate(float, float) {
    LoadSoundsWhenTablesArrived();
    LoadFormsWhenTableArrived();
    for (const auto& [asset, loaded] : m_LoadedFlag) {
        if (!loaded) {
            return;
        }
    }
    if (!services.layouts.LoadComplete() || !AddGeneratedRows()) {
        return;
    }
    ChangeProcedure<ProcedureBoot>();
}

// Dropping the subscriptions stops the table events, and dropping the token silences template and
// clip callbacks still under way. The component may already be gone, hence the null check.
void ProcedurePreload::OnLeave(bool) {
    if (auto* tables = Framework::GameEntry::DataTable) {
        tables->Unsubscribe(m_SuccessHandle);
        tables->Unsubscribe(m_FailureHandle);
    }
    m_Alive.reset();
}

} // namespace Game

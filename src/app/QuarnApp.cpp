#include "app/QuarnApp.h"

#include "app/BrowserHooks.h"
#include "app/GameEntry.h"
#include "app/ProcedureBoot.h"
#include "app/ProcedureChangeScene.h"
#include "app/ProcedureInitResources.h"
#include "app/ProcedureLaunch.h"
#include "app/ProcedureMain.h"
#include "app/ProcedurePreload.h"
#include "app/ProcedureSplash.h"
#include "app/StateDump.h"
#include "app/TextBoxes.h"
#include "data/settings/Constant.h"
#include "data/user/UserData.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/setting/SettingComponent.h"
#include "game/QuarnContext.h"
#include "game/characters/InputJoystick.h"
#include "game/controller/GameBaseController.h"
#include "kernel/storage/StorageSettings.h"
#include "map/layout/WorldDataManager.h"
#include "ui/BackKey.h"
#include "ui/BootErrorScreen.h"
#include "ui/Loading.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <unistd.h>

namespace Game {

namespace {
// Without --frames or --seconds a headless run stops this long after the world is running.
constexpr double DEFAULT_RUN_AFTER_WORLD = 1.0;
constexpr const char* ICON_ASSET = "Assets/Game/UI/Sprites/AppIcon.png";
} // namespace

QuarnApp::QuarnApp(GameOptions options)
    : m_Options(std::move(options)), m_Services{*QuarnContext::Instance(),
                                                Quarn::WorldDataManager::Instance()} {}

// An empty variable counts as unset. With XDG_DATA_HOME unset and HOME=/home/user the result is
// /home/user/.local/share/quarn; with neither, it is a folder relative to the working directory.
std::string QuarnApp::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (std::filesystem::path(xdg) / "quarn").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (std::filesystem::path(home) / ".local" / "share" / "quarn").string();
    }
    return "quarn-data";
}

QuarnApp::DefaultAssets QuarnApp::FindDefaultAssets(const std::filesystem::path& programPath,
                                                    const std::filesystem::path& checkoutAssets) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = programPath.parent_path();
    if (const fs::path installed = folder / ".." / "share" / "quarn" / "Game.pack";
        fs::is_regular_file(installed, ec)) {
        return {{}, fs::weakly_canonical(installed, ec).string()};
    }
    if (fs::is_directory(checkoutAssets / "Game", ec)) {
        return {checkoutAssets.string(), {}};
    }
    if (const fs::path beside = folder / "Game.pack"; fs::is_regular_file(beside, ec)) {
        return {{}, beside.string()};
    }
    // Nothing found: the checkout's folder, which the check below names in its message.
    return {checkoutAssets.string(), {}};
}

namespace {

// True when a file can be written at `path` (checked at the start, so a long run does not end
// without its output): the folder exists and is writable, and no folder stands in the way.
bool CanWriteFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return false;
    }
    const std::filesystem::path parent = std::filesystem::absolute(path, ec).parent_path();
    return !ec && std::filesystem::is_directory(parent, ec) && ::access(parent.c_str(), W_OK | X_OK) == 0;
}

} // namespace

bool QuarnApp::SetUp() {
    Engine::Log::SetConsoleLevel(m_Options.logLevel);
    if (!m_Options.logFile.empty() && !Engine::Log::AddFile(m_Options.logFile)) {
        std::cerr << "quarn: can't write the log file '" << m_Options.logFile << "'\n";
        return false;
    }
    if (m_Options.seed) {
        Engine::Random::InitState(*m_Options.seed);
    }
    if (!m_Options.packageFile.empty()) {
        if (!std::filesystem::is_regular_file(m_Options.packageFile)) {
            std::cerr << "quarn: the asset pack '" << m_Options.packageFile << "' does not exist\n";
            return false;
        }
    } else if (m_Options.assetsDir.empty()) {
        std::error_code ec;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        const DefaultAssets found = FindDefaultAssets(program, std::string(QUARN_SOURCE_DIR) + "/assets");
        m_Options.assetsDir = found.assetsDir;
        m_Options.packageFile = found.packageFile;
        Engine::Log::Info("Playing {}", found.packageFile.empty() ? "the assets in '" + found.assetsDir + "'"
                                                                  : "the pack '" + found.packageFile + "'");
    }
    if (m_Options.packageFile.empty() &&
        !std::filesystem::is_directory(std::filesystem::path(m_Options.assetsDir) / "Game")) {
        std::cerr << "quarn: '" << m_Options.assetsDir << "' holds no Game/ folder of assets\n";
        return false;
    }
    const bool defaultDataDir = m_Options.dataDir.empty();
    if (defaultDataDir) {
        m_Options.dataDir = DefaultDataDir();
    }
    std::error_code ec;
    const bool made = std::filesystem::create_directories(m_Options.dataDir, ec);
    if (ec) {
        std::cerr << "quarn: can't make the data folder '" << m_Options.dataDir << "': " << ec.message()
                  << "\n";
        return false;
    }
    // The saves hold their keys: the folder the game makes for them is its owner's alone. A
    // folder given with --data-dir that existed already is left as its owner set it.
    if (made || defaultDataDir) {
        std::filesystem::permissions(m_Options.dataDir, std::filesystem::perms::owner_all, ec);
    }
    for (const auto& [option, file] : {std::pair{"--screenshot", &m_Options.screenshotFile},
                                       std::pair{"--dump-state", &m_Options.dumpStateFile},
                                       std::pair{"--text-boxes", &m_Options.textBoxesFile}}) {
        if (!file->empty() && !CanWriteFile(*file)) {
            std::cerr << "quarn: " << option << " can't write '" << *file
                      << "': its folder is missing or read-only\n";
            return false;
        }
    }
    Kernel::StorageSettings::SetDataFolder(m_Options.dataDir);
    if (!m_Options.scriptFile.empty()) {
        std::string error;
        if (!m_Script.Load(m_Options.scriptFile, &error)) {
            std::cerr << "quarn: " << error << "\n";
            return false;
        }
        m_HasScript = true;
    }
    if (m_Options.autoplay) {
        m_Bot = std::make_unique<Bot::AutoPlayer>(m_Services.game.Services());
        std::string error;
        if (!m_Options.economyFile.empty() && !m_Bot->OpenEconomy(m_Options.economyFile, &error)) {
            std::cerr << "quarn: " << error << "\n";
            return false;
        }
    }
    return true;
}

nlohmann::ordered_json QuarnApp::Summary() const {
    nlohmann::ordered_json extra = BotSummary();
    if (m_SteadyStart) {
        extra["frame"] = {{"steadyFrames", m_SteadyFrames},
                          {"steadyAllocations", m_SteadyAllocations},
                          {"steadyJoinAllocations", m_SteadyJoinAllocations},
                          {"steadyUiRebuilds", m_SteadyUiRebuilds}};
    }
    return extra;
}

nlohmann::ordered_json QuarnApp::BotSummary() const {
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    if (!m_Bot) {
        return extra;
    }
    const Bot::AutoPlayer::Summary& s = m_Bot->GetSummary();
    auto when = [](const std::optional<double>& t) -> nlohmann::ordered_json {
        return t ? nlohmann::ordered_json(*t) : nlohmann::ordered_json(nullptr);
    };
    extra["bot"] = {{"worldsCompleted", s.worldsCompleted},
                    {"reachedWorld2", when(s.reachedWorld2)},
                    {"finished", when(s.finished)},
                    {"purchases", s.purchases},
                    {"voyages", s.voyages},
                    {"chestsOpened", s.chestsOpened},
                    {"sandDug", s.flows.dug},
                    {"sandTraded", s.flows.traded},
                    {"sandFromBuildings", s.flows.buildings}};
    return extra;
}

void QuarnApp::StartFramework() {
    Framework::GameEntrySettings settings;
    settings.assetRoot = m_Options.assetsDir;
    settings.packagePath = m_Options.packageFile;
    settings.packageMode = !m_Options.packageFile.empty();
    settings.dataFolder = m_Options.dataDir;
    // Headless runs and screenshots open no sound device: nobody hears the clips.
    settings.decodeSounds = !m_Options.headless && m_Options.screenshotFile.empty();
    Framework::GameEntry::Create<GameEntry>(settings);
    BrowserHooks::SetGame(m_Services.game);
    if (!m_Options.language.empty() && Framework::GameEntry::Setting) {
        // Chosen on the command line: kept as if picked in the settings panel.
        Framework::GameEntry::Setting->SetString(Constant::Setting::Language, m_Options.language);
        Framework::GameEntry::Setting->Save();
    }
    Framework::ProcedureComponent* procedures = Framework::GameEntry::Procedure;
    procedures->AddProcedure<ProcedureLaunch>("ProcedureLaunch");
    procedures->AddProcedure<ProcedureSplash>("ProcedureSplash");
    procedures->AddProcedure<ProcedureInitResources>("ProcedureInitResources");
    procedures->AddProcedure<ProcedurePreload>("ProcedurePreload", m_Services);
    procedures->AddProcedure<ProcedureBoot>("ProcedureBoot", m_Services);
    procedures->AddProcedure<ProcedureChangeScene>("ProcedureChangeScene", m_Services);
    procedures->AddProcedure<ProcedureMain>("ProcedureMain");
    procedures->StartProcedure<ProcedureLaunch>();
}

std::optional<std::string> QuarnApp::FindBootError() const {
    Framework::ProcedureComponent* procedures = Framework::GameEntry::Procedure;
    if (!procedures) {
        return std::nullopt;
    }
    if (auto* preload = procedures->GetProcedure<ProcedurePreload>();
        preload && procedures->IsCurrent<ProcedurePreload>() && !preload->GetErrors().empty()) {
        return preload->GetErrors().front();
    }
    if (auto* init = procedures->GetProcedure<ProcedureInitResources>(); init && !init->GetError().empty()) {
        return init->GetError();
    }
    if (auto* change = procedures->GetProcedure<ProcedureChangeScene>();
        change && !change->GetError().empty()) {
        return change->GetError();
    }
    if (const std::string& layout = m_Services.layouts.GetError(); !layout.empty()) {
        return layout;
    }
    if (const Quarn::GameBaseController* controller = m_Services.game.GameController();
        controller && !controller->GetBuildError().empty()) {
        return controller->GetBuildError();
    }
    return std::nullopt;
}

bool QuarnApp::IsWorldRunning() const {
    Framework::ProcedureComponent* procedures = Framework::GameEntry::Procedure;
    if (!procedures || !procedures->IsCurrent<ProcedureMain>()) {
        return false;
    }
    const Quarn::GameBaseController* controller = m_Services.game.GameController();
    if (!controller || !controller->IsStarted()) {
        return false;
    }
    // Running for the player means playable: the loading mask has faded away.
    const Engine::GameObject* mask = Loading::GetMask();
    return !mask || !mask->IsActiveSelf();
}

void QuarnApp::CountSteadyAllocations() {
    if (!m_WorldStartTime) {
        return;
    }
    const uint64_t now = Engine::AllocationCounter::GetThisThread();
    const uint64_t joins = Engine::AllocationCounter::GetThisThreadAside();
    const uint64_t rebuilds = Engine::UiSystem::Get().GetBatchRebuildCount();
    if (m_SteadyStart) {
        m_SteadyAllocations = now - *m_SteadyStart;
        m_SteadyJoinAllocations = joins - m_SteadyJoinStart;
        m_SteadyUiRebuilds = rebuilds - m_SteadyUiStart;
        ++m_SteadyFrames;
    } else if (m_Time - *m_WorldStartTime >= STEADY_AFTER) {
        m_SteadyStart = now;
        m_SteadyJoinStart = joins;
        m_SteadyUiStart = rebuilds;
    }
}

bool QuarnApp::OnFrame(float delta) {
    // First: what lies between two calls is one whole frame.
    CountSteadyAllocations();
    if (m_BootError.empty()) {
        if (auto error = FindBootError()) {
            m_BootError = *error;
            BrowserHooks::SetBootError(m_BootError);
            BootErrorScreen::Show(m_BootError);
            if (m_Options.headless) {
                return false;
            }
        }
    }
    if (!m_WorldStartTime && IsWorldRunning()) {
        m_WorldStartTime = m_Time;
        Engine::Log::Info("World {} is running", m_Services.game.Services().User().World.Value());
        if (m_HasScript) {
            m_Script.SetStickResolver([this] {
                // The stick of the start form (looked for once, not at every entry: the search
                // walks the scenes); the screen's lower middle when there is none.
                if (!m_Stick) {
                    m_Stick = Engine::SceneManager::FindObjectOfType<Quarn::InputJoystick>();
                }
                if (const Quarn::InputJoystick* stick = m_Stick.Get()) {
                    return stick->GetStickGeometry();
                }
                return Engine::InputScript::StickGeometry{
                    {Engine::Screen::GetWidth() * 0.5f, Engine::Screen::GetHeight() * 0.2f},
                    Engine::Screen::GetWidth() * 0.15f};
            });
            m_Script.Start();
        }
    }
    if (m_HasScript && m_WorldStartTime) {
        m_Script.Feed(m_Time - *m_WorldStartTime);
    }
    if (m_Bot && m_WorldStartTime) {
        m_Bot->Update(m_Time - *m_WorldStartTime, delta);
    }
    if (m_Options.seconds && m_Time >= *m_Options.seconds) {
        return false;
    }
    const bool fixedRun = m_Options.headless || !m_Options.screenshotFile.empty();
    if (fixedRun && !m_Options.frames && !m_Options.seconds && m_WorldStartTime) {
        // A bot plays until both worlds are bought out; otherwise a second of the running world.
        if (m_Bot ? m_Bot->IsFinished() : m_Time - *m_WorldStartTime >= DEFAULT_RUN_AFTER_WORLD) {
            return false;
        }
    }
    m_Time += delta;
    return true;
}

void QuarnApp::SetWindowIcon(Engine::Application& application) {
    if (m_Options.headless || !m_Options.screenshotFile.empty() || !Framework::GameEntry::Resource) {
        return;
    }
    std::string error;
    const Framework::AssetBytes bytes = Framework::GameEntry::Resource->ReadAssetBytes(ICON_ASSET, &error);
    std::shared_ptr<Engine::Texture> icon =
        bytes ? Engine::Texture::LoadFromMemory(bytes->data(), bytes->size(), "AppIcon") : nullptr;
    if (!icon) {
        Engine::Log::Warning("The window has no icon: '{}' {}", ICON_ASSET,
                             error.empty() ? "is no image" : error);
        return;
    }
    application.SetWindowIcon(icon->Pixels(), icon->GetWidth(), icon->GetHeight());
}

int QuarnApp::Run() {
    if (!SetUp()) {
        return 1;
    }
    Engine::AppOptions app;
    app.headless = m_Options.headless;
    app.width = m_Options.width;
    app.height = m_Options.height;
    app.screenshotPath = m_Options.screenshotFile;
    const bool window = !m_Options.headless && m_Options.screenshotFile.empty();
    // A window of the default size shrinks to fit the display; a size asked for is kept.
    app.fitDisplay = window && !m_Options.sizeGiven;
    app.fullscreen = window && m_Options.fullscreen;
    app.fixedStep = static_cast<float>(m_Options.dt);
    if (m_Options.frames) {
        app.frames = static_cast<int>(std::min<int64_t>(*m_Options.frames, std::numeric_limits<int>::max()));
    }
    int code = 1;
    {
        // On the heap: in the browser Run hands the frames to the page and main's stack is gone
        // while they run.
        auto application = std::make_unique<Engine::Application>(app);
        if (!application->Start()) {
            std::cerr << "quarn: can't open the game's window or its off-screen stand-in\n";
            return 1;
        }
#ifndef __EMSCRIPTEN__
        // In the browser the page sizes the canvas (full screen, at the device's pixel ratio)
        // and the screen follows it; so does a window fitted to the display.
        if (!app.fitDisplay && !app.fullscreen) {
            Engine::Screen::SetResolution(m_Options.width, m_Options.height, false);
        }
#endif
        Engine::Graphics::PrepareBuiltInShaders();
        StartFramework();
        SetWindowIcon(*application);
        application->SetBackHook([] {
            if (Framework::GameEntry::UI) {
                BackKey::Press(*Framework::GameEntry::UI);
            }
        });
        application->SetFrameHook([this](float delta) { return OnFrame(delta); });
        code = application->Run();
        if (!m_Options.dumpStateFile.empty() &&
            !StateDump::Write(m_Options.dumpStateFile, m_Services.game, m_BootError, Summary())) {
            std::cerr << "quarn: can't write the state dump '" << m_Options.dumpStateFile << "'\n";
            code = code == 0 ? 1 : code;
        }
        if (!m_Options.textBoxesFile.empty() && !TextBoxes::Write(m_Options.textBoxesFile)) {
            std::cerr << "quarn: can't write the text boxes '" << m_Options.textBoxesFile << "'\n";
            code = code == 0 ? 1 : code;
        }
        Engine::Runtime::Reset();
    }
    if (!m_BootError.empty()) {
        std::cerr << "quarn: the game could not start: " << m_BootError << "\n";
        return 1;
    }
    return code;
}

} // namespace Game

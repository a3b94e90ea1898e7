// Renders a form of the game off screen over a plain backdrop and writes it as a PNG, to check
// layout, art and safe-area handling by eye:
//   quarn-form-preview out.png [--size WxH] [--insets LEFT,RIGHT,TOP,BOTTOM] [--form N]
//                      [--scroll-end] [--text-boxes TEXTS.json]
// The upgrade form (3) is shown with 45 gold and a mix of levels: some rows affordable,
// some grey, dig power at its highest level; --scroll-end shows the end of its list.
#include "app/CommandLine.h"
#include "app/GameEntry.h"
#include "app/TextBoxes.h"
#include "data/lookups/ExpDataExtension.h"
#include "data/lookups/UpgradeExtension.h"
#include "data/rows/DRExp.h"
#include "data/rows/DRItem.h"
#include "data/rows/DRUIForm.h"
#include "data/rows/DRUpgrade.h"
#include "data/user/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/AlertInfo.h"
#include "game/buildings/BoatScript.h"
#include "game/language/Languages.h"
#include "game/language/Texts.h"
#include "ui/GuiForm.h"
#include "ui/UI.h"
#include "ui/UIExtension.h"
#include "ui/UpgradeForm.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct PreviewOptions {
    std::string out = "form-preview.png";
    int width = 1080;
    int height = 2280;
    float insets[4] = {0, 0, 0, 0};
    int form = 1;
    bool scrollEnd = false;
    std::string textBoxes; // where the form's texts lie, for quarn-contrast
};

// Reads one text table and parses it into a new table of row type T. It uses the Resource and
// DataTable components, so GameEntry::Create has to run first.
template <class T> bool LoadTable(const std::string& name) {
    std::string error;
    auto bytes =
        Framework::GameEntry::Resource->ReadAssetBytes("Assets/Game/DataTables/" + name + ".txt", &error);
    auto* table = Framework::GameEntry::DataTable->CreateDataTable<T>();
    // The parse runs only when the bytes were read, since the test stops at the missing value.
    // Both steps get the same error string, so one message serves either failure.
    if (!bytes || !table->ParseText(std::string(bytes->begin(), bytes->end()), nullptr, &error)) {
        std::fprintf(stderr, "Table %s: %s\n", name.c_str(), error.c_str());
        return false;
    }
    return true;
}

// The dictionary's strings and the glyph fonts of `language`.
bool UseLanguage(Framework::Language language) {
    std::string error;
    auto bytes =
        Framework::GameEntry::Resource->ReadAssetBytes("Assets/Game/Configs/DefaultDictionary.xml", &error);
    Framework::LocalizationComponent* localization = Framework::GameEntry::Localization;
    localization->SetLanguage(language);
    if (!bytes || !localization->ParseData(std::string(bytes->begin(), bytes->end()))) {
        std::fprintf(stderr, "The dictionary can't be read: %s\n", error.c_str());
        return false;
    }
    Game::Languages::UseFontsFor(language);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    PreviewOptions preview;
    Game::CommandLine line("quarn-form-preview",
                           "Renders a form of the game off screen over a plain backdrop.");
    CLI::App& cli = line.App();
    std::string size, insets;
    cli.add_option("OUT.png", preview.out, "The picture to write (default: form-preview.png)");
    cli.add_option("--size", size, "Screen size in pixels (default: 1080x2280)")->type_name("WxH");
    cli.add_option("--insets", insets, "Safe-area insets in pixels")->type_name("LEFT,RIGHT,TOP,BOTTOM");
    cli.add_option("--form", preview.form, "The form's id (1: start form, 3: upgrade form; default: 1)")
        ->type_name("N");
    cli.add_flag("--scroll-end", preview.scrollEnd, "Scroll the upgrade form's list to its end");
    cli.add_option("--text-boxes", preview.textBoxes,
                   "Also write where every text of the picture lies, as JSON")
        ->type_name("FILE.json");
    std::string language = "English";
    cli.add_option("--language", language,
                   "The interface language: English, ChineseSimplified, ChineseTraditional or Korean")
        ->type_name("NAME");
    if (auto code = line.Parse(argc, argv)) {
        return *code;
    }
    float* v = preview.insets;
    if ((!size.empty() && (std::sscanf(size.c_str(), "%dx%d", &preview.width, &preview.height) != 2 ||
                           preview.width <= 0 || preview.height <= 0)) ||
        (!insets.empty() && std::sscanf(insets.c_str(), "%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3]) != 4)) {
        std::fprintf(stderr, "quarn-form-preview: --size needs WxH and --insets four numbers\n");
        return 2;
    }
    Engine::AppOptions options;
    options.screenshotPath = preview.out;
    options.width = preview.width;
    options.height = preview.height;
    options.frames = 40; // the template arrives, then the fade-in ends
    Engine::Application app(options);
    if (!app.Start()) {
        std::fprintf(stderr, "Can't open an off-screen context\n");
        return 1;
    }
    Engine::Screen::SetSimulatedInsets(preview.insets[0], preview.insets[1], preview.insets[2],
                                       preview.insets[3]);
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->backgroundColor = {0.45f, 0.75f, 0.55f, 1};

    Framework::GameEntrySettings settings;
    settings.assetRoot = std::string(QUARN_SOURCE_DIR) + "/assets";
    settings.dataFolder = std::filesystem::temp_directory_path() / "quarn-form-preview";
    Framework::GameEntry::Create<Game::GameEntry>(settings);
    if (!LoadTable<Game::DRUIForm>("UIForm") || !LoadTable<Game::DRExp>("Exp") ||
        !LoadTable<Game::DRUpgrade>("Upgrade") || !LoadTable<Game::DRItem>("Item")) {
        return 1;
    }
    Game::ExpDataExtension::OnInit(*Framework::GameEntry::DataTable);
    Game::UpgradeExtension::OnInit(*Framework::GameEntry::DataTable);
    Game::UserData& user = Game::UserData::Instance();
    user.Gold.SetValue(12345);
    user.Sand.SetValue(678);
    user.Exp.SetValue(45);
    if (preview.form == static_cast<int>(Game::UIFormId::Upgrade)) {
        user.Gold.SetValue(45);
        for (auto [type, level] : {std::pair{1, 10}, {2, 3}, {3, 2}, {4, 1}, {5, 4}, {6, 1}, {7, 2}}) {
            user.UpgradeLevel.Set(type, level);
        }
    }
    const auto chosen = Framework::ParseLanguage(language);
    if (!chosen || !Game::Languages::IsAccepted(*chosen)) {
        std::fprintf(stderr, "quarn-form-preview: --language needs English, ChineseSimplified, "
                             "ChineseTraditional or Korean\n");
        return 2;
    }
    if (!UseLanguage(*chosen)) {
        return 1;
    }
    Game::UI::Init();
    // The travel question, as the boat asks it.
    Game::AlertInfo question;
    question.Content = Quarn::BoatScript::TravelQuestion(2);
    question.YesLabel = Game::Texts::Get("Alert.Yes", "Yes");
    question.NoLabel = Game::Texts::Get("Alert.No", "No");
    const int32_t treasure = 10;
    const void* userData =
        preview.form == static_cast<int>(Game::UIFormId::AlertForm)     ? static_cast<const void*>(&question)
        : preview.form == static_cast<int>(Game::UIFormId::TreasureGot) ? static_cast<const void*>(&treasure)
                                                                        : nullptr;
    if (!Game::UIExtension::OpenUIForm(*Framework::GameEntry::UI, static_cast<Game::UIFormId>(preview.form),
                                       userData)) {
        std::fprintf(stderr, "Form %d could not be opened\n", preview.form);
        return 1;
    }
    if (preview.scrollEnd) {
        // Once the form is up, scroll its list as far as it goes.
        app.SetFrameHook([frame = 0](float) mutable {
            if (++frame == 10) {
                auto* form = dynamic_cast<Game::UpgradeForm*>(
                    Game::UIExtension::GetUIForm(*Framework::GameEntry::UI, Game::UIFormId::Upgrade));
                if (form && form->GetList()) {
                    form->GetList()->ScrollToItem(form->GetList()->ItemCount() - 1);
                }
            }
            return true;
        });
    }
    const int code = app.Run();
    if (code == 0 && !preview.textBoxes.empty() && !Game::TextBoxes::Write(preview.textBoxes)) {
        std::fprintf(stderr, "quarn-form-preview: can't write %s\n", preview.textBoxes.c_str());
        return 1;
    }
    return code;
}

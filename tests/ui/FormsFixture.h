#pragma once

#include "framework/FrameworkFixture.h"

#include "data/rows/DRUIForm.h"
#include "engine/tween/Tweens.h"
#include "framework/GameEntry.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/ui/UIComponent.h"
#include "ui/UIComponents.h"
#include "ui/UIRoot.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace QuarnTest {

// The framework with the game's UI root, groups, component types and the shipped "UIForm"
// rows; tests write the form templates they need.
class FormsTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Game::UIComponents::Register(*Framework::GameEntry::Components);
        root = Game::UIRoot::Build(*Framework::GameEntry::UI);
        auto* table = Framework::GameEntry::DataTable->CreateDataTable<Game::DRUIForm>();
        std::string error;
        ASSERT_TRUE(table->ParseText(ReadShipped("DataTables/UIForm.txt"), nullptr, &error)) << error;
        ui = Framework::GameEntry::UI;
    }
    void TearDown() override {
        Engine::Tweens::KillAll();
        FrameworkTest::TearDown();
    }
    // A shipped asset's text, by its path under assets/Game/.
    static std::string ReadShipped(const std::string& path) {
        std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/assets/Game/" + path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The shipped forms, sprites and icons, into the test's asset folder.
    void CopyShippedUI() {
        std::filesystem::create_directories(assets.Path() / "Game");
        std::filesystem::copy(std::string(QUARN_SOURCE_DIR) + "/assets/Game/UI",
                              assets.Path() / "Game" / "UI", std::filesystem::copy_options::recursive);
    }
    // Writes the template of a form asset name (as the "UIForm" rows name them).
    void WriteForm(const std::string& assetName, const std::string& json) {
        assets.Write("Game/UI/UIForms/" + assetName + ".prefab", json);
    }
    // Frames until no form is loading (templates arrive in later frames).
    void StepUntilLoaded(int limit = 10) {
        for (int i = 0; i < limit; ++i) {
            Step();
        }
    }

    Engine::GameObject* root = nullptr;
    Framework::UIComponent* ui = nullptr;
};

} // namespace QuarnTest

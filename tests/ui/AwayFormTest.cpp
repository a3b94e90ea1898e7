// The "while you were away" form from its shipped template: what it says about the time away
// and the sand gathered, and its one button, which runs the opener's action once and closes it.
#include "FormsFixture.h"

#include "ui/AwayForm.h"
#include "ui/UIExtension.h"

#include <filesystem>

using Game::AwayForm;
using Game::UIExtension;
using Game::UIFormId;

namespace {

class AwayFormTest : public QuarnTest::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        std::filesystem::create_directories(assets.Path() / "Game" / "UI");
        std::filesystem::copy(std::filesystem::path(QUARN_SOURCE_DIR) / "assets" / "Game" / "UI" / "Sprites",
                              assets.Path() / "Game" / "UI" / "Sprites",
                              std::filesystem::copy_options::recursive);
        WriteForm("AwayForm", ReadShipped("UI/UIForms/AwayForm.prefab"));
    }
    AwayForm* Open(const AwayForm::AwayInfo& info) {
        EXPECT_TRUE(UIExtension::OpenUIForm(*ui, UIFormId::Away, &info).has_value());
        StepUntilLoaded();
        return dynamic_cast<AwayForm*>(UIExtension::GetUIForm(*ui, UIFormId::Away));
    }
};

TEST_F(AwayFormTest, ItShowsTheTimeAwayAndTheSandGatheredAndClosesOnItsButtonOnce) {
    int closed = 0;
    AwayForm::AwayInfo info;
    info.Seconds = 3 * 3600 + 20 * 60 + 59;
    info.Sand = 2160;
    info.CloseAction = [&closed] { ++closed; };
    AwayForm* form = Open(info);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->Title && form->InfoLabel && form->SandLabel && form->OkBtn);
    EXPECT_EQ(form->Title->GetText(), "While you were away");
    EXPECT_NE(form->InfoLabel->GetText().find("3 h 20 min"), std::string::npos) << form->InfoLabel->GetText();
    EXPECT_EQ(form->SandLabel->GetText(), "+2.16K sand");
    form->OkBtn->onClick.Invoke();
    Step(2);
    form->OkHandle(); // a tap during the fade-out
    EXPECT_EQ(closed, 1);
    StepUntilLoaded(30);
    EXPECT_FALSE(UIExtension::HasUIForm(*ui, UIFormId::Away));
}

TEST_F(AwayFormTest, TheTimeAwayIsWordedInHoursAndMinutes) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    for (const Case& c :
         {Case{59, "1 min"}, Case{45 * 60, "45 min"}, Case{8 * 3600, "8 h"}, Case{3600 + 60, "1 h 1 min"}}) {
        EXPECT_EQ(AwayForm::FormatDuration(c.seconds), c.text) << c.seconds;
    }
}

} // namespace

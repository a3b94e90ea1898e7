#include "ui/WinForm.h"
#include "data/user/UserData.h"
#include "framework/localization/LocalizationComponent.h"

#include <gtest/gtest.h>

using Game::UserData;
using Game::WinForm;

// The story fills the dictionary's places in order: time, sand, gold, workers, chests, upgrades.
TEST(WinFormTest, TheStoryTellsTheRunInTheDictionarysWords) {
    UserData::ResetInstance();
    UserData& user = UserData::Instance();
    user.SandDug.SetValue(12345);
    user.GoldEarned.SetValue(980);
    user.WorkersHired.SetValue(4);
    user.ChestsFound.SetValue(7);
    user.UpgradeLevel.Set(1, 6); // five levels bought
    user.UpgradeLevel.Set(2, 1); // none
    Framework::LocalizationComponent localization;
    localization.AddRawString("Win.Story", "{0}|{1}|{2}|{3}|{4}|{5}");
    struct Case {
        int32_t seconds;
        const char* time;
    };
    for (const Case& c :
         {Case{0, "0 min"}, Case{89, "1 min"}, Case{3599, "1 h 0 min"}, Case{4330, "1 h 12 min"}}) {
        user.PlaySeconds.SetValue(c.seconds);
        EXPECT_EQ(WinForm::Story(user, &localization), std::string(c.time) + "|12.35K|980|4|7|5")
            << c.seconds;
    }
    EXPECT_EQ(WinForm::Story(user, nullptr), "");
    UserData::ResetInstance();
}

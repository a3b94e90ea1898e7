#pragma once

#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include "framework/GameEntry.h"

namespace QuarnTest {

// A framework object over a temporary asset folder; tests write the assets they need.
class FrameworkTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Framework::GameEntrySettings settings;
        settings.assetRoot = assets.Path();
        settings.dataFolder = assets.Path() / "data";
        Framework::GameEntry::Create(settings);
        Step(); // managers live
    }

    TempFolder assets;
};

} // namespace QuarnTest

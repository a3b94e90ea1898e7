#include "support/TestWorld.h"

#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/QuarnContext.h"

namespace {

TEST(GameAppTest, ResolutionIsCappedToA1080ShortSide) {
    struct Case {
        int w, h, expectW, expectH;
    };
    const Case cases[] = {
        {1440, 3040, 1080, 2280}, // portrait
        {3040, 1440, 2280, 1080}, // landscape
        {1080, 2400, 1080, 2400}, // short side already 1080
        {540, 1140, 540, 1140},   // small windows stay
        {1125, 2436, 1080, 2339}, // 2338.56 rounds up
    };
    for (const Case& c : cases) {
        const auto [w, h] = Game::GameApp::CappedResolution(c.w, c.h);
        EXPECT_EQ(w, c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.expectH) << c.w << "x" << c.h;
    }
}

class GameAppHostTest : public QuarnTest::WorldTest {
protected:
    void TearDown() override {
        Game::GameApp::ResetForTests();
        WorldTest::TearDown();
    }
};

TEST_F(GameAppHostTest, InitTwiceMakesOneHostThatSurvivesSceneChanges) {
    Game::QuarnContext game;
    Game::GameApp::Init(game);
    Game::GameApp::Init(game);
    const auto hosts = Engine::SceneManager::FindObjectsOfType<Game::GameApp>(true);
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0]->GetGameObject()->GetName(), "GameApp");
    EXPECT_EQ(hosts[0]->GetGameObject()->GetScene(), Engine::SceneManager::GetDontDestroyOnLoadScene());
}

} // namespace

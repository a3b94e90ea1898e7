// The game's sounds at their moments: strokes, arrivals, level-ups and world changes, heard
// through the real sound manager over a silent audio system.
#include "DropsFixture.h"

#include "data/lookups/ItemId.h"
#include "data/lookups/SoundId.h"
#include "data/rows/DRMusic.h"
#include "data/rows/DRSound.h"
#include "data/settings/GlobalSetting.h"
#include "engine/audio/AudioSystem.h"
#include "framework/sound/SoundComponent.h"
#include "game/AssetUtility.h"
#include "game/holes/HoleScript.h"
#include "game/sound/SoundExtension.h"

#include <fstream>
#include <iterator>

using namespace Quarn;
using QuarnTest::LoadText;
using QuarnTest::ReadShippedTable;

namespace {

// Reads a shipped asset whole into memory. substr(7) drops the leading "Assets/", so
// "Assets/Game/Music/Music_World2.ogg" is read from assets/Game/Music/Music_World2.ogg. The name
// must have at least those seven characters, and a file that can't be opened gives an empty buffer
// rather than an error here.
Framework::AssetBytes ShippedBytes(const std::string& assetName) {
    // "Assets/Game/..." names a file under the repository's assets/ folder.
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/assets/" + assetName.substr(7), std::ios::binary);
    return std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
}

// Adds shipped sounds and music to the drops world, so a test can act on the game and then read
// back which sounds were asked for, at what pitch and from which asset.
class GameSoundTest : public QuarnTest::DropsTest {
protected:
    void SetUp() override {
        DropsTest::SetUp();
        audio = std::make_unique<Engine::AudioSystem>(std::make_unique<Engine::SilentAudioDevice>());
        Framework::DataTableComponent& tables = *Framework::GameEntry::DataTable;
        // Both tables must be in before the loops below, which walk their rows to find the clips
        // to register.
        ASSERT_TRUE(LoadText<Game::DRSound>(tables, ReadShippedTable("Sound")));
        ASSERT_TRUE(LoadText<Game::DRMusic>(tables, ReadShippedTable("Music")));
        Framework::SoundComponent& sound = *Framework::GameEntry::Sound;
        std::string error;
        for (const Game::DRSound* row : tables.GetDataTable<Game::DRSound>()->GetAllDataRows()) {
            const std::string name = Game::AssetUtility::GetSoundAsset(row->AssetName());
            ASSERT_TRUE(sound.AddSound(name, ShippedBytes(name), row->Loop(), &error)) << error;
        }
        // Music is registered as looping whatever its row says, while a sound takes the flag from
        // its row.
        for (const Game::DRMusic* row : tables.GetDataTable<Game::DRMusic>()->GetAllDataRows()) {
            const std::string name = Game::AssetUtility::GetMusicAsset(row->AssetName());
            ASSERT_TRUE(sound.AddSound(name, ShippedBytes(name), true, &error)) << error;
        }
        setting = Engine::GameObject::Create("Settings")->AddComponent<Game::GlobalSetting>();
        // The chained assignment sets all three odds to zero for the tests of this fixture.
        setting->GoldShovelOdds = setting->SilverShovelOdds = setting->GoldBagOdds = 0;
    }
    void TearDown() override {
        // Torn down in the reverse order of SetUp: the audio system was made after the base world,
        // so it goes first.
        audio.reset();
        DropsTest::TearDown();
    }
    // The sounds asked for so far with this row id.
    std::vector<Framework::PlayedSound> Played(int soundId) const {
        // The sound component keeps its record over the whole test, so counts add up from one
        // check to the next. The group is compared as well as the id, which keeps anything played
        // in another group out of the count. The result is a copy and doesn't grow with later
        // sounds.
        std::vector<Framework::PlayedSound> out;
        for (const Framework::PlayedSound& p : Framework::GameEntry::Sound->GetPlayedSounds()) {
            if (p.tag == soundId && *p.group == "Sound") {
                out.push_back(p);
            }
        }
        return out;
    }
    // Finds the first available hole whose config id is 1, or null if there is none, which callers
    // must check. The controller keeps ownership of the hole.
    HoleScript* OpenHole() const {
        for (const auto& h : controller->GetHoleScripts()) {
            if (h->Available() && h->Data()->Config->Id() == 1) {
                return h.get();
            }
        }
        return nullptr;
    }

    std::unique_ptr<Engine::AudioSystem> audio;
    Game::GlobalSetting* setting = nullptr;
};

TEST_F(GameSoundTest, EveryStrokeAndEveryArrivalIsHeardAndQuickPickupsClimbToACap) {
    HoleScript* hole = OpenHole();
    ASSERT_NE(hole, nullptr);
    const Engine::Vector3 at = hole->GetGameObject()->GetTransform()->GetPosition();
    player->CacheTransform()->SetPosition(at - Engine::Vector3(0, 0, 1.5f));
    player->CacheTransform()->SetForward({0, 0, 1});
    player->Atk = 1;
    controller->GetDigging().Dig(player);
    controller->GetDigging().Dig(player);
    EXPECT_EQ(Played(Game::SoundId::DIG).size(), 2u);
    player->CacheTransform()->SetForward({0, 0, -1});
    controller->GetDigging().Dig(player); // a swing at nothing is silent
    EXPECT_EQ(Played(Game::SoundId::DIG).size(), 2u);
    Step(2, DT); // what the strokes threw shows, and is cleared away
    Raise(QuarnEvent::HIDE_DROP);

    // Twelve drops land together: each arrival chimes, each a step higher, up to the cap.
    for (int i = 0; i < 12; ++i) {
        controller->GetDrops().DropItem(NextToPlayer(i % 2 ? 0.6f : -0.6f), Game::ItemId::SAND, 1,
                                        0.5f * static_cast<float>(i));
    }
    Step(1, DT); // the drops show
    StepUntilNoDrops(600);
    const std::vector<Framework::PlayedSound> pickups = Played(Game::SoundId::PICKUP_SAND);
    ASSERT_EQ(pickups.size(), 12u);
    EXPECT_FLOAT_EQ(pickups.front().pitch, 1.0f);
    for (size_t i = 1; i < pickups.size(); ++i) {
        EXPECT_GE(pickups[i].pitch, pickups[i - 1].pitch);
    }
    EXPECT_FLOAT_EQ(pickups.back().pitch, Game::SoundExtension::PICKUP_PITCH_MAX);

    // After a pause the next one starts low again; gold has its own clip.
    Step(60, DT);
    controller->GetDrops().DropItem(NextToPlayer(0.6f), Game::ItemId::GOLD, 3, 0.0f);
    Step(1, DT); // the drops show
    StepUntilNoDrops(600);
    ASSERT_EQ(Played(Game::SoundId::PICKUP_GOLD).size(), 1u);
    EXPECT_FLOAT_EQ(Played(Game::SoundId::PICKUP_GOLD)[0].pitch, 1.0f);
    EXPECT_EQ(*Played(Game::SoundId::PICKUP_GOLD)[0].assetName, "Assets/Game/Sounds/Sound_PickupGold.ogg");
}

TEST_F(GameSoundTest, DiggingOutLevelUpsAndPowerUpsHaveTheirSounds) {
    HoleScript* hole = OpenHole();
    ASSERT_NE(hole, nullptr);
    hole->OnDig(100);
    EXPECT_EQ(Played(Game::SoundId::HOLE_COMPLETE).size(), 1u);
    Game::UserData::Instance().Level.SetValue(Game::UserData::Instance().Level.Value() + 1);
    EXPECT_EQ(Played(Game::SoundId::LEVEL_UP).size(), 1u);
    controller->GetDrops().GotItem(Game::ItemId::SILVER_SHOVEL);
    EXPECT_EQ(Played(Game::SoundId::POWER_UP).size(), 1u);
}

TEST_F(GameSoundTest, EachWorldLoopsItsOwnMusic) {
    // The saved world number is set before loading, so that it agrees with the world passed to
    // LoadWorld.
    Game::UserData::Instance().World.SetValue(2);
    controller->LoadWorld(2, 1);
    EXPECT_EQ(Game::SoundExtension::GetMusicAssetName(), "Assets/Game/Music/Music_World2.ogg");
    // A world without a track of its own keeps to the first.
    Game::SoundExtension::PlayWorldMusic(9);
    EXPECT_EQ(Game::SoundExtension::GetMusicAssetName(), "Assets/Game/Music/Music_World1.ogg");
    // No frame runs between the switch and this count, so the old loop is still playing beside the
    // new one.
    EXPECT_EQ(audio->GetMixer().GetPlayingCount(), 2u) << "world 2's loop fades out under it";
}

} // namespace

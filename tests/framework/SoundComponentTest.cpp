#include "FrameworkFixture.h"

#include "engine/audio/AudioSystem.h"
#include "framework/sound/SoundComponent.h"

#include <algorithm>
#include <fstream>
#include <iterator>

using namespace Framework;

namespace {

std::string ShippedText(const std::string& relative) {
    // Opened as binary so that no byte of the Ogg data is changed on reading. A file that cannot
    // be opened gives an empty string and no error here.
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/assets/Game/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

AssetBytes SharedBytes(const std::string& text) {
    return std::make_shared<const std::vector<uint8_t>>(text.begin(), text.end());
}

// The sound manager over a silent audio system, with a real clip and a real music loop.
class SoundComponentTest : public QuarnTest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        sound = GameEntry::Sound;
        std::string error;
        ASSERT_TRUE(
            sound->AddSound("click", SharedBytes(ShippedText("Sounds/UISound_Click.ogg")), false, &error))
            << error;
        ASSERT_TRUE(
            sound->AddSound("water", SharedBytes(ShippedText("Sounds/Sound_BoatRide.ogg")), false, &error))
            << error;
        ASSERT_TRUE(
            sound->AddSound("music1", SharedBytes(ShippedText("Music/Music_World1.ogg")), true, &error))
            << error;
        ASSERT_TRUE(
            sound->AddSound("music2", SharedBytes(ShippedText("Music/Music_World2.ogg")), true, &error))
            << error;
    }
    // The loudest sample of the next `frames` mixed frames.
    float MixPeak(size_t frames) {
        std::vector<float> out(frames * 2);
        audio.GetMixer().Mix(out.data(), frames);
        float peak = 0;
        for (float s : out) {
            peak = std::max(peak, std::fabs(s));
        }
        return peak;
    }

    // A member with an initialiser, so it exists before SetUp runs. The tests reach its mixer
    // directly to count voices and to mix.
    Engine::AudioSystem audio{std::make_unique<Engine::SilentAudioDevice>()};
    SoundComponent* sound = nullptr;
};

TEST_F(SoundComponentTest, SoundsLoadThroughTheResourceManagerAndBadFilesSayWhy) {
    assets.Write("Game/Sounds/Good.ogg", ShippedText("Sounds/UISound_Click.ogg"));
    assets.Write("Game/Sounds/Broken.ogg", "this is not a sound");
    std::vector<std::string> loaded;
    std::vector<std::string> failed;
    SoundComponent::LoadSoundCallbacks callbacks;
    callbacks.success = [&](const std::string& name, const void*) { loaded.push_back(name); };
    callbacks.failure = [&](const std::string& name, const std::string& error, const void*) {
        failed.push_back(name + ": " + error);
    };
    // All four have the same priority, so the failures arrive in request order: Broken is
    // failed[0] and Missing is failed[1].
    for (const char* name : {"Assets/Game/Sounds/Good.ogg", "Assets/Game/Sounds/Broken.ogg",
                             "Assets/Game/Sounds/Missing.ogg", "Assets/../../etc/passwd"}) {
        sound->LoadSound(name, false, 0, callbacks);
    }
    EXPECT_TRUE(loaded.empty()) << "loads complete in a later frame";
    Step();
    EXPECT_EQ(loaded, std::vector<std::string>{"Assets/Game/Sounds/Good.ogg"});
    ASSERT_EQ(failed.size(), 3u);
    EXPECT_NE(failed[0].find("Broken.ogg: not an Ogg Vorbis file"), std::string::npos) << failed[0];
    EXPECT_NE(failed[1].find("Missing.ogg"), std::string::npos) << failed[1];
    EXPECT_TRUE(sound->HasSound("Assets/Game/Sounds/Good.ogg"));
    EXPECT_FALSE(sound->HasSound("Assets/Game/Sounds/Broken.ogg"));
}

TEST_F(SoundComponentTest, AMutedGroupPlaysNothingButTheHistoryKeepsWhatWasAsked) {
    sound->GetSoundGroup("UISound")->SetMute(true);
    // A muted request still gets a non-zero id, unlike a refused one, but it takes up no voice in
    // the mixer.
    EXPECT_NE(sound->PlaySound("click", "UISound", {.tag = 7}), 0);
    EXPECT_EQ(audio.GetMixer().GetPlayingCount(), 0u);
    EXPECT_EQ(MixPeak(2000), 0.0f);

    sound->GetSoundGroup("UISound")->SetMute(false);
    const int id = sound->PlaySound("click", "UISound", {.tag = 7});
    EXPECT_TRUE(sound->IsPlaying(id));
    EXPECT_GT(MixPeak(2000), 0.1f);

    // 0 is the answer for a request that cannot be met, be it for an unknown group or for a clip
    // that was not added.
    EXPECT_EQ(sound->PlaySound("click", "NoSuchGroup"), 0);
    EXPECT_EQ(sound->PlaySound("never-loaded", "UISound"), 0);
    EXPECT_EQ(sound->PlaySound("never-loaded", "UISound"), 0);
    const std::vector<std::string> lines = log.Texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Sound 'never-loaded' is not loaded."), 1)
        << "said once, not every time";

    const std::vector<PlayedSound> played = sound->GetPlayedSounds();
    // Two entries: the muted play and the audible one. The three requests that returned 0 left no
    // trace.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].tag, 7);
    EXPECT_EQ(*played[0].assetName, "click");
    EXPECT_EQ(*played[0].group, "UISound");
}

TEST_F(SoundComponentTest, OneClipSoundsAFewTimesAtOnceAndTheHistoryKeepsTheLastHundred) {
    // Asked for twice in the same moment, a clip starts once.
    EXPECT_TRUE(sound->IsPlaying(sound->PlaySound("water", "Sound")));
    EXPECT_FALSE(sound->IsPlaying(sound->PlaySound("water", "Sound")));
    EXPECT_EQ(audio.GetMixer().GetPlayingCount(), 1u);
    // Asked for again and again, the oldest of it makes room by fading out within a few milliseconds.
    for (int i = 0; i < 6; ++i) {
        // Moves time on by 0.3 between requests, so they do not count as the same moment and each
        // can start its own voice.
        Step(1, 0.3f);
        sound->PlaySound("water", "Sound");
    }
    // Mixing lets the displaced voices finish their fade; until then they would still be counted
    // and exceed the limit.
    MixPeak(1000);
    EXPECT_EQ(audio.GetMixer().GetPlayingCount(), SoundComponent::MAX_VOICES_PER_CLIP);

    // These requests all fall in one moment, yet each is recorded, so the history also holds
    // requests that start no new voice.
    for (int i = 1; i <= 130; ++i) {
        sound->PlaySound("click", "Sound", {.tag = i});
    }
    const std::vector<PlayedSound> played = sound->GetPlayedSounds();
    ASSERT_EQ(played.size(), SoundComponent::HISTORY_SIZE);
    // Of tags 1 to 130 the last hundred remain: 130 - 100 + 1 = 31 is the oldest. The earlier
    // "water" entries have been pushed out as well.
    EXPECT_EQ(played.front().tag, 31);
    EXPECT_EQ(played.back().tag, 130);
}

TEST_F(SoundComponentTest, ALoopStopsByItsTagAndOnlyItsOwn) {
    const int ride = sound->PlaySound("water", "Sound", {.loop = true, .tag = 12});
    // Same clip and same tag, but another group; the stop below names "Sound" and must leave this
    // one alone.
    const int other = sound->PlaySound("water", "UISound", {.loop = true, .tag = 12});
    MixPeak(48000 * 5);
    EXPECT_TRUE(sound->IsPlaying(ride)) << "a loop goes round";
    sound->StopSoundsTagged(12, "Sound", 0.1f);
    // Mixes 9600 frames so that the 0.1 fade can run out; the voice ends after the fade and not
    // inside the stop call.
    MixPeak(48000 / 5);
    EXPECT_FALSE(sound->IsPlaying(ride));
    EXPECT_TRUE(sound->IsPlaying(other));
}

TEST_F(SoundComponentTest, MusicCrossFadesToTheNextLoopAndTheSameLoopGoesOn) {
    ASSERT_TRUE(sound->PlayMusic("music1", "Music", 0.5f));
    EXPECT_EQ(sound->GetMusicAssetName(), "music1");
    MixPeak(48000);
    ASSERT_EQ(audio.GetMixer().GetPlayingCount(), 1u);
    // Returns true although nothing new starts: the loop asked for is already the current one.
    EXPECT_TRUE(sound->PlayMusic("music1", "Music", 0.5f));
    EXPECT_EQ(audio.GetMixer().GetPlayingCount(), 1u) << "asking again does not restart it";

    ASSERT_TRUE(sound->PlayMusic("music2", "Music", 0.5f));
    EXPECT_EQ(sound->GetMusicAssetName(), "music2");
    EXPECT_EQ(audio.GetMixer().GetPlayingCount(), 2u) << "both sound while they cross";
    // 12000 frames are less than the 0.5 fade needs, so the old loop still counts. The next 24000
    // bring the total to 36000, which is past its end.
    MixPeak(48000 / 4);
    EXPECT_EQ(audio.GetMixer().GetPlayingCount(), 2u);
    MixPeak(48000 / 2);
    EXPECT_EQ(audio.GetMixer().GetPlayingCount(), 1u) << "the old loop ends when faded out";

    EXPECT_FALSE(sound->PlayMusic("never-loaded", "Music", 0.5f));
    sound->StopMusic(0.1f);
    // The name is empty as soon as the stop is asked for, while the voice itself lasts until its
    // fade has been mixed.
    EXPECT_EQ(sound->GetMusicAssetName(), "");
    MixPeak(48000 / 5);
    EXPECT_EQ(audio.GetMixer().GetPlayingCount(), 0u);
}

TEST_F(SoundComponentTest, RunsNobodyHearsPlayMusicFromItsLengthAlone) {
    sound->SetDecodeSounds(false);
    std::string error;
    ASSERT_TRUE(sound->AddSound("quiet", SharedBytes(ShippedText("Music/Music_World2.ogg")), true, &error))
        << error;
    EXPECT_FALSE(sound->AddSound("broken", SharedBytes("this is not music"), true, &error));
    EXPECT_NE(error.find("not an Ogg Vorbis file"), std::string::npos) << error;

    ASSERT_TRUE(sound->PlayMusic("quiet", "Music", 0.5f));
    EXPECT_EQ(MixPeak(48000), 0.0f) << "a stand-in, silent";
    ASSERT_EQ(audio.GetMixer().GetPlayingCount(), 1u);
    MixPeak(48000 * 120);
    EXPECT_EQ(audio.GetMixer().GetPlayingCount(), 1u) << "the loop goes round";
}

} // namespace

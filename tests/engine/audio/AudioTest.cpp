#include "support/TestWorld.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

#include <cstdio>
#include <fstream>

using namespace Engine;

namespace {

// A clip whose every sample is `value`, `frames` long.
AudioClipPtr Constant(float value, size_t frames) {
    return std::make_shared<AudioClip>("const", std::vector<float>(frames * 2, value));
}

TEST(AudioMixerTest, GroupVolumeAndMuteScaleEverySoundOfTheGroup) {
    AudioMixer mixer;
    struct Case {
        float groupVolume;
        bool muted;
        float sourceVolume;
        float expected;
    };
    const Case cases[] = {
        {1, false, 1, 1}, {0.5f, false, 0.5f, 0.25f}, {0.8f, true, 1, 0},
        {2, false, 1, 1}, {-1, false, 1, 0},          {0.5f, false, 3, 0.5f},
    };
    for (const Case& c : cases) {
        mixer.SetGroupVolume("Music", c.groupVolume);
        mixer.SetGroupMuted("Music", c.muted);
        EXPECT_FLOAT_EQ(mixer.EffectiveVolume("Music", c.sourceVolume), c.expected);
    }
    EXPECT_FLOAT_EQ(mixer.EffectiveVolume("Unknown", 0.3f), 0.3f); // groups start at full volume

    // Mixed output follows the group, also for sounds already playing.
    mixer.SetGroupMuted("Music", false);
    mixer.SetGroupVolume("Music", 0.5f);
    mixer.Play(Constant(0.4f, 100), "Music", 1, true);
    mixer.Play(Constant(0.4f, 100), "Sound", 0.5f);
    float out[4];
    mixer.Mix(out, 2);
    EXPECT_FLOAT_EQ(out[0], 0.4f * 0.5f + 0.4f * 0.5f);
    mixer.SetGroupMuted("Music", true);
    mixer.Mix(out, 2);
    EXPECT_FLOAT_EQ(out[1], 0.2f);
}

TEST(AudioMixerTest, OnceEndsLoopWrapsAndOutputIsClamped) {
    AudioMixer mixer;
    const auto once = mixer.Play(Constant(0.9f, 3), "Sound");
    const auto looped = mixer.Play(Constant(0.9f, 3), "Sound", 1, true);
    EXPECT_EQ(mixer.Play(nullptr, "Sound"), 0u);
    std::vector<float> out(10 * 2);
    mixer.Mix(out.data(), 10);
    EXPECT_GT(out[0], 0.95f); // 1.8 bent under full scale, never clipped
    EXPECT_LT(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[3 * 2], 0.9f); // the one-shot ended after 3 frames, the loop goes on
    EXPECT_FLOAT_EQ(out[9 * 2], 0.9f);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    mixer.Stop(looped);
    EXPECT_EQ(mixer.GetPlayingCount(), 0u);
}

class AudioSourceTest : public QuarnTest::WorldTest {};

TEST_F(AudioSourceTest, SilentSystemPlaysInRealTimeAndDisableStops) {
    AudioSystem audio(std::make_unique<SilentAudioDevice>());
    GameObject* go = GameObject::Create("Speaker");
    auto* source = go->AddComponent<AudioSource>();
    source->clip = Constant(0.1f, AudioClip::SAMPLE_RATE / 10); // 0.1 s
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Step(3, 0.02f);
    EXPECT_TRUE(source->IsPlaying());
    Step(3, 0.02f);
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    Step(10, 0.02f);
    EXPECT_TRUE(source->IsPlaying());
    go->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio.GetMixer().GetPlayingCount(), 0u);
}

TEST_F(AudioSourceTest, WavFilesLoadAndBadOnesLogAnError) {
    const std::string path = std::string(QUARN_BINARY_DIR) + "/audio_test_tone.wav";
    {
        // 4 frames of 16-bit mono at 48 kHz.
        const int16_t samples[4] = {0, 16384, -16384, 32767};
        std::ofstream f(path, std::ios::binary);
        const auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        const auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4);
        u32(36 + sizeof(samples));
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(48000);
        u32(96000);
        u16(2);
        u16(16);
        f.write("data", 4);
        u32(sizeof(samples));
        f.write(reinterpret_cast<const char*>(samples), sizeof(samples));
    }
    const AudioClipPtr clip = AudioClip::LoadWav(path);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->GetFrameCount(), 4u);
    EXPECT_NEAR(clip->GetSamples()[2], 0.5f, 1e-3f); // mono went to both channels
    EXPECT_NEAR(clip->GetSamples()[3], 0.5f, 1e-3f);
    std::remove(path.c_str());

    EXPECT_EQ(AudioClip::LoadWav(path), nullptr);
    EXPECT_TRUE(log.ContainsPart("Can't read sound"));
}

} // namespace

/*
 * Checks mixing, decoding and timing of sounds without any real audio output. Mixer tests play
 * constant clips or a counting stream, mix a chosen number of frames into a buffer, and read the
 * level or frame expected at an exact index. Buffers are interleaved stereo, so frame n starts at
 * index n * 2. Decoder tests use sound files from the game's assets and compare full decoding with
 * the silent versions that only keep the length. World tests step frames of 0.02 s through a
 * silent device to show that playback still follows time.
 */
#include "support/TestWorld.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

using namespace Engine;

namespace {

// A clip whose every sample is `value`, `frames` long.
AudioClipPtr Constant(float value, size_t frames) {
    // Two floats per frame, one for each side.
    return std::make_shared<AudioClip>("const", std::vector<float>(frames * 2, value));
}

TEST(AudioMixerTest, GroupVolumeAndMuteScaleEverySoundOfTheGroup) {
    AudioMixer mixer;
    // Volumes are held between 0 and 1 before they are multiplied: a group at 2 counts as 1, a
    // group at -1 as 0, and a source at 3 as 1, which leaves the group's 0.5. Muting gives 0
    // whatever the volumes are.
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
        // Both settings are written for each case, so nothing is left over from the one before.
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
    // The music gives 0.4 * 0.5 = 0.2 through its group, the other sound 0.2 through its own
    // volume.
    EXPECT_FLOAT_EQ(out[0], 0.4f * 0.5f + 0.4f * 0.5f);
    mixer.SetGroupMuted("Music", true);
    mixer.Mix(out, 2);
    // Only the unmuted group's 0.2 is left. The one-shot has used 2 of its 100 frames, so it is
    // still playing. Index 1 is the right side of the first frame.
    EXPECT_FLOAT_EQ(out[1], 0.2f);
}

TEST(AudioMixerTest, OnceEndsLoopWrapsAndOutputIsClamped) {
    AudioMixer mixer;
    const auto once = mixer.Play(Constant(0.9f, 3), "Sound");
    const auto looped = mixer.Play(Constant(0.9f, 3), "Sound", 1, true);
    // With no clip nothing starts, and the id returned is 0.
    EXPECT_EQ(mixer.Play(nullptr, "Sound"), 0u);
    std::vector<float> out(10 * 2);
    mixer.Mix(out.data(), 10);
    EXPECT_GT(out[0], 0.95f); // 1.8 bent under full scale, never clipped
    EXPECT_LT(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[3 * 2], 0.9f); // the one-shot ended after 3 frames, the loop goes on
    // The three-frame loop starts over at frames 3, 6 and 9, so this reads the first frame after
    // its third wrap.
    EXPECT_FLOAT_EQ(out[9 * 2], 0.9f);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looped));
    mixer.Stop(looped);
    // Stop takes the voice out at once, with no further mixing needed.
    EXPECT_EQ(mixer.GetPlayingCount(), 0u);
}

class AudioSourceTest : public QuarnTest::WorldTest {};

TEST_F(AudioSourceTest, SilentSystemPlaysInRealTimeAndDisableStops) {
    AudioSystem audio(std::make_unique<SilentAudioDevice>());
    GameObject* go = GameObject::Create("Speaker");
    auto* source = go->AddComponent<AudioSource>();
    // A tenth of the frames in a second, so the clip lasts 0.1 s: still playing after three steps
    // (0.06 s) and over after six (0.12 s).
    source->clip = Constant(0.1f, AudioClip::SAMPLE_RATE / 10); // 0.1 s
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Step(3, 0.02f);
    EXPECT_TRUE(source->IsPlaying());
    Step(3, 0.02f);
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    // 0.2 s is twice the clip's length, so only looping can keep it playing.
    Step(10, 0.02f);
    EXPECT_TRUE(source->IsPlaying());
    // Deactivating the object must also take the voice out of the mixer, or the loop would go on
    // with no one to stop it.
    go->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio.GetMixer().GetPlayingCount(), 0u);
}

TEST_F(AudioSourceTest, WavFilesLoadAndBadOnesLogAnError) {
    const std::string path = std::string(QUARN_BINARY_DIR) + "/audio_test_tone.wav";
    {
        // 4 frames of 16-bit mono at 48 kHz.
        const int16_t samples[4] = {0, 16384, -16384, 32767};
        // The stream lives in its own block, so the file is flushed and closed before it is
        // loaded.
        std::ofstream f(path, std::ios::binary);
        // Values are written in the machine's own byte order, which matches the WAV format on
        // little-endian machines.
        const auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        const auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4);
        // The RIFF size leaves out the first 8 bytes of the file: 4 for the WAVE tag, 24 for the
        // format chunk and 8 for the data header make 36, plus the samples.
        u32(36 + sizeof(samples));
        f.write("WAVEfmt ", 8);
        // The format chunk has 16 bytes: format 1 (plain PCM), one channel, the sample rate, bytes
        // per second (48000 * 2 = 96000), bytes per frame and bits per sample.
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
    // The second frame holds 16384, and 16384 / 32768 = 0.5. Indices 2 and 3 are its left and
    // right sides.
    EXPECT_NEAR(clip->GetSamples()[2], 0.5f, 1e-3f); // mono went to both channels
    EXPECT_NEAR(clip->GetSamples()[3], 0.5f, 1e-3f);
    std::remove(path.c_str());

    // The file has just been deleted, so this load takes the path for files that cannot be read.
    EXPECT_EQ(AudioClip::LoadWav(path), nullptr);
    EXPECT_TRUE(log.ContainsPart("Can't read sound"));
}

} // namespace

namespace {

// A file that cannot be opened gives an empty vector and no error, so a wrong path shows up in the
// caller's own checks. The bytes are shared because streams are opened from such a pointer.
std::shared_ptr<const std::vector<uint8_t>> ShippedBytes(const std::string& relative) {
    std::ifstream in(std::string(QUARN_SOURCE_DIR) + "/assets/Game/" + relative, std::ios::binary);
    return std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
}

// A stream whose frame i holds the value (i + 1) / 10000 on both sides, `frames` long.
class RampStream : public AudioStream {
public:
    explicit RampStream(size_t frames) : m_Frames(frames) {}
    // Fills at most `frames` frames and returns how many it wrote; past the end that is 0 and the
    // rest of the buffer stays untouched. Since each value names its frame, a test can tell from
    // one sample where playback stands.
    size_t Read(float* out, size_t frames) override {
        // Counts calls, even those that return nothing, so a test can prove that a stream was
        // never touched. Rewinding does not reset it.
        ++reads;
        size_t n = 0;
        for (; n < frames && m_At < m_Frames; ++n, ++m_At) {
            out[n * 2] = out[n * 2 + 1] = static_cast<float>(m_At + 1) / 10000.0f;
        }
        return n;
    }
    void Rewind() override { m_At = 0; }
    size_t GetFrameCount() const override { return m_Frames; }
    const std::string& GetName() const override { return m_Name; }
    int reads = 0;

private:
    size_t m_Frames;
    size_t m_At = 0;
    std::string m_Name = "ramp";
};

TEST(AudioClipTest, OggClipsDecodeToStereoAtTheMixerRateAndBadBytesSayWhy) {
    const auto bytes = ShippedBytes("Sounds/UISound_Click.ogg");
    // Stops here if the asset is missing, before its bytes reach the decoder.
    ASSERT_FALSE(bytes->empty());
    std::string error;
    const AudioClipPtr clip = AudioClip::DecodeOgg("click", bytes->data(), bytes->size(), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->GetLength(), 0.07f, 0.005f);
    float peak = 0;
    for (float s : clip->GetSamples()) {
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.3f); // loud enough to hear on a phone, and not clipped
    EXPECT_LT(peak, 0.9f);

    const std::vector<uint8_t> garbage(300, 0x5a);
    EXPECT_EQ(AudioClip::DecodeOgg("bad", garbage.data(), garbage.size(), &error), nullptr);
    EXPECT_NE(error.find("not an Ogg Vorbis file"), std::string::npos) << error;
    // No bytes at all is reported differently from bytes of the wrong kind.
    EXPECT_EQ(AudioClip::DecodeOgg("empty", nullptr, 0, &error), nullptr);
    EXPECT_NE(error.find("empty"), std::string::npos);
}

TEST(AudioClipTest, AProbedClipLastsAsLongAsTheDecodedOneAndIsSilent) {
    const auto bytes = ShippedBytes("Sounds/Sound_Dig.ogg");
    std::string error;
    const AudioClipPtr decoded = AudioClip::DecodeOgg("dig", bytes->data(), bytes->size(), &error);
    const AudioClipPtr probed = AudioClip::ProbeOgg("dig", bytes->data(), bytes->size(), &error);
    ASSERT_TRUE(decoded && probed) << error;
    EXPECT_FALSE(probed->HasSamples());
    // The probe works the length out without keeping samples, so a difference of two frames is
    // allowed.
    EXPECT_NEAR(static_cast<double>(probed->GetFrameCount()), static_cast<double>(decoded->GetFrameCount()),
                2.0);
    AudioMixer mixer;
    const auto id = mixer.Play(probed, "Sound");
    // Filled with ones, so the zeros checked below must have been written by the mixer.
    std::vector<float> out(1000 * 2, 1.0f);
    mixer.Mix(out.data(), 1000);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(id));
    std::vector<float> rest(probed->GetFrameCount() * 2);
    // Plays exactly what is left after the first 1000 frames. This counts on the clip being longer
    // than that.
    mixer.Mix(rest.data(), probed->GetFrameCount() - 1000);
    EXPECT_FALSE(mixer.IsPlaying(id)) << "it ends when the real one would";
    const std::vector<uint8_t> garbage(64, 1);
    EXPECT_EQ(AudioClip::ProbeOgg("bad", garbage.data(), garbage.size(), &error), nullptr);
}

TEST(AudioClipTest, MusicStreamsOpenChecksTheFileAndReadsItAPieceAtATime) {
    std::string error;
    auto music = OggAudioStream::Open("world1", ShippedBytes("Music/Music_World1.ogg"), &error);
    ASSERT_TRUE(music) << error;
    EXPECT_GE(music->GetLength(), 60.0f); // a calm loop of at least a minute
    std::vector<float> first(2048 * 2);
    EXPECT_EQ(music->Read(first.data(), 2048), 2048u);
    music->Rewind();
    std::vector<float> again(2048 * 2);
    music->Read(again.data(), 2048);
    // After a rewind the decoder must give the very same samples, not just close ones.
    EXPECT_EQ(first, again);

    auto bytes = std::make_shared<const std::vector<uint8_t>>(100, uint8_t{7});
    EXPECT_EQ(OggAudioStream::Open("bad", bytes, &error), nullptr);
    EXPECT_NE(error.find("not an Ogg Vorbis file"), std::string::npos) << error;
}

TEST(AudioMixerTest, PitchChangesSpeedAndFadesRampInAndStop) {
    struct Case {
        float pitch;
        size_t framesPlayed;
    };
    // The 100 frames last 100 / pitch: 50 at double speed, 200 at half. Pitch 0 is raised to a
    // quarter and so lasts 400 frames instead of standing still for ever.
    for (const Case& c : {Case{1, 100}, Case{2, 50}, Case{0.5f, 200}, Case{0, 400}}) {
        AudioMixer mixer;
        const auto id = mixer.Play(Constant(0.5f, 100), "Sound", 1, false, c.pitch);
        std::vector<float> out(c.framesPlayed * 2);
        // Stops one frame short of the end, where the voice must still be alive; the next two
        // frames carry it past.
        mixer.Mix(out.data(), c.framesPlayed - 1);
        EXPECT_TRUE(mixer.IsPlaying(id)) << c.pitch;
        mixer.Mix(out.data(), 2);
        EXPECT_FALSE(mixer.IsPlaying(id)) << c.pitch << ": speeds are kept between a quarter and four";
    }

    AudioMixer mixer;
    const auto id = mixer.Play(Constant(0.5f, 10000), "Sound", 1, true);
    // Sets the starting level at once, so the ramp that follows begins from silence.
    mixer.SetFade(id, 0);
    mixer.FadeTo(id, 1, 100.0f / AudioClip::SAMPLE_RATE);
    std::vector<float> out(200 * 2);
    mixer.Mix(out.data(), 200);
    EXPECT_LT(out[0], 0.01f);
    // Halfway through the 100-frame ramp the level is 0.5, and 0.5 * 0.5 = 0.25. By frame 150 the
    // ramp is over and the clip plays at its full 0.5.
    EXPECT_NEAR(out[50 * 2], 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(out[150 * 2], 0.5f);
    // The last argument ends the voice when the ramp is done. Without it this loop would play on
    // unheard.
    mixer.FadeTo(id, 0, 100.0f / AudioClip::SAMPLE_RATE, true);
    mixer.Mix(out.data(), 200);
    EXPECT_FALSE(mixer.IsPlaying(id)) << "a fade out to stop ends the sound";
    // The buffer held 0.5 here from the mix before, so the mixer must write silence after the
    // voice has ended.
    EXPECT_FLOAT_EQ(out[150 * 2], 0.0f);
}

TEST(AudioMixerTest, StreamsLoopWithoutAGapAndOneShotStreamsEnd) {
    AudioMixer mixer;
    // Streams loop unless told otherwise, which is why the one-shot below passes false.
    const auto looped = mixer.PlayStream(std::make_shared<RampStream>(3000), "Music");
    std::vector<float> out(5000 * 2);
    mixer.Mix(out.data(), 5000);
    // Frame 2999 is the stream's last and holds 3000 / 10000 = 0.3.
    EXPECT_FLOAT_EQ(out[2999 * 2], 0.3f);
    EXPECT_FLOAT_EQ(out[3000 * 2], 0.0001f) << "the first frame follows the last at once";
    EXPECT_TRUE(mixer.IsPlaying(looped));
    mixer.Stop(looped);

    const auto once = mixer.PlayStream(std::make_shared<RampStream>(10), "Music", 1, false);
    mixer.Mix(out.data(), 20);
    // The tenth and last frame holds 10 / 10000. The frame after it must be silent, though the
    // buffer still held ramp values from the longer mix.
    EXPECT_FLOAT_EQ(out[9 * 2], 0.001f);
    EXPECT_FLOAT_EQ(out[10 * 2], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(once));
}

TEST(AudioMixerTest, AdvanceKeepsTimeLikeMixWithoutReadingAnything) {
    // Each case runs twice, mixed and advanced, and must end (or not) after the same frames.
    struct Case {
        const char* what;
        // Starts the sound on a fresh mixer and returns its voice, so each case can be set up
        // twice in the same way.
        std::function<AudioMixer::VoiceId(AudioMixer&)> start;
        size_t stillPlayingAt;
        size_t endedAt;
    };
    const Case cases[] = {
        {"one-shot clip", [](AudioMixer& m) { return m.Play(Constant(0.5f, 1000), "Sound"); }, 999, 1001},
        {"double-speed clip",
         [](AudioMixer& m) { return m.Play(Constant(0.5f, 1000), "Sound", 1, false, 2); }, 499, 501},
        {"looped clip fading out to stop",
         [](AudioMixer& m) {
             // The loop has no end of its own, so only the 800-frame fade can stop it. The bounds
             // are looser here, ten frames to either side.
             const auto id = m.Play(Constant(0.5f, 100), "Sound", 1, true);
             m.FadeTo(id, 0, 800.0f / AudioClip::SAMPLE_RATE, true);
             return id;
         },
         790, 810},
        {"one-shot stream",
         [](AudioMixer& m) { return m.PlayStream(std::make_shared<RampStream>(700), "Music", 1, false); },
         699, 701},
    };
    for (const Case& c : cases) {
        for (const bool mixed : {true, false}) {
            AudioMixer mixer;
            const auto id = c.start(mixer);
            // Large enough for both runs, as neither is longer than the frame at which the sound
            // has ended.
            std::vector<float> out(c.endedAt * 2);
            const auto run = [&](size_t frames) {
                mixed ? mixer.Mix(out.data(), frames) : mixer.Advance(frames);
            };
            run(c.stillPlayingAt);
            EXPECT_TRUE(mixer.IsPlaying(id)) << c.what << (mixed ? " mixed" : " advanced");
            run(c.endedAt - c.stillPlayingAt);
            EXPECT_FALSE(mixer.IsPlaying(id)) << c.what << (mixed ? " mixed" : " advanced");
        }
    }

    // A looped stream moved on in silence plays on from where it would be, and was never read.
    AudioMixer mixer;
    auto ramp = std::make_shared<RampStream>(3000);
    mixer.PlayStream(ramp, "Music");
    mixer.Advance(3500);
    // Checked before the mix below, which has to read the stream.
    EXPECT_EQ(ramp->reads, 0);
    std::vector<float> out(10 * 2);
    mixer.Mix(out.data(), 10);
    // 3500 frames into a 3000-frame loop is frame 500 of the second round, which holds 501 /
    // 10000.
    EXPECT_FLOAT_EQ(out[0], 0.0501f);
}

TEST(AudioClipTest, MusicSeeksToAFrame) {
    std::string error;
    auto music = OggAudioStream::Open("world1", ShippedBytes("Music/Music_World1.ogg"), &error);
    ASSERT_TRUE(music) << error;
    EXPECT_NEAR(static_cast<float>(music->GetFrameCount()) / AudioClip::SAMPLE_RATE, music->GetLength(),
                1e-3f);
    std::vector<float> straight(6000 * 2);
    music->Read(straight.data(), 6000);
    music->Seek(5000);
    std::vector<float> sought(1000 * 2);
    // Reads frames 5000 to 5999 again, to compare with the same stretch of the straight read.
    music->Read(sought.data(), 1000);
    // The odd step lands on left and right samples in turn and still keeps the number of checks
    // small.
    for (size_t i = 0; i < sought.size(); i += 97) {
        EXPECT_NEAR(sought[i], straight[5000 * 2 + i], 1e-4f) << i;
    }
}

TEST(AudioClipTest, ASilentStandInForMusicLastsAsLongAsTheFileAndChecksItAlike) {
    const auto bytes = ShippedBytes("Music/Music_World1.ogg");
    std::string error;
    auto music = OggAudioStream::Open("world1", bytes, &error);
    auto silent = SilentAudioStream::ProbeOgg("world1", bytes, &error);
    ASSERT_TRUE(music && silent) << error;
    EXPECT_EQ(silent->GetFrameCount(), music->GetFrameCount());
    std::vector<float> out(100 * 2, 1.0f);
    // 40 frames before the end, so a request for 100 must come back short with 40.
    silent->Seek(silent->GetFrameCount() - 40);
    EXPECT_EQ(silent->Read(out.data(), 100), 40u) << "it ends where the music would";
    // The buffer began as ones, so the silence was really written and not just left there.
    EXPECT_EQ(out[0], 0.0f);

    auto garbage = std::make_shared<const std::vector<uint8_t>>(100, uint8_t{7});
    EXPECT_EQ(SilentAudioStream::ProbeOgg("bad", garbage, &error), nullptr);
    EXPECT_NE(error.find("not an Ogg Vorbis file"), std::string::npos) << error;
    EXPECT_EQ(SilentAudioStream::ProbeOgg("none", nullptr, &error), nullptr);
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
}

TEST_F(AudioSourceTest, ASilentSystemKeepsMusicTimeWithoutDecodingIt) {
    AudioSystem audio(std::make_unique<SilentAudioDevice>());
    // One second of frames, played once: still going after 40 steps (0.8 s) and over after 60 (1.2
    // s).
    auto ramp = std::make_shared<RampStream>(AudioClip::SAMPLE_RATE);
    const auto id = audio.GetMixer().PlayStream(ramp, "Music", 1, false);
    Step(40, 0.02f);
    EXPECT_TRUE(audio.GetMixer().IsPlaying(id));
    Step(20, 0.02f);
    EXPECT_FALSE(audio.GetMixer().IsPlaying(id)) << "a second of music ends after a second";
    // The silent system must move the stream's time on without asking it for samples.
    EXPECT_EQ(ramp->reads, 0);
}

} // namespace

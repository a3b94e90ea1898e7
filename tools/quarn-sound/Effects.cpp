// The game's sound effects. Phone speakers give nothing below about 300 Hz, so every sound
// carries its weight in the middle of the range; attacks are a few milliseconds long so nothing
// clicks, and the brightest partials die first so nothing is shrill.
#include "Clips.h"
#include "Synth.h"

#include <algorithm>
#include <initializer_list>

namespace QuarnSound {

namespace {

float T(size_t i) {
    return static_cast<float>(i) / RATE;
}

// A room around a sound: how much echo, how large, and which seed spreads its reflections.
struct Room {
    float wet = 0;
    float seconds = 0.03f;
    uint32_t seed = 1;
};

// The last steps of every effect: the room, a soft end, and the level it is heard at.
std::vector<float> Finish(std::vector<float> out, float tailSeconds, float peak, Room room = {}) {
    if (room.wet > 0) {
        AddReverb(out, room.wet, room.seconds, room.seed);
    }
    FadeOutTail(out, tailSeconds);
    Normalize(out, peak);
    return out;
}

// A soft mallet chord struck at `seconds`.
void AddChord(std::vector<float>& out, float seconds, std::initializer_list<float> notes, float gain,
              float decay) {
    for (float note : notes) {
        AddMallet(out, Frames(seconds), NoteHz(note), gain, decay);
    }
}

// A shovel biting into sand: a short band of noise with a soft thud under it.
std::vector<float> Dig() {
    std::vector<float> out = Silence(0.26f);
    Noise noise(11);
    Svf band;
    LowPass soft;
    soft.SetCutoff(3500);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = T(i);
        band.Set(1400.0f - 2000.0f * t, 1.2f);
        band.Process(noise.Next());
        const float crunch = band.Band() * Pluck(t, 0.004f, 0.05f) * (0.8f + 0.2f * noise.Unit());
        const float thud = std::sin(TAU * (220.0f - 260.0f * t) * t) * Pluck(t, 0.003f, 0.045f);
        out[i] = soft.Process(1.6f * crunch + 0.55f * thud);
    }
    return Finish(std::move(out), 0.04f, 0.75f);
}

// A drop touching the ground: a small, dull pat.
std::vector<float> DropLand() {
    std::vector<float> out = Silence(0.09f);
    Noise noise(5);
    LowPass lp;
    lp.SetCutoff(1200);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = T(i);
        out[i] = lp.Process(noise.Next()) * Pluck(t, 0.002f, 0.018f) +
                 0.5f * std::sin(TAU * 480.0f * t) * Pluck(t, 0.002f, 0.02f);
    }
    return Finish(std::move(out), 0.02f, 0.5f);
}

// A coin: two bright bell tones a fifth apart, almost together.
std::vector<float> PickupGold() {
    std::vector<float> out = Silence(0.45f);
    AddBell(out, 0, NoteHz(88), 0.6f, 0.09f, 0.6f);              // E6
    AddBell(out, Frames(0.045f), NoteHz(95), 0.5f, 0.12f, 0.5f); // B6
    return Finish(std::move(out), 0.08f, 0.7f);
}

// Sand reaching the bag: a soft rising pop.
std::vector<float> PickupSand() {
    std::vector<float> out = Silence(0.13f);
    float phase = 0;
    Noise noise(3);
    LowPass lp;
    lp.SetCutoff(2500);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = T(i);
        phase += TAU * (520.0f + 3800.0f * t) / RATE;
        out[i] = std::sin(phase) * Pluck(t, 0.003f, 0.03f) +
                 0.25f * lp.Process(noise.Next()) * Pluck(t, 0.001f, 0.01f);
    }
    return Finish(std::move(out), 0.03f, 0.6f);
}

// A hole dug out: a quick climbing arpeggio on mallets.
std::vector<float> HoleComplete() {
    std::vector<float> out = Silence(0.9f);
    const float notes[] = {72, 76, 79, 84}; // C5 E5 G5 C6
    for (size_t k = 0; k < std::size(notes); ++k) {
        AddMallet(out, Frames(0.07f * static_cast<float>(k)), NoteHz(notes[k]), k == 3 ? 0.8f : 0.6f,
                  k == 3 ? 0.22f : 0.1f);
    }
    AddBell(out, Frames(0.21f), NoteHz(96), 0.15f, 0.15f, 0.3f);
    return Finish(std::move(out), 0.15f, 0.75f, {0.25f, 0.03f, 7});
}

// One tick of paying: a tiny, light coin click, made to be repeated quickly.
std::vector<float> Pay() {
    std::vector<float> out = Silence(0.08f);
    AddBell(out, 0, NoteHz(91), 0.5f, 0.025f, 0.3f); // G6
    return Finish(std::move(out), 0.02f, 0.45f);
}

// A soft rising swish of noise under a major chord.
void AddSwishUp(std::vector<float>& out, float seconds, uint32_t seed) {
    Noise noise(seed);
    Svf band;
    const size_t n = std::min(out.size(), Frames(seconds));
    for (size_t i = 0; i < n; ++i) {
        const float t = T(i);
        band.Set(500.0f + 3000.0f * t / seconds, 2.0f);
        band.Process(noise.Next());
        out[i] += 0.35f * band.Band() * Swell(t, seconds * 0.7f, seconds * 0.7f, seconds * 0.3f);
    }
}

// Ground opened up: a swish and a warm chord.
std::vector<float> Unlock() {
    std::vector<float> out = Silence(1.3f);
    AddSwishUp(out, 0.35f, 17);
    AddChord(out, 0.3f, {67, 72, 76, 79}, 0.35f, 0.35f); // G4 C5 E5 G5
    return Finish(std::move(out), 0.3f, 0.8f, {0.3f, 0.035f, 9});
}

// A building finished: two wooden knocks, then the chord.
std::vector<float> BuildComplete() {
    std::vector<float> out = Silence(1.4f);
    for (float at : {0.0f, 0.16f}) {
        Noise noise(static_cast<uint32_t>(at * 1000) + 21);
        Svf band;
        band.Set(900, 4);
        const size_t start = Frames(at);
        for (size_t i = 0; i < Frames(0.12f); ++i) {
            const float t = T(i);
            band.Process(noise.Next() * Pluck(t, 0.001f, 0.01f));
            out[start + i] +=
                1.4f * band.Band() + 0.5f * std::sin(TAU * 620.0f * t) * Pluck(t, 0.002f, 0.03f);
        }
    }
    AddChord(out, 0.34f, {65, 69, 72, 77}, 0.35f, 0.4f); // F4 A4 C5 F5
    return Finish(std::move(out), 0.3f, 0.8f, {0.3f, 0.035f, 13});
}

// Level up: a bright fanfare arpeggio that settles on a ringing chord.
std::vector<float> LevelUp() {
    std::vector<float> out = Silence(2.0f);
    const float run[] = {67, 72, 76, 79, 84}; // G4 C5 E5 G5 C6
    for (size_t k = 0; k < std::size(run); ++k) {
        AddMallet(out, Frames(0.08f * static_cast<float>(k)), NoteHz(run[k]), 0.5f, 0.12f);
    }
    const size_t chordAt = Frames(0.42f);
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        AddBell(out, chordAt, NoteHz(note), 0.3f, 0.4f, 0.4f);
    }
    // A soft held pad under the chord, with a slow shimmer.
    for (size_t i = chordAt; i < out.size(); ++i) {
        const float t = T(i - chordAt);
        const float env = Swell(t, 0.1f, 0.6f, 0.8f);
        const float vib = 1.0f + 0.004f * std::sin(TAU * 5.0f * t);
        out[i] += 0.08f * env * (std::sin(TAU * NoteHz(60) * vib * t) + std::sin(TAU * NoteHz(67) * vib * t));
    }
    return Finish(std::move(out), 0.4f, 0.85f, {0.35f, 0.04f, 19});
}

// Both worlds bought out: a fanfare in two rising runs, a held major chord with bells over it
// and a last sparkle, longer and fuller than a level-up so it is heard as the end of the run.
std::vector<float> Win() {
    std::vector<float> out = Silence(3.2f);
    const float first[] = {60, 64, 67, 72};      // C4 E4 G4 C5
    const float second[] = {65, 69, 72, 77, 81}; // F4 A4 C5 F5 A5
    for (size_t k = 0; k < std::size(first); ++k) {
        AddMallet(out, Frames(0.1f * static_cast<float>(k)), NoteHz(first[k]), 0.5f, 0.14f);
    }
    for (size_t k = 0; k < std::size(second); ++k) {
        AddMallet(out, Frames(0.5f + 0.08f * static_cast<float>(k)), NoteHz(second[k]), 0.45f, 0.14f);
    }
    const size_t chordAt = Frames(1.0f);
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f, 88.0f}) {
        AddBell(out, chordAt, NoteHz(note), 0.28f, 0.6f, 0.5f);
    }
    for (size_t i = chordAt; i < out.size(); ++i) {
        const float t = T(i - chordAt);
        const float env = Swell(t, 0.15f, 1.2f, 1.6f);
        const float vib = 1.0f + 0.004f * std::sin(TAU * 5.0f * t);
        out[i] += 0.09f * env *
                  (std::sin(TAU * NoteHz(60) * vib * t) + std::sin(TAU * NoteHz(64) * vib * t) +
                   std::sin(TAU * NoteHz(67) * vib * t));
    }
    const float sparkle[] = {96, 100, 103, 108}; // C7 E7 G7 C8
    for (size_t k = 0; k < std::size(sparkle); ++k) {
        AddBell(out, Frames(1.6f + 0.07f * static_cast<float>(k)), NoteHz(sparkle[k]), 0.18f, 0.2f, 0.3f);
    }
    return Finish(std::move(out), 0.6f, 0.85f, {0.4f, 0.045f, 29});
}

// A chest opening: a rising sparkle of high bells over a soft swish.
std::vector<float> Treasure() {
    std::vector<float> out = Silence(1.6f);
    AddSwishUp(out, 0.4f, 31);
    const float notes[] = {84, 88, 91, 96, 100, 103}; // C6 E6 G6 C7 E7 G7
    for (size_t k = 0; k < std::size(notes); ++k) {
        AddBell(out, Frames(0.12f + 0.055f * static_cast<float>(k)), NoteHz(notes[k]), 0.3f, 0.18f, 0.3f);
    }
    AddChord(out, 0.45f, {72, 76, 79}, 0.35f, 0.35f);
    return Finish(std::move(out), 0.3f, 0.8f, {0.4f, 0.04f, 23});
}

// The boat's horn: two low reedy tones a fifth apart, with enough upper harmonics to carry
// on a small speaker, swelling in and out.
std::vector<float> BoatHorn() {
    std::vector<float> out = Silence(1.6f);
    LowPass lp;
    lp.SetCutoff(1400);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = T(i);
        const float env = Swell(t, 0.12f, 1.0f, 0.35f);
        float tone = 0;
        for (int h = 1; h <= 8; ++h) {
            const float level = 1.0f / static_cast<float>(h);
            tone += level * (std::sin(TAU * 147.0f * static_cast<float>(h) * t) +
                             0.7f * std::sin(TAU * 220.5f * static_cast<float>(h) * t));
        }
        out[i] = lp.Process(tone * env);
    }
    return Finish(std::move(out), 0.1f, 0.75f, {0.3f, 0.05f, 29});
}

// The ride: water lapping at the hull, a loop that joins without a seam.
std::vector<float> BoatRide() {
    const float seconds = 4.0f;
    std::vector<float> out = Silence(seconds);
    Noise noise(41);
    Svf band;
    // Rendered twice round so the filter has settled when the kept pass begins.
    std::vector<float> twice(out.size() * 2);
    for (size_t i = 0; i < twice.size(); ++i) {
        const float t = T(i % out.size());
        const float swell =
            0.55f + 0.45f * std::sin(TAU * t / seconds * 2.0f) * std::sin(TAU * t / seconds * 3.0f);
        band.Set(700.0f + 500.0f * swell, 0.9f);
        band.Process(noise.Next());
        twice[i] = band.Band() * (0.3f + 0.7f * swell * swell);
    }
    // A short cross-fade over the join keeps the noise from jumping there.
    const size_t n = out.size();
    const size_t blend = Frames(0.25f);
    for (size_t i = 0; i < n; ++i) {
        out[i] = twice[n + i];
    }
    for (size_t i = 0; i < blend; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(blend);
        out[i] = out[i] * k + twice[i] * (1.0f - k);
    }
    Normalize(out, 0.5f);
    return out;
}

// A power-up: a bright sweep up with a wobble, landing on a bell.
std::vector<float> PowerUp() {
    std::vector<float> out = Silence(0.8f);
    float phase = 0;
    for (size_t i = 0; i < Frames(0.4f); ++i) {
        const float t = T(i);
        phase +=
            TAU * (440.0f * std::pow(2.0f, t / 0.4f * 1.5f)) * (1.0f + 0.02f * std::sin(TAU * 18 * t)) / RATE;
        out[i] = 0.5f * std::sin(phase) * Swell(t, 0.03f, 0.32f, 0.08f);
    }
    AddBell(out, Frames(0.36f), NoteHz(93), 0.5f, 0.15f, 0.4f); // A6
    return Finish(std::move(out), 0.15f, 0.75f, {0.25f, 0.03f, 37});
}

// A short burst of noise through a band filter at `hz` from the start of `out`: a rattle or a
// tick, plucked with `attack` and `decay`.
void PutBandNoise(std::vector<float>& out, float seconds, float hz, float q, float gain, float attack,
                  float decay, uint32_t seed) {
    Noise noise(seed);
    Svf band;
    band.Set(hz, q);
    for (size_t i = 0; i < Frames(seconds); ++i) {
        band.Process(noise.Next());
        out[i] = gain * band.Band() * Pluck(T(i), attack, decay);
    }
}

// A trade: a rattle of coins into a till, then two bright coins.
std::vector<float> Trade() {
    std::vector<float> out = Silence(0.7f);
    PutBandNoise(out, 0.12f, 3000, 1.5f, 0.5f, 0.002f, 0.035f, 43);
    AddBell(out, Frames(0.08f), NoteHz(86), 0.5f, 0.1f, 0.5f);   // D6
    AddBell(out, Frames(0.16f), NoteHz(93), 0.55f, 0.16f, 0.5f); // A6
    return Finish(std::move(out), 0.15f, 0.75f, {0.2f, 0.03f, 47});
}

// A coin from the trade post landing in the digger's basket: a light tick on wicker, then two
// bright, slightly out-of-tune partials that ring like a small coin, short enough to come
// several times a second.
std::vector<float> Coin() {
    std::vector<float> out = Silence(0.32f);
    PutBandNoise(out, 0.03f, 4200, 2.0f, 0.45f, 0.001f, 0.008f, 61);
    AddBell(out, Frames(0.004f), NoteHz(91), 0.5f, 0.07f, 0.7f);    // G6
    AddBell(out, Frames(0.004f), NoteHz(97.3f), 0.3f, 0.05f, 0.6f); // a shade above C#7
    return Finish(std::move(out), 0.06f, 0.6f);
}

// A worker tipping its bag: sand pouring out, then settling.
std::vector<float> Unload() {
    std::vector<float> out = Silence(0.55f);
    Noise noise(53);
    Svf band;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = T(i);
        band.Set(1100.0f - 700.0f * t, 0.8f);
        band.Process(noise.Next() * (0.6f + 0.4f * noise.Unit()));
        out[i] = band.Band() * Swell(t, 0.04f, 0.25f, 0.25f) +
                 0.3f * std::sin(TAU * 330.0f * t) * Pluck(t, 0.005f, 0.05f);
    }
    return Finish(std::move(out), 0.08f, 0.6f);
}

// A button tap: a short, round wooden tock.
std::vector<float> Click() {
    std::vector<float> out = Silence(0.07f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = T(i);
        out[i] = std::sin(TAU * 1050.0f * t) * Pluck(t, 0.0015f, 0.012f) +
                 0.4f * std::sin(TAU * 2100.0f * t) * Pluck(t, 0.001f, 0.005f);
    }
    return Finish(std::move(out), 0.02f, 0.55f);
}

// A form sliding open (up) or closed (down): a short airy swish with a soft note.
std::vector<float> Swish(bool up) {
    std::vector<float> out = Silence(0.25f);
    Noise noise(up ? 61u : 67u);
    Svf band;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = T(i);
        const float k = t / 0.2f;
        band.Set(up ? 700.0f + 1800.0f * k : 2500.0f - 1800.0f * k, 2.5f);
        band.Process(noise.Next());
        out[i] = 0.5f * band.Band() * Swell(t, 0.06f, 0.08f, 0.1f);
    }
    AddMallet(out, Frames(0.06f), NoteHz(up ? 79.0f : 72.0f), 0.25f, 0.06f);
    return Finish(std::move(out), 0.05f, 0.45f);
}

// An upgrade bought: two quick rising mallet notes and a ring.
std::vector<float> UpgradeBought() {
    std::vector<float> out = Silence(0.7f);
    AddMallet(out, 0, NoteHz(79), 0.5f, 0.08f);             // G5
    AddMallet(out, Frames(0.08f), NoteHz(84), 0.6f, 0.18f); // C6
    AddBell(out, Frames(0.08f), NoteHz(96), 0.15f, 0.15f, 0.3f);
    return Finish(std::move(out), 0.12f, 0.7f, {0.25f, 0.03f, 71});
}

Clip Effect(const char* name, std::vector<float> samples) {
    return Clip{name, "Sounds", std::move(samples), false};
}

} // namespace

std::vector<Clip> BuildEffects() {
    std::vector<Clip> clips;
    clips.push_back(Effect("Sound_Dig", Dig()));
    clips.push_back(Effect("Sound_DropLand", DropLand()));
    clips.push_back(Effect("Sound_PickupGold", PickupGold()));
    clips.push_back(Effect("Sound_PickupSand", PickupSand()));
    clips.push_back(Effect("Sound_HoleComplete", HoleComplete()));
    clips.push_back(Effect("Sound_Pay", Pay()));
    clips.push_back(Effect("Sound_Unlock", Unlock()));
    clips.push_back(Effect("Sound_BuildComplete", BuildComplete()));
    clips.push_back(Effect("Sound_LevelUp", LevelUp()));
    clips.push_back(Effect("Sound_Treasure", Treasure()));
    clips.push_back(Effect("Sound_Win", Win()));
    clips.push_back(Effect("Sound_Boat", BoatHorn()));
    clips.push_back(Effect("Sound_BoatRide", BoatRide()));
    clips.push_back(Effect("Sound_PowerUp", PowerUp()));
    clips.push_back(Effect("Sound_Trade", Trade()));
    clips.push_back(Effect("Sound_Coin", Coin()));
    clips.push_back(Effect("Sound_Unload", Unload()));
    clips.push_back(Effect("UISound_Click", Click()));
    clips.push_back(Effect("UISound_Open", Swish(true)));
    clips.push_back(Effect("UISound_Close", Swish(false)));
    clips.push_back(Effect("UISound_Upgrade", UpgradeBought()));
    return clips;
}

} // namespace QuarnSound

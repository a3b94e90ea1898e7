// The music: one calm loop per world, a little over a minute each, built from a chord
// progression, a handwritten melody and a few soft instruments. Every note is written into
// the loop with wrap-around, and the echo is run round the loop twice, so the end flows into
// the start without a seam.
#include "Clips.h"
#include "Synth.h"

#include <algorithm>

namespace QuarnSound {

namespace {

// A note of the melody: bar and beat from the start of the loop, MIDI note, length in beats.
struct Note {
    int bar;
    float beat;
    float midi;
    float beats;
};

// A stereo loop under construction; notes past the end wrap to the start.
class Loop {
public:
    Loop(float bpm, int bars) : m_Bpm(bpm), m_Left(Frames(SecondsOf(bars, 0, bpm))), m_Right(m_Left.size()) {}

    static float SecondsOf(int bar, float beat, float bpm) {
        return (static_cast<float>(bar) * 4.0f + beat) * 60.0f / bpm;
    }
    float Seconds(int bar, float beat) const { return SecondsOf(bar, beat, m_Bpm); }
    float Beat() const { return 60.0f / m_Bpm; }
    size_t Size() const { return m_Left.size(); }

    // Adds a mono sound at `seconds`, panned (-1 left, 1 right).
    void Add(const std::vector<float>& sound, float seconds, float pan, float gain) {
        const size_t at = Frames(seconds);
        const float left = gain * std::sqrt(0.5f * (1.0f - pan));
        const float right = gain * std::sqrt(0.5f * (1.0f + pan));
        for (size_t i = 0; i < sound.size(); ++i) {
            const size_t k = (at + i) % m_Left.size();
            m_Left[k] += sound[i] * left;
            m_Right[k] += sound[i] * right;
        }
    }

    // Echo of the whole loop, wrapped: the first pass fills the rooms, the second is kept.
    void AddRoom(float wet, float roomSeconds) {
        Reverb left(roomSeconds, 0.45f, 101);
        Reverb right(roomSeconds * 1.07f, 0.45f, 202);
        std::vector<float> wetLeft(m_Left.size());
        std::vector<float> wetRight(m_Right.size());
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < m_Left.size(); ++i) {
                wetLeft[i] = left.Process(m_Left[i]);
                wetRight[i] = right.Process(m_Right[i]);
            }
        }
        for (size_t i = 0; i < m_Left.size(); ++i) {
            m_Left[i] += wet * wetLeft[i];
            m_Right[i] += wet * wetRight[i];
        }
    }

    // Interleaved stereo, its loudest sample at `peak`.
    std::vector<float> Finish(float peak) const {
        std::vector<float> out(m_Left.size() * 2);
        for (size_t i = 0; i < m_Left.size(); ++i) {
            out[i * 2] = m_Left[i];
            out[i * 2 + 1] = m_Right[i];
        }
        Normalize(out, peak);
        return out;
    }

private:
    float m_Bpm;
    std::vector<float> m_Left;
    std::vector<float> m_Right;
};

// The notes of a chord: root (MIDI) and minor or major, voiced near middle C.
std::vector<float> Triad(float root, bool minor) {
    std::vector<float> notes = {root, root + (minor ? 3.0f : 4.0f), root + 7.0f};
    for (float& n : notes) {
        while (n < 58) {
            n += 12;
        }
        while (n > 70) {
            n -= 12;
        }
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

// A warm pad note: detuned soft oscillators, low passed, swelling in and out.
std::vector<float> PadNote(float hz, float seconds, float detune, float brightness) {
    std::vector<float> out = Silence(seconds + 1.2f);
    LowPass lp;
    lp.SetCutoff(900.0f * brightness);
    LowPass lp2;
    lp2.SetCutoff(1400.0f * brightness);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        float s = 0;
        for (float d : {-detune, 0.0f, detune}) {
            const float f = hz * (1.0f + d);
            // A triangle-ish tone: the fundamental and a quiet third harmonic.
            s += std::sin(TAU * f * t) + 0.12f * std::sin(TAU * 3.0f * f * t) +
                 0.05f * std::sin(TAU * 5.0f * f * t);
        }
        out[i] = lp2.Process(lp.Process(s)) * Swell(t, 0.9f, seconds, 1.1f);
    }
    return out;
}

// A round plucked bass: audible on a small speaker through its second and third harmonics.
std::vector<float> BassNote(float hz, float decay) {
    std::vector<float> out = Silence(decay * 5.0f);
    LowPass lp;
    lp.SetCutoff(1200);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float s = std::sin(TAU * hz * t) + 0.5f * std::sin(TAU * 2.0f * hz * t) +
                        0.22f * std::sin(TAU * 3.0f * hz * t) * Pluck(t, 0.005f, decay * 0.4f);
        out[i] = lp.Process(s) * Pluck(t, 0.008f, decay);
    }
    FadeOutTail(out, 0.05f);
    return out;
}

std::vector<float> Mallet(float midi, float decay) {
    std::vector<float> out = Silence(decay * 6.0f);
    AddMallet(out, 0, NoteHz(midi), 1.0f, decay);
    return out;
}

std::vector<float> Bell(float midi, float decay, float brightness) {
    std::vector<float> out = Silence(decay * 6.0f);
    AddBell(out, 0, NoteHz(midi), 1.0f, decay, brightness);
    return out;
}

// A brushed shaker hit: high, short and very soft.
std::vector<float> Shaker(uint32_t seed) {
    std::vector<float> out = Silence(0.08f);
    Noise noise(seed);
    Svf band;
    band.Set(6000, 1.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        band.Process(noise.Next());
        out[i] = band.Band() * Swell(t, 0.012f, 0.01f, 0.05f);
    }
    return out;
}

struct Chord {
    float root; // MIDI, the bass octave
    bool minor;
};

// Pad and bass under every bar, and a soft arpeggio in the bars asked for.
void AddHarmony(Loop& loop, const std::vector<Chord>& chords, float padBrightness, float bassDecay,
                const std::vector<bool>& arpeggioBars, bool bellArpeggio) {
    const float bar = loop.Beat() * 4.0f;
    // Arpeggio steps over the chord tones (index into the voicing, an octave up at 3).
    static constexpr int STEPS[] = {0, 1, 2, 1, 3, 2, 1, 2};
    for (size_t b = 0; b < chords.size(); ++b) {
        const int barIndex = static_cast<int>(b);
        const Chord& c = chords[b];
        const std::vector<float> notes = Triad(c.root, c.minor);
        for (size_t k = 0; k < notes.size(); ++k) {
            const float pan = (static_cast<float>(k) - 1.0f) * 0.5f;
            loop.Add(PadNote(NoteHz(notes[k]), bar, 0.0025f, padBrightness), loop.Seconds(barIndex, 0), pan,
                     0.05f);
        }
        const float bassHz = NoteHz(c.root);
        loop.Add(BassNote(bassHz, bassDecay), loop.Seconds(barIndex, 0), 0, 0.28f);
        loop.Add(BassNote(bassHz * (c.minor ? 1.0f : 1.5f), bassDecay * 0.7f), loop.Seconds(barIndex, 2.5f),
                 0, 0.16f);
        if (!arpeggioBars[b]) {
            continue;
        }
        for (int step = 0; step < 8; ++step) {
            const int i = STEPS[step];
            const float midi = (i == 3 ? notes[0] + 12.0f : notes[static_cast<size_t>(i)]) + 12.0f;
            const std::vector<float> tone = bellArpeggio ? Bell(midi, 0.25f, 0.25f) : Mallet(midi, 0.12f);
            loop.Add(tone, loop.Seconds(barIndex, 0.5f * static_cast<float>(step)), -0.45f, 0.045f);
        }
    }
}

// The melody, with a quieter echo three eighths later on the other side.
void AddMelody(Loop& loop, const std::vector<Note>& notes, bool bells, float gain) {
    for (const Note& n : notes) {
        const float decay = std::clamp(n.beats * loop.Beat() * 0.35f, 0.12f, 0.6f);
        const std::vector<float> tone = bells ? Bell(n.midi, decay, 0.35f) : Mallet(n.midi, decay);
        const float at = loop.Seconds(n.bar, n.beat);
        loop.Add(tone, at, 0.25f, gain);
        loop.Add(tone, at + loop.Beat() * 1.5f, -0.4f, gain * 0.3f);
    }
}

void AddShakers(Loop& loop, int fromBar, int toBar, float gain) {
    uint32_t seed = 300;
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (int eighth = 1; eighth < 8; eighth += 2) {
            loop.Add(Shaker(seed++), loop.Seconds(bar, 0.5f * static_cast<float>(eighth)), 0.35f,
                     eighth == 3 || eighth == 7 ? gain : gain * 0.6f);
        }
    }
}

// World 1, the sandy islands: C major at an easy walking pace, marimba melody.
Clip WorldOne() {
    const float C = 48, D = 50, E = 52, F = 53, G = 55, A = 57;
    const std::vector<Chord> chords = {
        {C, false}, {A, true},  {F, false}, {G, false}, {C, false}, {E, true},  {F, false}, {G, false}, // A
        {A, true},  {F, false}, {C, false}, {G, false}, {A, true},  {F, false}, {D, true},  {G, false}, // B
        {F, false}, {G, false}, {E, true},  {A, true},  {D, true},  {G, false}, {C, false}, {G, false}, // C
    };
    std::vector<bool> arpeggio(chords.size(), true);
    for (int b = 0; b < 4; ++b) {
        arpeggio[static_cast<size_t>(b)] = b % 2 == 1; // the loop opens sparse
    }
    const std::vector<Note> melody = {
        {8, 0, 76, 1.5f},     {8, 1.5f, 74, 0.5f},  {8, 2, 72, 1},  {8, 3, 69, 1},
        {9, 0, 72, 1.5f},     {9, 1.5f, 69, 0.5f},  {9, 2, 67, 2},  {10, 0, 76, 1},
        {10, 1, 79, 1},       {10, 2, 76, 1},       {10, 3, 74, 1}, {11, 0, 74, 3},
        {12, 0, 76, 1.5f},    {12, 1.5f, 74, 0.5f}, {12, 2, 72, 1}, {12, 3, 76, 1},
        {13, 0, 81, 1.5f},    {13, 1.5f, 79, 0.5f}, {13, 2, 77, 1}, {13, 3, 76, 1},
        {14, 0, 74, 1},       {14, 1, 77, 1},       {14, 2, 81, 1}, {14, 3, 79, 1},
        {15, 0, 79, 2},       {15, 2, 74, 2},       {16, 0, 81, 1}, {16, 1, 79, 0.5f},
        {16, 1.5f, 81, 0.5f}, {16, 2, 84, 2},       {17, 0, 83, 1}, {17, 1, 79, 1},
        {17, 2, 74, 2},       {18, 0, 76, 1},       {18, 1, 79, 1}, {18, 2, 83, 1},
        {18, 3, 79, 1},       {19, 0, 81, 3},       {20, 0, 77, 1}, {20, 1, 76, 0.5f},
        {20, 1.5f, 74, 0.5f}, {20, 2, 81, 2},       {21, 0, 79, 1}, {21, 1, 77, 1},
        {21, 2, 74, 1},       {21, 3, 71, 1},       {22, 0, 72, 1}, {22, 1, 76, 1},
        {22, 2, 79, 1},       {22, 3, 76, 1},       {23, 0, 74, 2}, {23, 2, 71, 1},
        {23, 3, 74, 1},
    };
    Loop loop(88, static_cast<int>(chords.size()));
    AddHarmony(loop, chords, 1.0f, 0.45f, arpeggio, false);
    AddMelody(loop, melody, false, 0.16f);
    AddShakers(loop, 16, 24, 0.05f);
    loop.AddRoom(0.28f, 0.045f);
    return Clip{"Music_World1", "Music", loop.Finish(0.8f), true};
}

// World 2, over the water: D minor and F major, slower, bells and a lapping swell.
Clip WorldTwo() {
    const float C = 48, D = 50, F = 53, G = 55, Bb = 46;
    const std::vector<Chord> chords = {
        {D, true}, {Bb, false}, {F, false},  {C, false}, {D, true}, {Bb, false}, {F, false}, {C, false}, // A
        {G, true}, {D, true},   {Bb, false}, {F, false}, {G, true}, {D, true},   {C, false}, {C, false}, // B
        {D, true}, {Bb, false}, {F, false},  {C, false},                                                 // A'
    };
    std::vector<bool> arpeggio(chords.size(), true);
    const std::vector<Note> melody = {
        {8, 0, 74, 1.5f},  {8, 1.5f, 72, 0.5f},  {8, 2, 70, 2},        {9, 0, 69, 1},  {9, 1, 74, 1},
        {9, 2, 77, 2},     {10, 0, 77, 1.5f},    {10, 1.5f, 79, 0.5f}, {10, 2, 77, 1}, {10, 3, 74, 1},
        {11, 0, 72, 3},    {12, 0, 74, 1},       {12, 1, 79, 1},       {12, 2, 77, 1}, {12, 3, 74, 1},
        {13, 0, 77, 1.5f}, {13, 1.5f, 76, 0.5f}, {13, 2, 74, 2},       {14, 0, 76, 1}, {14, 1, 79, 1},
        {14, 2, 84, 2},    {15, 0, 79, 2},       {15, 2, 76, 2},       {16, 0, 81, 2}, {16, 2, 77, 2},
        {17, 0, 74, 4},    {18, 0, 72, 2},       {18, 2, 69, 2},       {19, 0, 67, 2}, {19, 2, 64, 2},
    };
    Loop loop(76, static_cast<int>(chords.size()));
    AddHarmony(loop, chords, 0.8f, 0.6f, arpeggio, true);
    AddMelody(loop, melody, true, 0.2f);
    // The sea: slow swells of soft noise, two to a phrase.
    std::vector<float> sea = Silence(Loop::SecondsOf(2, 0, 76));
    Noise noise(77);
    Svf band;
    band.Set(500, 0.7f);
    for (size_t i = 0; i < sea.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sea.size());
        band.Process(noise.Next());
        sea[i] = band.Band() * std::pow(std::sin(PI * t), 2.0f);
    }
    for (int bar = 0; bar < static_cast<int>(chords.size()); bar += 2) {
        loop.Add(sea, loop.Seconds(bar, 0), bar % 4 == 0 ? -0.5f : 0.5f, 0.05f);
    }
    loop.AddRoom(0.35f, 0.05f);
    return Clip{"Music_World2", "Music", loop.Finish(0.8f), true};
}

} // namespace

std::vector<Clip> BuildMusic() {
    std::vector<Clip> clips;
    clips.push_back(WorldOne());
    clips.push_back(WorldTwo());
    return clips;
}

} // namespace QuarnSound

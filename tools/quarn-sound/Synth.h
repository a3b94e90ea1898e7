#pragma once

// Small building blocks for the game's sounds: oscillators, envelopes, filters, a reverb and
// a noise source, all at one sample rate, on plain float buffers.
#include <cmath>
#include <cstdint>
#include <vector>

namespace QuarnSound {

constexpr int RATE = 48000;
constexpr float PI = 3.14159265358979f;
constexpr float TAU = 2.0f * PI;

// A mono buffer of `seconds` of silence.
std::vector<float> Silence(float seconds);
inline size_t Frames(float seconds) {
    return static_cast<size_t>(seconds * static_cast<float>(RATE));
}

// The frequency of a MIDI note (69 = A4 = 440 Hz).
inline float NoteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// Repeatable white noise in [-1, 1].
class Noise {
public:
    explicit Noise(uint32_t seed = 1) : m_State(seed ? seed : 1) {}
    float Next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
    }
    // A uniform value in [0, 1).
    float Unit() { return (Next() + 1.0f) * 0.5f; }

private:
    uint32_t m_State;
};

// One-pole low pass: smooths away what lies above `hz`.
class LowPass {
public:
    void SetCutoff(float hz) { m_A = 1.0f - std::exp(-TAU * hz / static_cast<float>(RATE)); }
    float Process(float x) {
        m_Y += m_A * (x - m_Y);
        return m_Y;
    }

private:
    float m_A = 1;
    float m_Y = 0;
};

// State-variable filter: low, band and high pass outputs of one resonant stage.
class Svf {
public:
    void Set(float hz, float q) {
        m_F = 2.0f * std::sin(PI * std::min(hz, RATE / 6.0f) / static_cast<float>(RATE));
        m_Damp = 1.0f / std::max(q, 0.5f);
    }
    void Process(float x) {
        m_Low += m_F * m_Band;
        const float high = x - m_Low - m_Damp * m_Band;
        m_Band += m_F * high;
        m_High = high;
    }
    float Low() const { return m_Low; }
    float Band() const { return m_Band; }
    float High() const { return m_High; }

private:
    float m_F = 0.1f;
    float m_Damp = 1;
    float m_Low = 0;
    float m_Band = 0;
    float m_High = 0;
};

// Attack, then an exponential fall with time constant `decay` (seconds); 0 before `t` 0.
inline float Pluck(float t, float attack, float decay) {
    if (t < 0) {
        return 0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

// Attack, hold at 1, release: a note of `length` seconds with soft edges.
inline float Swell(float t, float attack, float length, float release) {
    if (t < 0 || t > length + release) {
        return 0;
    }
    float a = t < attack ? 0.5f - 0.5f * std::cos(PI * t / attack) : 1.0f;
    if (t > length) {
        a *= 0.5f + 0.5f * std::cos(PI * (t - length) / release);
    }
    return a;
}

// Adds `source` into `target` from frame `at` (source may run past the end: it is cut).
void MixInto(std::vector<float>& target, const std::vector<float>& source, size_t at, float gain = 1);

// Scales the buffer so its loudest sample is `peak`.
void Normalize(std::vector<float>& samples, float peak);
// Fades the last `seconds` out to silence (no click at the end of a clip).
void FadeOutTail(std::vector<float>& samples, float seconds);

// A small room: four damped combs and two all-passes. `wet` is the share of echo added.
class Reverb {
public:
    Reverb(float roomSeconds, float damping, uint32_t seed);
    float Process(float x);

private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float feedback = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        size_t at = 0;
    };
    std::vector<Comb> m_Combs;
    std::vector<AllPass> m_AllPasses;
    float m_Damping;
};

// Mixes a reverberated copy into the buffer (mono), the tail kept inside it.
void AddReverb(std::vector<float>& samples, float wet, float roomSeconds, uint32_t seed);

// A struck, bell-like tone: a few partials with their own decays.
void AddBell(std::vector<float>& out, size_t at, float hz, float gain, float decay, float brightness = 1);
// A soft mallet tone (marimba-like): the fundamental and a quiet fourth partial.
void AddMallet(std::vector<float>& out, size_t at, float hz, float gain, float decay);

} // namespace QuarnSound

/*
 * Builds and shapes sounds in float buffers: levels, fades, a reverb and two struck tones. The
 * tones and the mixer add to what a buffer already holds and stop at its end, so the caller sizes
 * the buffer first and anything longer is cut. The reverb carries its state from one sample to the
 * next, so a signal has to pass through it in order, with a separate instance for each channel.
 */
#include "Synth.h"

#include <algorithm>

namespace QuarnSound {

std::vector<float> Silence(float seconds) {
    return std::vector<float>(Frames(seconds), 0.0f);
}

void MixInto(std::vector<float>& target, const std::vector<float>& source, size_t at, float gain) {
    for (size_t i = 0; i < source.size() && at + i < target.size(); ++i) {
        target[at + i] += source[i] * gain;
    }
}

// Scales both up and down: with a peak of 0.8, a loudest sample of 0.5 gives a gain of 1.6. Empty
// or silent input is left as it is, which avoids dividing by zero.
void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    if (loudest <= 0) {
        return;
    }
    const float gain = peak / loudest;
    for (float& s : samples) {
        s *= gain;
    }
}

void FadeOutTail(std::vector<float>& samples, float seconds) {
    const size_t n = std::min(samples.size(), Frames(seconds));
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        samples[samples.size() - 1 - i] *= 0.5f - 0.5f * std::cos(PI * k);
    }
}

Reverb::Reverb(float roomSeconds, float damping, uint32_t seed) : m_Damping(damping) {
    // Comb lengths spread around the room size, a little off each other so they don't ring.
    static constexpr float COMB_SPREAD[] = {1.0f, 1.13f, 1.27f, 1.41f};
    Noise noise(seed);
    for (float spread : COMB_SPREAD) {
        Comb comb;
        const float seconds = roomSeconds * spread * (0.97f + 0.06f * noise.Unit());
        // At least one sample long, since Process takes the position modulo this length.
        comb.line.assign(std::max<size_t>(1, Frames(seconds)), 0.0f);
        // Below 1, so each trip round the line is quieter and the tail dies away.
        comb.feedback = 0.78f;
        m_Combs.push_back(std::move(comb));
    }
    for (float seconds : {0.0051f, 0.0127f}) {
        AllPass pass;
        pass.line.assign(Frames(seconds), 0.0f);
        m_AllPasses.push_back(std::move(pass));
    }
}

float Reverb::Process(float x) {
    float sum = 0;
    for (Comb& c : m_Combs) {
        // The slot about to be overwritten holds the oldest value, written one full line length
        // ago.
        const float y = c.line[c.at];
        // A one-pole low pass inside the loop: the higher the damping, the faster the repeats lose
        // their treble.
        c.store = y * (1.0f - m_Damping) + c.store * m_Damping;
        c.line[c.at] = x + c.store * c.feedback;
        c.at = (c.at + 1) % c.line.size();
        sum += y;
    }
    float y = sum * 0.25f;
    for (AllPass& a : m_AllPasses) {
        const float delayed = a.line[a.at];
        // Each all-pass thickens the echoes without colouring them: a single 1 comes out as -0.5,
        // then 0.75 and 0.375 one line length apart.
        const float in = y + delayed * 0.5f;
        a.line[a.at] = in;
        a.at = (a.at + 1) % a.line.size();
        y = delayed - in * 0.5f;
    }
    return y;
}

// The buffer keeps its length, so a tail running past the end is lost unless the caller left
// silence there.
void AddReverb(std::vector<float>& samples, float wet, float roomSeconds, uint32_t seed) {
    Reverb reverb(roomSeconds, 0.35f, seed);
    for (float& s : samples) {
        s += wet * reverb.Process(s);
    }
}

void AddBell(std::vector<float>& out, size_t at, float hz, float gain, float decay, float brightness) {
    // Partials of a small struck bar: slightly stretched, the high ones dying first.
    struct Partial {
        float ratio;
        float level;
        float decayShare;
    };
    static constexpr Partial PARTIALS[] = {
        {1.0f, 1.0f, 1.0f}, {2.01f, 0.35f, 0.6f}, {3.02f, 0.16f, 0.4f}, {4.17f, 0.07f, 0.25f}};
    const size_t n = Frames(decay * 6.0f);
    for (const Partial& p : PARTIALS) {
        const float f = hz * p.ratio;
        // Skips partials close to half the sample rate, above which they would fold back as false
        // lower tones.
        if (f > RATE * 0.4f) {
            continue;
        }
        // Brightness scales the overtones alone: at 0.25 the second partial drops from 0.35 to
        // 0.0875 while the fundamental keeps its level.
        const float level = p.ratio == 1.0f ? p.level : p.level * brightness;
        for (size_t i = 0; i < n && at + i < out.size(); ++i) {
            const float t = static_cast<float>(i) / RATE;
            out[at + i] += gain * level * Pluck(t, 0.002f, decay * p.decayShare) * std::sin(TAU * f * t);
        }
    }
}

// The knock is a high partial with 0.12 of the body's decay, so it colours just the attack: 0.06 s
// against 0.5 s.
void AddMallet(std::vector<float>& out, size_t at, float hz, float gain, float decay) {
    const size_t n = Frames(decay * 6.0f);
    for (size_t i = 0; i < n && at + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float body = std::sin(TAU * hz * t) * Pluck(t, 0.004f, decay);
        const float knock = 0.2f * std::sin(TAU * hz * 3.93f * t) * Pluck(t, 0.001f, decay * 0.12f);
        out[at + i] += gain * (body + knock);
    }
}

} // namespace QuarnSound

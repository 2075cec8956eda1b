/*
 * Builds sound effects and loops as mono float samples and saves them as 16 bit WAV. The
 * constructor fixes the length in silence; tone() and noise() then add into the buffer, so sounds
 * mix in any order and are cut at its end. The other steps rework the whole buffer in place, so
 * their order matters: normalise() only sees what is already mixed, and a wrapped echo() goes
 * round the length the buffer has at that moment.
 */
#include "assetgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "assetgen/Rng.h"

namespace assetgen {

namespace {

// Gain of an envelope at time t after the note's start, for a note held for `length`.
double envelopeAt(const Synth::Envelope& e, double t, double length) {
    // An attack or decay of zero skips its branch, so neither division meets a zero.
    auto held = [&](double tt) {
        if (tt < e.attack) return tt / e.attack;
        const double d = tt - e.attack;
        if (d < e.decay) return 1.0 - (1.0 - e.sustain) * (d / e.decay);
        return e.sustain;
    };
    if (t < length) return held(t);
    const double r = t - length;
    if (r >= e.release) return 0.0;
    // The release fades from the level reached when the note ends, not from sustain. A 0.05 s note
    // with a 0.1 s attack fades from 0.5, without a jump.
    return held(length) * (1.0 - r / e.release);
}

// Band-limited step correction for the square and saw edges.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

void put16(std::FILE* f, uint16_t v) {
    const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
void put32(std::FILE* f, uint32_t v) {
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

}  // namespace

Synth::Synth(double seconds) : m_samples(size_t(std::ceil(seconds * kRate)), 0.0f) {}

void Synth::tone(double start, double length, double volume, const Tone& t) {
    const double total = length + t.env.release;
    const size_t s0 = size_t(std::max(0.0, start) * kRate);
    const size_t n = size_t(total * kRate);
    double phase = 0;
    for (size_t i = 0; i < n && s0 + i < m_samples.size(); ++i) {
        const double tt = double(i) / kRate;
        double f = t.freq;
        // The glide moves by equal ratios: halfway from 440 to 880 it is at about 622. The end
        // pitch holds through the release.
        if (t.freqEnd > 0) f = t.freq * std::pow(t.freqEnd / t.freq, std::min(1.0, tt / std::max(1e-6, length)));
        if (t.vibratoDepth > 0 && tt > t.vibratoDelay)
            f *= std::pow(2.0, t.vibratoDepth / 12.0 * std::sin(2 * std::numbers::pi * t.vibratoRate * (tt - t.vibratoDelay)));
        const double dt = f / kRate;
        double v = 0;
        switch (t.wave) {
        case Wave::Square: {
            // The wave rises at phase 0 and falls at duty, so one correction is added and one,
            // shifted by duty, is subtracted. At duty 0.25 the mean is -0.5, which the last step
            // removes.
            v = phase < t.duty ? 1.0 : -1.0;
            v += polyBlep(phase, dt);
            double p2 = phase - t.duty;
            if (p2 < 0) p2 += 1.0;
            v -= polyBlep(p2, dt);
            // Keep a narrow pulse centred on zero so it does not thump.
            v -= 2 * t.duty - 1;
            break;
        }
        case Wave::Triangle: v = 1.0 - 4.0 * std::abs(phase - 0.5); break;
        case Wave::Saw: v = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
        case Wave::Sine: v = std::sin(2 * std::numbers::pi * phase); break;
        }
        m_samples[s0 + i] += float(v * volume * envelopeAt(t.env, tt, length));
        // Phase is accumulated, so a changing pitch never makes the wave jump.
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
    }
}

void Synth::noise(double start, double length, double volume, const Noise& nz, uint64_t seed) {
    Rng rng(seed);
    const double total = length + nz.env.release;
    const size_t s0 = size_t(std::max(0.0, start) * kRate);
    const size_t n = size_t(total * kRate);
    double held = 0, lp = 0, holdCount = 0;
    for (size_t i = 0; i < n && s0 + i < m_samples.size(); ++i) {
        const double tt = double(i) / kRate;
        // The count starts at 0, so the first sample draws a value. With holdSamples at 4, each
        // value lasts four samples.
        if (--holdCount <= 0) {
            held = rng.next() * 2 - 1;
            holdCount = nz.holdSamples;
        }
        double cutoff = nz.cutoff;
        if (nz.cutoffEnd > 0) cutoff = nz.cutoff * std::pow(nz.cutoffEnd / nz.cutoff, std::min(1.0, tt / std::max(1e-6, length)));
        const double a = 1.0 - std::exp(-2 * std::numbers::pi * cutoff / kRate);
        lp += a * (held - lp);
        // The high pass is what remains after taking the low-passed signal away.
        const double v = nz.highPass ? held - lp : lp;
        m_samples[s0 + i] += float(v * volume * envelopeAt(nz.env, tt, length));
    }
}

void Synth::echo(double delay, double feedback, double mix, bool wrap) {
    const size_t d = size_t(delay * kRate);
    if (d == 0 || d >= m_samples.size()) return;
    std::vector<float> wet(m_samples.size(), 0.0f);
    const size_t n = m_samples.size();
    // Two passes round the loop let the wrapped echoes settle.
    for (int pass = 0; pass < (wrap ? 2 : 1); ++pass) {
        for (size_t i = 0; i < n; ++i) {
            if (!wrap && i < d) continue;
            // Adding n first keeps the unsigned index from going below zero: i = 2, n = 10, d = 3
            // gives 9.
            const size_t j = (i + n - d) % n;
            // Reading wet back makes the echoes repeat: a feedback of 0.5 gives 0.5, 0.25, 0.125
            // at successive delays.
            wet[i] = float((m_samples[j] + wet[j]) * feedback);
        }
    }
    for (size_t i = 0; i < n; ++i) m_samples[i] += float(wet[i] * mix);
}

void Synth::normalise(double peak) {
    float top = 0;
    for (float s : m_samples) top = std::max(top, std::abs(s));
    if (top <= 0) return;
    const float g = float(peak / top);
    for (float& s : m_samples) s *= g;
}

void Synth::fadeEdges(double seconds) {
    // Capped at half the buffer so the two fades never overlap.
    const size_t n = std::min(m_samples.size() / 2, size_t(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        m_samples[i] *= g;
        m_samples[m_samples.size() - 1 - i] *= g;
    }
}

void Synth::foldTail(double seconds) {
    const size_t keep = size_t(std::llround(seconds * kRate));
    if (keep >= m_samples.size()) return;
    // The remainder lets a tail longer than the loop wrap repeatedly: with keep = 100, sample 250
    // is added to 50.
    for (size_t i = keep; i < m_samples.size(); ++i) m_samples[(i - keep) % keep] += m_samples[i];
    m_samples.resize(keep);
}

bool Synth::writeWav(const std::string& path, std::string* err) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (err) *err = "cannot write " + path;
        return false;
    }
    const uint32_t dataBytes = uint32_t(m_samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The size counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples.
    put32(f, 36 + dataBytes);
    std::fwrite("WAVE", 1, 4, f);
    std::fwrite("fmt ", 1, 4, f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    for (float s : m_samples) {
        // Clamping first keeps loud samples from wrapping round in 16 bits.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(f, uint16_t(int16_t(v)));
    }
    const bool ok = std::fclose(f) == 0;
    if (!ok && err) *err = "cannot finish " + path;
    return ok;
}

}  // namespace assetgen

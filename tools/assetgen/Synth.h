#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Chip-style sound synthesis into a mono float buffer (nominal range -1..1).
// Times are seconds, frequencies hertz.
class Synth {
public:
    static constexpr int kRate = 22050;

    enum class Wave { Square, Triangle, Saw, Sine };

    struct Envelope {
        double attack = 0.002;
        double decay = 0.08;
        double sustain = 0.6;  // level held until the note's end
        double release = 0.03;
    };

    struct Tone {
        Wave wave = Wave::Square;
        double freq = 440;
        double freqEnd = 0;  // > 0: exponential slide to this by the end of the note
        double duty = 0.5;   // square only
        double vibratoDepth = 0;  // semitones
        double vibratoRate = 6;
        double vibratoDelay = 0.12;
        Envelope env;
    };

    struct Noise {
        double cutoff = 8000;     // one-pole low-pass at the start...
        double cutoffEnd = 0;     // ...sliding to this (0: no slide)
        bool highPass = false;    // take what the low-pass removes instead
        double holdSamples = 1;   // sample-and-hold length: >1 gives the grainy chip noise
        Envelope env;
    };

    explicit Synth(double seconds);

    std::vector<float>& samples() { return m_samples; }
    const std::vector<float>& samples() const { return m_samples; }
    double seconds() const { return double(m_samples.size()) / kRate; }

    // Adds a note sounding from `start` for `length` (the release follows).
    void tone(double start, double length, double volume, const Tone& t);
    void noise(double start, double length, double volume, const Noise& n, uint64_t seed);

    // A feedback echo; with wrap the echoes that run past the end come back
    // in at the start, as a looping track needs.
    void echo(double delay, double feedback, double mix, bool wrap);
    // Scales so that the loudest sample has the given magnitude.
    void normalise(double peak);
    // Short linear fades at both ends so playback never starts or stops with a click.
    void fadeEdges(double seconds);
    // Folds everything after `seconds` back onto the start and cuts there:
    // notes that ring over the loop point continue after the jump.
    void foldTail(double seconds);

    bool writeWav(const std::string& path, std::string* err) const;

private:
    std::vector<float> m_samples;
};

}  // namespace assetgen

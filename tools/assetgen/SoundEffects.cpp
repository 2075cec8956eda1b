/*
 * Composes the game's sound effects from short tones and noise bursts. Each recipe makes a Synth
 * of fixed length, adds parts at chosen start times and ends in finish, which sets the level and
 * softens the edges. Noise gets fixed seeds, so a recipe gives the same result on each run. The
 * table at the end pairs names with recipe functions, and nothing is synthesised until a caller
 * runs one.
 */
#include "assetgen/SoundEffects.h"

#include <cmath>

#include "assetgen/IntroArt.h"

namespace assetgen {

namespace {

using Wave = Synth::Wave;

// Equal temperament with note 69 at 440 Hz; twelve steps double the frequency, so 81 gives 880.
double note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Covers what most tones here need. With the default sustain of 0 the tone dies away after its
// decay; callers set freqEnd or vibrato on the result when they want movement.
Synth::Tone blip(Wave w, double freq, double duty, double decay, double sustain = 0.0, double release = 0.02) {
    Synth::Tone t;
    t.wave = w;
    t.freq = freq;
    t.duty = duty;
    t.env = {0.002, decay, sustain, release};
    return t;
}

// The levels inside a recipe only balance its parts; the peak given here decides how loud the
// whole sound is. The short fade brings both ends down to avoid clicks.
Synth finish(Synth s, double peak = 0.8) {
    s.normalise(peak);
    s.fadeEdges(0.002);
    return s;
}

Synth click() {
    Synth s(0.06);
    s.tone(0, 0.025, 0.8, blip(Wave::Square, 1320, 0.25, 0.02));
    Synth::Noise n;
    n.highPass = true;
    n.cutoff = 3000;
    n.env = {0.001, 0.012, 0, 0.005};
    s.noise(0, 0.01, 0.4, n, 11);
    return finish(std::move(s), 0.6);
}

// A crunchy thud: a pitch-dropping body under a burst of coarse noise.
Synth dig(double pitch, uint64_t seed) {
    Synth s(0.22);
    // Pitch scales the body and the start of the crunch together. At 0.82 the body falls from
    // 139.4 to 45.1 Hz instead of 170 to 55.
    Synth::Tone body = blip(Wave::Triangle, 170 * pitch, 0.5, 0.12);
    body.freqEnd = 55 * pitch;
    s.tone(0, 0.12, 0.9, body);
    Synth::Noise crunch;
    crunch.cutoff = 5000 * pitch;
    crunch.cutoffEnd = 700;
    crunch.holdSamples = 3;
    crunch.env = {0.001, 0.09, 0.1, 0.05};
    s.noise(0, 0.1, 0.9, crunch, seed);
    // A second, coarser burst that starts while the first still sounds. It takes the next seed so
    // that it does not repeat the same noise.
    Synth::Noise grit = crunch;
    grit.holdSamples = 6;
    grit.env = {0.001, 0.03, 0, 0.02};
    s.noise(0.045, 0.03, 0.5, grit, seed + 1);
    return finish(std::move(s));
}

Synth dig1() { return dig(1.0, 101); }
Synth dig2() { return dig(0.82, 202); }

// Two knocks of a hammer, then a rising chime.
Synth build() {
    Synth s(0.7);
    for (double at : {0.0, 0.13}) {
        Synth::Tone knock = blip(Wave::Square, 300, 0.5, 0.05);
        knock.freqEnd = 120;
        s.tone(at, 0.05, 0.5, knock);
        Synth::Noise n;
        n.cutoff = 4000;
        n.holdSamples = 2;
        n.env = {0.001, 0.04, 0, 0.02};
        // The seed comes from the start time, so the two knocks get different noise.
        s.noise(at, 0.04, 0.5, n, uint64_t(at * 1000) + 7);
    }
    const int chime[] = {72, 76, 79, 84};
    // The chime starts at 0.28, after both knocks, with a new note every 0.06.
    for (int i = 0; i < 4; ++i) s.tone(0.28 + i * 0.06, 0.08, 0.35, blip(Wave::Square, note(chime[i]), 0.25, 0.1, 0.3, 0.12));
    return finish(std::move(s));
}

Synth explosion() {
    Synth s(1.3);
    Synth::Noise burst;
    burst.cutoff = 9000;
    burst.cutoffEnd = 300;
    burst.holdSamples = 2;
    burst.env = {0.002, 0.5, 0.15, 0.5};
    s.noise(0, 0.7, 1.0, burst, 303);
    // Keeps the burst's envelope but holds samples six times as long and filters lower, which puts
    // a rough layer under the hiss.
    Synth::Noise grain = burst;
    grain.holdSamples = 12;
    grain.cutoff = 2500;
    grain.cutoffEnd = 150;
    s.noise(0, 0.9, 0.8, grain, 304);
    Synth::Tone rumble = blip(Wave::Triangle, 90, 0.5, 0.6, 0.3, 0.4);
    rumble.freqEnd = 32;
    s.tone(0, 0.8, 0.9, rumble);
    return finish(std::move(s), 0.9);
}

Synth popup() {
    Synth s(0.2);
    Synth::Tone t = blip(Wave::Square, 320, 0.5, 0.1, 0.4, 0.04);
    t.freqEnd = 960;
    s.tone(0, 0.11, 0.7, t);
    // The same upward sweep again, 0.05 later, quieter and with a narrower pulse.
    Synth::Tone echo = t;
    echo.duty = 0.25;
    s.tone(0.05, 0.08, 0.25, echo);
    return finish(std::move(s), 0.7);
}

Synth coin() {
    Synth s(0.35);
    s.tone(0, 0.06, 0.6, blip(Wave::Square, note(83), 0.5, 0.05, 0.7, 0.01));
    // Starts exactly where the first note's length ends, so the two read as one jump of five
    // semitones.
    s.tone(0.06, 0.18, 0.6, blip(Wave::Square, note(88), 0.5, 0.2, 0.2, 0.08));
    return finish(std::move(s), 0.7);
}

// Paid: a quick major arpeggio with a coin on top.
Synth buy() {
    Synth s(0.55);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) s.tone(i * 0.05, 0.05, 0.5, blip(Wave::Square, note(notes[i]), 0.5, 0.06, 0.4, 0.03));
    // Follows the arpeggio, whose last note starts at 0.15. The step from 91 to 96 is the same
    // five semitones as in coin, only higher.
    s.tone(0.2, 0.05, 0.45, blip(Wave::Square, note(91), 0.25, 0.05, 0.6, 0.01));
    s.tone(0.25, 0.2, 0.45, blip(Wave::Square, note(96), 0.25, 0.22, 0.1, 0.1));
    return finish(std::move(s), 0.75);
}

// Refused: two short low buzzes a semitone apart.
Synth denied() {
    Synth s(0.4);
    for (int i = 0; i < 2; ++i) {
        Synth::Tone t = blip(Wave::Square, i == 0 ? 131 : 123.5, 0.5, 0.05, 0.8, 0.03);
        s.tone(i * 0.15, 0.11, 0.5, t);
        Synth::Tone under = t;
        under.wave = Wave::Saw;
        // Slightly sharp, 132.31 Hz against 131 in the first buzz, so the two waves drift against
        // each other and sound rougher.
        under.freq *= 1.01;
        s.tone(i * 0.15, 0.11, 0.3, under);
    }
    return finish(std::move(s), 0.7);
}

// The enhancement charging up: a rising warble.
Synth enhanceMove(double base) {
    Synth s(0.45);
    Synth::Tone t = blip(Wave::Square, base, 0.25, 0.2, 0.6, 0.08);
    t.freqEnd = base * 2.5;
    t.vibratoDepth = 0.6;
    t.vibratoRate = 18;
    t.vibratoDelay = 0;
    s.tone(0, 0.32, 0.5, t);
    Synth::Tone under = t;
    under.wave = Wave::Triangle;
    // Half the main tone at both ends, 165 to 412.5 Hz under 330 to 825, so it stays an octave
    // below through the whole sweep.
    under.freq = base / 2;
    under.freqEnd = base * 1.25;
    s.tone(0, 0.32, 0.5, under);
    return finish(std::move(s), 0.7);
}

Synth enchanceMove() { return enhanceMove(330); }
// About a fifth above the first variant.
Synth enchanceMove2() { return enhanceMove(494); }

// Finished: a little fanfare that ends on a held chord with a shimmer.
Synth enchanceComplete() {
    Synth s(1.1);
    const int run[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) s.tone(i * 0.06, 0.06, 0.45, blip(Wave::Square, note(run[i]), 0.5, 0.06, 0.5, 0.03));
    // Enters at 0.32, just after the last run note's length ends at 0.30. Three voices sound at
    // once, so each is quieter than a run note.
    for (int n : {84, 88, 91}) {
        Synth::Tone chord = blip(Wave::Square, note(n), 0.25, 0.3, 0.4, 0.35);
        chord.vibratoDepth = 0.15;
        s.tone(0.32, 0.35, 0.25, chord);
    }
    // High-passed noise that starts with the chord and fades to nothing over it.
    Synth::Noise shimmer;
    shimmer.highPass = true;
    shimmer.cutoff = 6000;
    shimmer.env = {0.01, 0.4, 0, 0.2};
    s.noise(0.32, 0.4, 0.15, shimmer, 505);
    return finish(std::move(s), 0.75);
}

// Cash register: a metallic hit and two bright bell blips.
Synth cring() {
    Synth s(0.6);
    Synth::Noise hit;
    hit.highPass = true;
    hit.cutoff = 4000;
    hit.env = {0.001, 0.05, 0, 0.03};
    s.noise(0, 0.05, 0.5, hit, 606);
    for (auto [at, n] : {std::pair{0.02, 93}, {0.09, 100}}) {
        s.tone(at, 0.25, 0.4, blip(Wave::Square, note(n), 0.5, 0.25, 0.1, 0.15));
        // Twelve semitones up doubles the frequency: 1760 Hz gets 3520 Hz on top, which gives the
        // bell its bright ring.
        s.tone(at, 0.25, 0.25, blip(Wave::Triangle, note(n + 12), 0.5, 0.2, 0.1, 0.15));
    }
    return finish(std::move(s), 0.75);
}

// The strings are the names the sounds go out under, so they have to keep their spelling even
// where it looks odd. The last entry's function is not defined with the others here.
constexpr SoundDef kSounds[] = {
    {"click", click},           {"dig1", dig1},
    {"dig2", dig2},             {"build", build},
    {"explosion", explosion},   {"popup", popup},
    {"coin", coin},             {"buy", buy},
    {"denied", denied},         {"enchanceMove", enchanceMove},
    {"enchanceMove2", enchanceMove2}, {"enchanceComplete", enchanceComplete},
    {"cring", cring},           {"WendleSound", wendleSound},
};

}  // namespace

// The span points at a constant table that lives as long as the program, so callers may keep it.
std::span<const SoundDef> soundEffects() { return kSounds; }

}  // namespace assetgen

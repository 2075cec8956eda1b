/*
 * Turns a score written as text into one looping waveform. Chord names and lead tokens are first
 * parsed and checked into a list of bars and a list of timed notes. Four separate tracks are then
 * filled step by step on a shared sixteenth-note grid, and finally weighted and summed into the
 * output. The grid is what ties the parts together, so patterns and section lengths must fit it
 * exactly before any sound is made. The scores themselves are constant tables at the end.
 */
#include "assetgen/Music.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

namespace assetgen {

namespace {

using Wave = Synth::Wave;

// Equal temperament around A4: note 69 gives 440 Hz, and 12 semitones more, 81, gives 880 Hz.
double freqOf(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Reads a letter and an optional # or b, leaving i on whatever follows: the octave for a note, the
// quality for a chord. The callers check that the letter is A to G first, since it indexes the
// table directly.
int pitchClass(const std::string& s, size_t& i) {
    static constexpr int letters[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    int pc = letters[s[i] - 'A'];
    ++i;
    if (i < s.size() && s[i] == '#') {
        ++pc;
        ++i;
    } else if (i < s.size() && s[i] == 'b') {
        --pc;
        ++i;
    }
    // Adding 12 keeps a flattened C in range: 0 - 1 + 12 is 11, the same pitch class as B.
    return (pc + 12) % 12;
}

// "F#5" -> 78.
bool parseNote(const std::string& s, int& midi) {
    if (s.empty() || s[0] < 'A' || s[0] > 'G') return false;
    size_t i = 0;
    const int pc = pitchClass(s, i);
    if (i >= s.size()) return false;
    // Octave 4 starts at middle C: C4 gives 12 * 5 + 0 = 60.
    midi = 12 * (std::stoi(s.substr(i)) + 1) + pc;
    return true;
}

// The root is a pitch class from 0 to 11 with no octave; bass, stab and arpeggio each add their
// own base note.
struct Chord {
    int pc;
    bool minor;
};

bool parseChord(const std::string& s, Chord& c) {
    if (s.empty() || s[0] < 'A' || s[0] > 'G') return false;
    size_t i = 0;
    c.pc = pitchClass(s, i);
    c.minor = i < s.size() && s[i] == 'm';
    return true;
}

// The step counts from the start of the whole song, not of the section.
struct LeadNote {
    int step;
    int length;
    int midi;  // -1 rest
};

std::vector<std::string> words(const char* s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

Synth::Envelope env(double a, double d, double s, double r) { return {a, d, s, r}; }

}  // namespace

// Every failure returns before out is assigned, so a rejected score leaves the caller's Synth as
// it was. err may be null.
bool renderSong(const Song& song, Synth& out, std::string* err) {
    auto fail = [&](const std::string& why) {
        if (err) *err = std::string(song.file) + ": " + why;
        return false;
    };
    const int spb = song.stepsPerBar;
    // A step is a quarter of a beat: at 120 bpm, 60 / 120 / 4 = 0.125 s.
    const double step = 60.0 / song.bpm / 4.0;
    // The patterns are indexed by step within the bar below, so a shorter one would be read past
    // its end. Only the stab may be empty.
    for (const char* pattern : {song.bass, song.kick, song.snare, song.hat})
        if (int(std::strlen(pattern)) != spb) return fail(std::string("pattern is not one bar: ") + pattern);
    if (song.stab[0] && int(std::strlen(song.stab)) != spb) return fail("stab pattern is not one bar");

    // Lay the arrangement out as one chord per bar and a list of lead notes.
    std::vector<Chord> bars;
    std::vector<LeadNote> lead;
    // A section is laid out afresh each time its letter appears, so "AABE" yields the bars and
    // lead of A twice.
    for (const char* id = song.arrangement; *id; ++id) {
        const Song::Section* sec = nullptr;
        for (const auto& s : song.sections)
            if (s.id == *id) sec = &s;
        if (!sec) return fail(std::string("no section ") + *id);
        const int firstBar = int(bars.size());
        for (const auto& c : words(sec->chords)) {
            Chord ch;
            if (!parseChord(c, ch)) return fail("bad chord " + c);
            bars.push_back(ch);
        }
        // Four chords at 16 steps a bar need 64 lead steps. Requiring an exact match keeps the
        // next section's lead aligned with its chords.
        const int sectionSteps = (int(bars.size()) - firstBar) * spb;
        int at = 0;
        for (const auto& tok : words(sec->lead)) {
            const size_t colon = tok.find(':');
            if (colon == std::string::npos) return fail("bad lead token " + tok);
            const int len = std::stoi(tok.substr(colon + 1));
            int midi = -1;
            const std::string name = tok.substr(0, colon);
            if (name != "-" && !parseNote(name, midi)) return fail("bad note " + name);
            // Rests skip the transposition so that -1 stays recognisable. E5 is 76, and with -12
            // it sounds at 64.
            lead.push_back({firstBar * spb + at, len, midi < 0 ? -1 : midi + song.leadTranspose});
            at += len;
        }
        if (at != sectionSteps)
            return fail(std::string("section ") + *id + " lead has " + std::to_string(at) + " steps, chords need " +
                        std::to_string(sectionSteps));
    }

    const int totalSteps = int(bars.size()) * spb;
    const double loop = totalSteps * step;
    // Room for notes near the end to ring past the loop point.
    const double tail = 2.0;
    // Swing delays odd steps only: at 112 bpm a step is about 0.134 s, so 0.18 makes them some
    // 0.024 s late.
    auto timeOf = [&](int s) { return s * step + ((s % 2) ? song.swing * step : 0.0); };

    Synth leadTrack(loop + tail), bassTrack(loop + tail), drumTrack(loop + tail), padTrack(loop + tail);

    for (const LeadNote& n : lead) {
        if (n.midi < 0) continue;
        Synth::Tone t;
        t.wave = Wave::Square;
        t.duty = song.leadDuty;
        t.freq = freqOf(n.midi);
        t.vibratoDepth = n.length >= 4 ? 0.18 : 0.0;
        t.vibratoDelay = 0.15;
        t.env = env(0.004, 0.12, 0.55, 0.05);
        // Sounding for 86% of the written length leaves a gap, so repeated pitches are heard as
        // separate notes.
        leadTrack.tone(timeOf(n.step), n.length * step * 0.86, 0.5, t);
    }

    for (int s = 0; s < totalSteps; ++s) {
        const Chord& ch = bars[s / spb];
        const int i = s % spb;
        const double t0 = timeOf(s);
        int bassRoot = 36 + ch.pc;
        // Lifts the lowest roots an octave, keeping them within 40 to 51: C moves from 36 to 48,
        // while E stays at 40.
        if (bassRoot < 40) bassRoot += 12;
        const int third = ch.minor ? 3 : 4;

        const char b = song.bass[i];
        if (b != '-' && b != '.') {
            // Each '-' after a letter lengthens the note, so "R-." lasts two steps. The count
            // stops at the bar line, so no bass note is held into the next chord.
            int len = 1;
            while (i + len < spb && song.bass[i + len] == '-') ++len;
            const int off = b == 'F' ? 7 : b == 'O' ? 12 : b == 'T' ? third : 0;
            Synth::Tone t;
            t.wave = Wave::Triangle;
            t.freq = freqOf(bassRoot + off);
            t.env = env(0.003, 0.1, 0.7, 0.03);
            bassTrack.tone(t0, len * step * 0.8, 0.75, t);
        }
        if (song.kick[i] == 'x') {
            Synth::Tone k;
            k.wave = Wave::Sine;
            k.freq = 160;
            k.freqEnd = 42;
            k.env = env(0.001, 0.09, 0.0, 0.02);
            drumTrack.tone(t0, 0.09, 1.0, k);
        }
        if (song.snare[i] == 'x') {
            Synth::Noise n;
            n.cutoff = 6000;
            n.cutoffEnd = 2500;
            n.holdSamples = 2;
            n.env = env(0.001, 0.1, 0.0, 0.03);
            drumTrack.noise(t0, 0.1, 0.55, n, 7000 + uint64_t(s));
            Synth::Tone body;
            body.wave = Wave::Triangle;
            body.freq = 210;
            body.freqEnd = 150;
            body.env = env(0.001, 0.05, 0, 0.01);
            drumTrack.tone(t0, 0.05, 0.4, body);
        }
        if (song.hat[i] == 'x' || song.hat[i] == 'o') {
            Synth::Noise n;
            n.highPass = true;
            n.cutoff = 7000;
            const double len = song.hat[i] == 'o' ? 0.09 : 0.02;
            n.env = env(0.001, len, 0.0, 0.01);
            // Hits on the beat, every fourth step, are louder than those between.
            drumTrack.noise(t0, len, i % 4 == 0 ? 0.3 : 0.2, n, 9000 + uint64_t(s));
        }
        if (song.stab[0] && song.stab[i] == 'x') {
            for (int off : {0, third, 7}) {
                Synth::Tone t;
                t.wave = Wave::Square;
                t.duty = 0.125;
                t.freq = freqOf(60 + ch.pc + off);
                t.env = env(0.002, 0.08, 0.2, 0.04);
                padTrack.tone(t0, step * 1.2, 0.22, t);
            }
        }
        if (song.arpeggio) {
            // One chord tone per step, restarting every four steps: A major runs 81, 85, 88, 93.
            const int tones[4] = {0, third, 7, 12};
            Synth::Tone t;
            t.wave = Wave::Square;
            t.duty = 0.125;
            t.freq = freqOf(72 + ch.pc + tones[i % 4]);
            t.env = env(0.002, 0.05, 0.15, 0.02);
            padTrack.tone(t0, step * 0.6, 0.16, t);
        }
    }

    // All tracks are folded at the same loop length before the echo and the mix, which reads them
    // sample by sample in parallel.
    for (Synth* part : {&leadTrack, &bassTrack, &drumTrack, &padTrack}) part->foldTail(loop);
    // The three-step spacing follows the tempo, 0.375 s at 120 bpm, and only the lead is echoed.
    leadTrack.echo(3 * step, 0.35, 0.5, true);

    out = Synth(loop);
    auto& mix = out.samples();
    mix.resize(leadTrack.samples().size());
    for (size_t i = 0; i < mix.size(); ++i) {
        const double v = 0.34 * leadTrack.samples()[i] + 0.36 * bassTrack.samples()[i] + 0.32 * drumTrack.samples()[i] +
                         0.3 * padTrack.samples()[i];
        // Gentle saturation instead of a hard clip where parts pile up.
        mix[i] = float(std::tanh(v * 1.4));
    }
    // The level is set after the saturation, because tanh changes the peaks.
    out.normalise(0.8);
    out.fadeEdges(0.003);
    return true;
}

namespace {

// "Digging Day": C major, bright and steady.
constexpr Song::Section kSong1[] = {
    {'A', "C Am F G",
     "E5:2 G5:2 C6:2 G5:2 E5:2 G5:2 C6:4 "
     "A5:2 C6:2 E6:2 C6:2 A5:4 G5:4 "
     "F5:2 A5:2 C6:2 A5:2 F5:2 A5:2 D6:4 "
     "D6:3 C6:1 B5:2 A5:2 G5:8"},
    {'B', "F G Em Am",
     "A5:4 C6:4 A5:2 G5:2 F5:4 "
     "G5:4 B5:4 D6:4 B5:4 "
     "E5:2 G5:2 B5:2 G5:2 E6:4 D6:4 "
     "C6:6 B5:2 A5:8"},
    {'E', "F G C C",
     "F5:2 A5:2 C6:2 F6:2 E6:2 C6:2 A5:4 "
     "G5:2 B5:2 D6:2 G6:2 F6:2 D6:2 B5:4 "
     "C6:4 G5:2 E5:2 C5:4 E5:2 G5:2 "
     "C6:8 -:8"},
};

// "Gold Rush": G major, fast, octave-bouncing bass.
constexpr Song::Section kSong2[] = {
    {'A', "G Em C D",
     "G5:2 B5:2 D6:2 B5:2 G5:2 B5:2 D6:2 G6:2 "
     "E6:4 D6:2 B5:2 G5:4 B5:4 "
     "C6:2 E6:2 G6:2 E6:2 C6:2 E6:2 G6:4 "
     "F#6:2 E6:2 D6:2 C6:2 B5:2 A5:2 F#5:4"},
    {'B', "C D Bm Em",
     "E5:4 G5:4 C6:6 B5:2 "
     "A5:4 F#5:4 D5:4 F#5:4 "
     "B5:2 A5:2 B5:2 D6:2 F#6:4 D6:4 "
     "E6:8 D6:4 B5:4"},
    {'E', "C D G G",
     "C6:2 B5:2 C6:2 E6:2 G6:4 E6:4 "
     "D6:2 C6:2 D6:2 F#6:2 A6:4 F#6:4 "
     "G6:4 D6:2 B5:2 G5:4 B5:2 D6:2 "
     "G6:8 -:8"},
};

// "Lantern Waltz": F major in three.
constexpr Song::Section kSong3[] = {
    {'A', "F C Dm Bb F C Bb C",
     "C6:6 A5:3 F5:3 "
     "G5:6 E5:3 G5:3 "
     "F5:3 A5:3 D6:6 "
     "D6:3 C6:3 Bb5:6 "
     "A5:6 C6:3 F6:3 "
     "E6:6 D6:3 C6:3 "
     "D6:3 Bb5:3 G5:3 Bb5:3 "
     "C6:9 -:3"},
    {'B', "Dm Am Bb F Gm C F F",
     "A5:3 D6:3 F6:6 "
     "E6:3 C6:3 A5:6 "
     "Bb5:3 D6:3 F6:3 D6:3 "
     "C6:12 "
     "Bb5:3 G5:3 D6:6 "
     "C6:3 E6:3 G6:6 "
     "F6:6 C6:3 A5:3 "
     "F5:9 -:3"},
};

// "Deep Shaft Shuffle": A major, swung, with a running arpeggio.
constexpr Song::Section kSong4[] = {
    {'A', "A F#m D E",
     "A5:3 C#6:3 E6:2 -:2 C#6:2 A5:2 E5:2 "
     "F#5:3 A5:3 C#6:4 B5:2 A5:2 F#5:2 "
     "D6:3 C#6:3 B5:2 A5:2 F#5:2 A5:2 D6:2 "
     "E6:6 D6:2 C#6:2 B5:2 G#5:4"},
    {'B', "D E C#m F#m",
     "F#5:2 A5:2 D6:2 F#6:4 E6:2 D6:4 "
     "E6:2 D6:2 C#6:2 B5:4 G#5:2 E5:4 "
     "C#6:3 E6:3 G#6:4 E6:2 C#6:4 "
     "F#6:6 E6:2 C#6:8"},
    {'E', "D E A A",
     "D6:2 F#6:2 A6:2 F#6:2 D6:2 A5:2 F#5:4 "
     "E6:2 G#6:2 B6:2 G#6:2 E6:2 B5:2 G#5:4 "
     "A5:4 C#6:4 E6:4 C#6:4 "
     "A6:6 -:10"},
};

// Each pattern string holds exactly stepsPerBar characters, 12 for the waltz and 16 for the
// others. The last two numbers are swing and lead duty.
constexpr Song kSongs[] = {
    {"Music1", 120, 16, -12, kSong1, "AABE", "R-.RO-.RR-.RO-F-", "x...x...x...x...", "....x.......x...",
     "x.x.x.x.x.x.x.x.", "", false, 0.0, 0.5},
    {"Music2", 150, 16, -12, kSong2, "AABBE", "R.O.R.O.R.O.F.O.", "x...x...x...x...", "....x.......x..x",
     "xxxxxxxoxxxxxxxo", "", false, 0.0, 0.25},
    {"Music3", 132, 12, -12, kSong3, "ABA", "R-----F-----", "x...........", "............", "....x...x...",
     "....x...x...", false, 0.0, 0.5},
    {"Music4", 112, 16, -12, kSong4, "AABE", "R-.R-.R-O-.O-.F-", "x.....x...x.....", "....x.......x...",
     "x.xox.x.x.xox.x.", "", true, 0.18, 0.25},
};

}  // namespace

// The view refers to a static array, so it stays valid for the whole run.
std::span<const Song> songs() { return kSongs; }

}  // namespace assetgen

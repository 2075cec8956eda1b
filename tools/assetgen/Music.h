#pragma once
#include <span>
#include <string>

#include "assetgen/Synth.h"

namespace assetgen {

// One looping background track: sections of chords and a lead line, played
// in the order of `arrangement` over a bass, drum and arpeggio pattern that
// repeats every bar. Written to music/<file>.wav.
struct Song {
    struct Section {
        char id;
        const char* chords;  // one chord per bar, e.g. "C Am F G"
        const char* lead;    // "E5:2 G5:2 -:4": note or rest ':' length in steps
    };

    const char* file;
    double bpm;
    int stepsPerBar;   // sixteenths: 16 in 4/4, 12 in 3/4
    int leadTranspose; // semitones added to the written lead
    std::span<const Section> sections;
    const char* arrangement;  // section ids, e.g. "AABE"
    const char* bass;   // per step: R root, F fifth, O octave, T third, '-' hold, '.' rest
    const char* kick;   // per step: 'x' hit
    const char* snare;
    const char* hat;    // 'x' closed, 'o' open
    const char* stab;   // per step: 'x' short chord, or empty
    bool arpeggio;
    double swing;       // fraction of a step that every second step is late
    double leadDuty;
};

std::span<const Song> songs();

// Renders a song to its exact loop length; false (with a reason) if the
// score does not add up, e.g. a section's lead is not a whole number of bars.
bool renderSong(const Song& song, Synth& out, std::string* err);

}  // namespace assetgen

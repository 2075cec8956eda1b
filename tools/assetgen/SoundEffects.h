#pragma once
#include <span>

#include "assetgen/Synth.h"

namespace assetgen {

struct SoundDef {
    const char* name;  // file name without ".wav"
    Synth (*make)();
};

// The game's effect sounds, written to sounds/<name>.wav.
std::span<const SoundDef> soundEffects();

}  // namespace assetgen

#pragma once
#include <cstdint>
#include <string>

namespace qp {

// One playback as the virtual mixer saw it; times are the mixer's
// milliseconds (the sum of its updates).
struct SoundLogEntry {
    enum class End { Playing, Completed, Stopped };

    int64_t id = 0;  // in start order, from 1
    std::string name;
    double volume = 0;       // when it started
    double finalVolume = 0;  // the last one set
    int loops = 1;
    double startMs = 0;
    double endMs = -1;  // -1 while playing
    End end = End::Playing;
};

}  // namespace qp

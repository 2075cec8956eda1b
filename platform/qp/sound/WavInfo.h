#pragma once
#include <cstdint>
#include <string>

namespace qp {

// What a WAV file's header says about its sound: enough to know how long it
// plays without decoding it.
struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    uint64_t frames = 0;  // samples per channel

    double lengthMs() const { return sampleRate > 0 ? static_cast<double>(frames) * 1000.0 / sampleRate : 0; }
};

// Reads the RIFF chunks of a PCM or float WAV file. A data chunk that claims
// more bytes than the file holds (as some streaming writers leave it) is
// taken as what the file holds. False with a message for anything that is
// not a WAV file SDL could play.
bool readWavInfo(const std::string& path, WavInfo& out, std::string* error);

}  // namespace qp

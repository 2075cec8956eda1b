/*
 * Works out a WAV file's format and length by walking its chunks, without reading the samples.
 * readWavInfo() remembers the format chunk, steps over chunks it does not know and answers at the
 * first data chunk, so the format has to come before it. Failures leave through fail(), and `out`
 * is written only on success.
 */
#include "qp/sound/WavInfo.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace qp {

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// Built byte by byte, so neither the host's byte order nor the buffer's alignment matters.
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

bool fail(std::string* error, const std::string& path, const char* why) {
    if (error) *error = path + ": " + why;
    return false;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool readWavInfo(const std::string& path, WavInfo& out, std::string* error) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return fail(error, path, "cannot open");
    std::FILE* f = file.get();
    if (std::fseek(f, 0, SEEK_END) != 0) return fail(error, path, "cannot read");
    const long fileSize = std::ftell(f);
    std::rewind(f);

    unsigned char riff[12];
    if (std::fread(riff, 1, sizeof riff, f) != sizeof riff || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return fail(error, path, "not a WAV file");

    bool haveFormat = false;
    uint16_t format = 0, blockAlign = 0;
    WavInfo info;
    long offset = 12;
    while (offset + 8 <= fileSize) {
        unsigned char head[8];
        if (std::fseek(f, offset, SEEK_SET) != 0 || std::fread(head, 1, 8, f) != 8) break;
        const uint32_t size = le32(head + 4);
        // The size counts neither the 8-byte chunk head nor the padding: a 5-byte chunk at offset
        // 12 has its body at 20 and the next chunk at 26.
        const long body = offset + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[40] = {};
            if (size < 16 || std::fread(fmt, 1, size < sizeof fmt ? size : sizeof fmt, f) < 16)
                return fail(error, path, "broken format chunk");
            format = le16(fmt);
            // The extensible form keeps the real format code in the first two bytes of the
            // sub-format, so the PCM and float check below works for it too.
            if (format == FORMAT_EXTENSIBLE && size >= 40) format = le16(fmt + 24);  // sub-format GUID
            info.channels = le16(fmt + 2);
            info.sampleRate = static_cast<int>(le32(fmt + 4));
            blockAlign = le16(fmt + 12);
            info.bitsPerSample = le16(fmt + 14);
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) return fail(error, path, "data comes before the format");
            if (format != FORMAT_PCM && format != FORMAT_FLOAT) return fail(error, path, "compressed WAV data");
            if (info.channels <= 0 || info.sampleRate <= 0 || info.bitsPerSample <= 0)
                return fail(error, path, "broken format chunk");
            // A header that gives no block size gets one from the other fields, with samples
            // rounded up to whole bytes: 2 channels of 12 bits make 4 bytes.
            if (blockAlign == 0) blockAlign = static_cast<uint16_t>(info.channels * ((info.bitsPerSample + 7) / 8));
            uint64_t bytes = size;
            const uint64_t present = static_cast<uint64_t>(fileSize - body);
            if (bytes > present) bytes = present;
            // Whole frames only: 10,003 bytes in blocks of 4 give 2,500 frames, and the odd 3
            // bytes are dropped.
            info.frames = bytes / blockAlign;
            out = info;
            return true;
        }
        // Chunks are padded to an even length.
        offset = body + static_cast<long>(size) + static_cast<long>(size & 1u);
    }
    return fail(error, path, haveFormat ? "no sound data" : "no format chunk");
}

}  // namespace qp

/*
 * Works out a sound's length from its container headers alone. ClipLengthSeconds picks the WAV or
 * Ogg reader by the leading tags; the first divides data bytes by bytes per second, the second
 * divides the final sample position by the sample rate. Failures go through Fail, which accepts a
 * null error pointer.
 */
#include "engine/Audio/ClipFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Engine::Audio {

namespace {

// Assembles the value low byte first, whatever the byte order of the host. There is no bounds
// check here, so callers make sure that four bytes exist at the offset.
std::uint32_t U32(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint64_t U64(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint64_t>(U32(b, at)) | static_cast<std::uint64_t>(U32(b, at + 4)) << 32;
}
bool Tag(std::span<const std::byte> b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

std::optional<double> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

std::optional<double> WavLength(std::span<const std::byte> b, std::string* error) {
    std::uint32_t byteRate = 0;
    std::optional<std::uint32_t> dataSize;
    // Chunks start after the 12 bytes of "RIFF", file size and "WAVE".
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = U32(b, at + 4);
        if (Tag(b, at, "fmt ")) {
            if (size < 16 || at + 8 + 16 > b.size()) return Fail(error, "WAV format chunk is too short");
            byteRate = U32(b, at + 8 + 8);
        } else if (Tag(b, at, "data")) {
            // A truncated file plays what it has.
            dataSize = static_cast<std::uint32_t>(std::min<std::size_t>(size, b.size() - (at + 8)));
        }
        // Chunks are padded to an even size, so one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + static_cast<std::size_t>(size) + (size & 1U);
    }
    if (byteRate == 0) return Fail(error, "WAV file has no usable format chunk");
    if (!dataSize) return Fail(error, "WAV file has no data chunk");
    // For example, 88200 data bytes at 44100 bytes per second last 2 seconds.
    return static_cast<double>(*dataSize) / byteRate;
}

std::optional<double> OggLength(std::span<const std::byte> b, std::string* error) {
    // First page: the Vorbis identification header carries the sample rate.
    if (b.size() < 28) return Fail(error, "Ogg file is too short");
    const std::size_t segments = static_cast<std::size_t>(b[26]);
    // The segment table follows the 27-byte page header, one byte per segment; with a single
    // segment the packet starts at 28.
    const std::size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != std::byte{1} || !Tag(b, packet + 1, "vorbis")) {
        return Fail(error, "Ogg file is not Vorbis");
    }
    const std::uint32_t rate = U32(b, packet + 12);
    if (rate == 0) return Fail(error, "Ogg Vorbis file has no sample rate");
    // The last page's granule position is the count of samples.
    for (std::size_t at = b.size() - 27 + 1; at-- > 0;) {
        // The scan runs backwards from the last place a full page header fits, so the first tag
        // met is the one nearest the end. A position of 88200 at rate 44100 gives 2 seconds.
        if (Tag(b, at, "OggS")) return static_cast<double>(U64(b, at + 6)) / rate;
    }
    return Fail(error, "Ogg file has no pages");
}

}  // namespace

std::optional<double> ClipLengthSeconds(std::span<const std::byte> bytes, std::string* error) {
    if (bytes.size() >= 12 && Tag(bytes, 0, "RIFF") && Tag(bytes, 8, "WAVE")) return WavLength(bytes, error);
    if (Tag(bytes, 0, "OggS")) return OggLength(bytes, error);
    return Fail(error, "not a WAV or Ogg file");
}

}  // namespace Engine::Audio

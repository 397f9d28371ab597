#pragma once

// Sound files made on the fly for the audio tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace AudioTesting {

inline void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFU));
}
inline void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFFU));
    out.push_back(static_cast<char>(v >> 8));
}

// 16-bit PCM of silence; `extraChunk` puts a LIST chunk before the data, as editors do.
inline std::string Wav(double seconds, int rate = 22050, int channels = 1, bool extraChunk = false) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate + 0.5);
    const std::uint32_t dataSize = frames * 2U * static_cast<std::uint32_t>(channels);
    std::string body = "WAVE";
    body += "fmt ";
    PutU32(body, 16);
    PutU16(body, 1);
    PutU16(body, static_cast<std::uint16_t>(channels));
    PutU32(body, static_cast<std::uint32_t>(rate));
    PutU32(body, static_cast<std::uint32_t>(rate * channels * 2));
    PutU16(body, static_cast<std::uint16_t>(channels * 2));
    PutU16(body, 16);
    if (extraChunk) {
        body += "LIST";
        PutU32(body, 5);
        body += "INFOx";
        body.push_back('\0');  // pad byte of an odd chunk
    }
    body += "data";
    PutU32(body, dataSize);
    body.append(dataSize, '\0');
    std::string file = "RIFF";
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

// The two Ogg pages the length is read from: a Vorbis identification header and a
// last page whose granule position counts the samples.
inline std::string Ogg(std::uint32_t rate, std::uint64_t samples) {
    auto page = [](std::uint64_t granule, const std::string& packet) {
        std::string p = "OggS";
        p.push_back('\0');
        p.push_back('\0');
        for (int i = 0; i < 8; ++i) p.push_back(static_cast<char>((granule >> (8 * i)) & 0xFFU));
        p.append(12, '\0');  // serial, sequence, checksum
        p.push_back('\1');   // one segment
        p.push_back(static_cast<char>(packet.size()));
        return p + packet;
    };
    std::string id = "\1vorbis";
    PutU32(id, 0);
    id.push_back('\1');
    PutU32(id, rate);
    id.append(13, '\0');
    return page(0, id) + page(samples, std::string(20, 'x'));
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace AudioTesting

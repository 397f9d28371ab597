#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace Engine::Audio {

// The length of a WAV (PCM or float, any chunk order) or Ogg Vorbis file from
// its headers, without decoding it. nullopt with the reason in `error` when the
// bytes are neither.
std::optional<double> ClipLengthSeconds(std::span<const std::byte> bytes, std::string* error = nullptr);

}  // namespace Engine::Audio

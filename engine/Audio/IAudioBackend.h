#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Assets/Object.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"

namespace Engine::Audio {

// The platform's sound output: clips by file through a cache, and sources.
// Main thread only.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual std::string_view Name() const = 0;

    // A WAV or OGG file under the content folder by its relative path, decoded
    // once and cached for the run. A missing or unreadable file is a logged error
    // and null (not cached, so a fixed file loads later).
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& path) = 0;
    // A loaded asset as a clip: a clip is itself, a raw file asset is decoded
    // through the same cache (by its path); anything else is null.
    virtual std::shared_ptr<AudioClip> ClipFromAsset(const std::shared_ptr<Assets::Object>& asset) = 0;

    virtual std::shared_ptr<AudioSource> CreateSource(const AudioSourceSettings& settings) = 0;
};

enum class AudioBackendKind { Sdl, Silent };

// The SDL2_mixer output, or the silent one. When the device cannot be opened
// (no sound card) one error line is logged and the silent backend is returned.
std::shared_ptr<IAudioBackend> CreateAudioBackend(AudioBackendKind kind, std::filesystem::path contentRoot);
// The game's content folder.
std::shared_ptr<IAudioBackend> CreateAudioBackend(AudioBackendKind kind);

}  // namespace Engine::Audio

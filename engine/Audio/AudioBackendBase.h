#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/Audio/IAudioBackend.h"

namespace Engine::Audio {

// The clip cache both backends share: files by content-relative path, decoded
// by the backend.
class AudioBackendBase : public IAudioBackend {
public:
    explicit AudioBackendBase(std::filesystem::path contentRoot) : _contentRoot(std::move(contentRoot)) {}

    std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;
    std::shared_ptr<AudioClip> ClipFromAsset(const std::shared_ptr<Assets::Object>& asset) override;

    std::size_t CachedClipCount() const { return _clips.size(); }

protected:
    // Null with the reason in `error` when the bytes are not a sound.
    virtual std::shared_ptr<AudioClip> Decode(const std::string& key, std::span<const std::byte> bytes,
                                              std::string& error) = 0;

private:
    std::shared_ptr<AudioClip> DecodeAndCache(const std::string& key, std::span<const std::byte> bytes);

    std::filesystem::path _contentRoot;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _clips;
};

}  // namespace Engine::Audio

/*
 * Turns a path or a loaded asset into a clip through one map, so repeated requests for a key give
 * the same clip object. Both entry points look in the map first and on a miss pass the bytes to
 * DecodeAndCache, which calls the backend's Decode. Failures leave the map untouched.
 */
#include "engine/Audio/AudioBackendBase.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Assets/AssetCatalogue.h"
#include "engine/Log/Log.h"

namespace Engine::Audio {

namespace {
constexpr const char* TAG = "[Audio] ";
}

std::shared_ptr<AudioClip> AudioBackendBase::LoadClip(const std::string& path) {
    if (auto it = _clips.find(path); it != _clips.end()) return it->second;
    // Joining an absolute path to the root with operator/ would discard the root, so this check
    // has to come before the file is opened.
    if (!Assets::IsContainedRelativePath(path)) {
        Log::Error(std::string(TAG) + "sound path \"" + path + "\" is not inside the content folder");
        return nullptr;
    }
    std::ifstream in(_contentRoot / path, std::ios::binary);
    if (!in) {
        Log::Error(std::string(TAG) + "sound file \"" + path + "\" is missing");
        return nullptr;
    }
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeAndCache(path, std::as_bytes(std::span<const char>(chars)));
}

std::shared_ptr<AudioClip> AudioBackendBase::ClipFromAsset(const std::shared_ptr<Assets::Object>& asset) {
    if (auto clip = std::dynamic_pointer_cast<AudioClip>(asset)) return clip;
    const auto* raw = dynamic_cast<const Assets::RawAsset*>(asset.get());
    if (raw == nullptr) return nullptr;
    // The generic form uses forward slashes on every platform, so this key can match a path given
    // to LoadClip.
    const std::string key = raw->Path().generic_string();
    if (auto it = _clips.find(key); it != _clips.end()) return it->second;
    return DecodeAndCache(key, raw->Bytes());
}

std::shared_ptr<AudioClip> AudioBackendBase::DecodeAndCache(const std::string& key, std::span<const std::byte> bytes) {
    std::string error;
    auto clip = Decode(key, bytes, error);
    if (!clip) {
        Log::Error(std::string(TAG) + "sound file \"" + key + "\" cannot be read: " + error);
        return nullptr;
    }
    _clips.emplace(key, clip);
    return clip;
}

}  // namespace Engine::Audio

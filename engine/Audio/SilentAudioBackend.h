#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioBackendBase.h"

namespace Engine::Audio {

// One call that reached the silent output.
struct AudioCall {
    enum class Kind { Play, PlayOneShot, Stop, Gain, Loop };
    Kind kind;
    int source;
    std::string clip;    // Play, PlayOneShot
    float value = 0.0F;  // Gain: the effective gain; Loop and Play: 1 when looping
};

// Plays nothing and records what would have been played, for headless runs and
// tests. Clip lengths come from the files' headers, so waits for a clip's length
// behave as with real sound.
class SilentAudioBackend final : public AudioBackendBase {
public:
    explicit SilentAudioBackend(std::filesystem::path contentRoot);
    SilentAudioBackend();

    std::string_view Name() const override { return "silent"; }
    std::shared_ptr<AudioSource> CreateSource(const AudioSourceSettings& settings) override;

    const std::vector<AudioCall>& Calls() const { return *_calls; }
    std::vector<AudioCall> CallsOf(AudioCall::Kind kind) const;
    void ClearCalls() { _calls->clear(); }

protected:
    std::shared_ptr<AudioClip> Decode(const std::string& key, std::span<const std::byte> bytes,
                                      std::string& error) override;

private:
    std::shared_ptr<std::vector<AudioCall>> _calls = std::make_shared<std::vector<AudioCall>>();
    int _nextSource = 1;
};

}  // namespace Engine::Audio

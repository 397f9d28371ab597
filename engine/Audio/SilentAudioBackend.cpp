/*
 * Stands in for a sound device by writing each hook call of its sources into a list of AudioCall
 * records. The backend and its sources share that list, so calls from different sources appear in
 * the order they happened. Clips carry only a key and a length, which Decode reads from the file
 * headers.
 */
#include "engine/Audio/SilentAudioBackend.h"

#include "engine/Audio/ClipFile.h"
#include "engine/Settings/ContentDirectory.h"

namespace Engine::Audio {

namespace {

class SilentAudioSource final : public AudioSource {
public:
    SilentAudioSource(int id, std::shared_ptr<std::vector<AudioCall>> calls) : AudioSource(id), _calls(std::move(calls)) {}

protected:
    void OnPlay(const AudioClip& clip, bool loop) override {
        _calls->push_back({AudioCall::Kind::Play, Id(), clip.Key(), loop ? 1.0F : 0.0F});
    }
    void OnPlayOneShot(const AudioClip& clip) override {
        _calls->push_back({AudioCall::Kind::PlayOneShot, Id(), clip.Key(), 0.0F});
    }
    void OnStop() override { _calls->push_back({AudioCall::Kind::Stop, Id(), {}, 0.0F}); }
    void OnGain(float gain) override { _calls->push_back({AudioCall::Kind::Gain, Id(), {}, gain}); }
    void OnLoop(bool loop) override { _calls->push_back({AudioCall::Kind::Loop, Id(), {}, loop ? 1.0F : 0.0F}); }

private:
    // Shared ownership lets a source that outlives the backend go on recording.
    std::shared_ptr<std::vector<AudioCall>> _calls;
};

}  // namespace

SilentAudioBackend::SilentAudioBackend(std::filesystem::path contentRoot) : AudioBackendBase(std::move(contentRoot)) {}

SilentAudioBackend::SilentAudioBackend() : SilentAudioBackend(Settings::ContentDirectory()) {}

std::shared_ptr<AudioSource> SilentAudioBackend::CreateSource(const AudioSourceSettings& settings) {
    auto source = std::make_shared<SilentAudioSource>(_nextSource++, _calls);
    // Looping is off in a new source, so a Loop record appears here only when the settings turn it
    // on.
    source->SetLoop(settings.loop);
    // Without an output group the effective gain is 0, so each new source records one Gain call of
    // 0 whatever its volume setting.
    source->SetVolume(settings.volume);
    return source;
}

std::vector<AudioCall> SilentAudioBackend::CallsOf(AudioCall::Kind kind) const {
    std::vector<AudioCall> found;
    for (const auto& call : *_calls) {
        if (call.kind == kind) found.push_back(call);
    }
    return found;
}

std::shared_ptr<AudioClip> SilentAudioBackend::Decode(const std::string& key, std::span<const std::byte> bytes,
                                                      std::string& error) {
    // On failure the reason is already in error, and DecodeAndCache logs it.
    const auto length = ClipLengthSeconds(bytes, &error);
    if (!length) return nullptr;
    return std::make_shared<AudioClip>(key, *length);
}

}  // namespace Engine::Audio

/*
 * Keeps a source's state and passes changes to the backend through the On hooks. A new output, a
 * new volume or a mixer event leads to ApplyGain, which calls OnGain only if the product differs
 * from the value last sent.
 */
#include "engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Engine::Audio {

void from_json(const nlohmann::json& json, AudioSourceSettings& settings) {
    settings.loop = json.value("loop", false);
    settings.volume = json.value("volume", 1.0F);
}

void AudioSource::SetOutput(std::shared_ptr<MixerGroup> group, std::shared_ptr<AudioMixer> mixer) {
    _mixerChanged.Dispose();
    // Group and mixer count only as a pair. The mixer is held because a group reaches its parents
    // through raw pointers, which the mixer's list keeps alive.
    _output = group && mixer ? std::move(group) : nullptr;
    _mixer = _output ? std::move(mixer) : nullptr;
    if (_mixer) _mixerChanged = _mixer->VolumesChanged.Subscribe([this] { ApplyGain(); });
    ApplyGain();
}

void AudioSource::SetLoop(bool loop) {
    if (_loop == loop) return;
    _loop = loop;
    OnLoop(loop);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isnan(volume) ? 0.0F : std::clamp(volume, 0.0F, 1.0F);
    ApplyGain();
}

float AudioSource::EffectiveGain() const { return _output ? _volume * _output->EffectiveGain() : 0.0F; }

void AudioSource::ApplyGain() {
    const float gain = EffectiveGain();
    // The stored gain starts at -1, which no computed gain equals, so the first call gets through.
    if (gain == _appliedGain) return;
    _appliedGain = gain;
    OnGain(gain);
}

void AudioSource::Play() {
    if (!_clip) return;
    _playing = true;
    OnPlay(*_clip, _loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip) {
    if (clip) OnPlayOneShot(*clip);
}

void AudioSource::Stop() {
    _playing = false;
    OnStop();
}

}  // namespace Engine::Audio

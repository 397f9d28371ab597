#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Reactive/Event.h"

namespace Engine::Audio {

// What a channel template sets on a new source:
//   {"loop": false, "volume": 1}
struct AudioSourceSettings {
    bool loop = false;
    float volume = 1.0F;  // linear, 0..1
};
void from_json(const nlohmann::json& json, AudioSourceSettings& settings);

// One voice of the backend: an assigned clip that Play starts (looping or not),
// and one-shots that leave the assignment alone. A source without an output
// group is silent. Main thread only.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    int Id() const { return _id; }

    void SetOutput(std::shared_ptr<MixerGroup> group, std::shared_ptr<AudioMixer> mixer);
    const std::shared_ptr<MixerGroup>& Output() const { return _output; }

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    // The gain the speakers get: the source's volume times its group's.
    float EffectiveGain() const;

    // Starts the assigned clip from its beginning; nothing without one.
    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip);
    // Stops the assigned clip and every one-shot.
    void Stop();
    // The assigned clip was started and not stopped since (a non-looping one
    // counts until stopped).
    bool IsPlaying() const { return _playing; }

protected:
    explicit AudioSource(int id) : _id(id) {}
    virtual void OnPlay(const AudioClip& clip, bool loop) = 0;
    virtual void OnPlayOneShot(const AudioClip& clip) = 0;
    virtual void OnStop() = 0;
    virtual void OnGain(float gain) = 0;
    virtual void OnLoop(bool loop) = 0;
    void ApplyGain();

private:
    int _id;
    std::shared_ptr<MixerGroup> _output;
    std::shared_ptr<AudioMixer> _mixer;
    Reactive::Event<>::Subscription _mixerChanged;
    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0F;
    bool _playing = false;
    float _appliedGain = -1.0F;
};

}  // namespace Engine::Audio

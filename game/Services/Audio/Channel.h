#pragma once

#include <memory>
#include <string>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioSource.h"
#include "game/Services/Audio/AudioType.h"

namespace QuorvexGames::Ramfold::Services::Audio {

using AudioClipPtr = std::shared_ptr<Engine::Audio::AudioClip>;

// One source of the backend, routed to the mixer group of its type.
class Channel {
public:
    explicit Channel(std::shared_ptr<Engine::Audio::AudioSource> audioSource);
    virtual ~Channel() = default;
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    virtual Audio::AudioType AudioType() const = 0;
    virtual bool Available() const = 0;
    virtual void Play(AudioClipPtr clip) = 0;
    // Stops the source and clears its clip.
    virtual void Stop();

    // Routes the source to the first group matching GetGroupKey(). A mixer without
    // one is an error line and leaves the channel silent.
    void SetMixer(const std::shared_ptr<Engine::Audio::AudioMixer>& mixer);
    std::string GetGroupKey() const { return AudioTypeName(AudioType()); }
    // True unless the channel is playing that very clip now.
    bool IsNewSound(const AudioClipPtr& clip) const { return _currentClip != clip; }

    const AudioClipPtr& AssignedClip() const { return _audioSource->Clip(); }
    const std::shared_ptr<Engine::Audio::AudioSource>& Source() const { return _audioSource; }

protected:
    std::shared_ptr<Engine::Audio::AudioSource> _audioSource;
    // What the channel sounds now: a one-shot until its length has passed, or the
    // assigned clip.
    AudioClipPtr _currentClip;
};

}  // namespace QuorvexGames::Ramfold::Services::Audio

#pragma once

#include "game/Services/Audio/Channel.h"

namespace QuorvexGames::Ramfold::Services::Audio {

// The music channel: one assigned clip, looping as its template says.
class ChannelMusic final : public Channel {
public:
    using Channel::Channel;

    Audio::AudioType AudioType() const override { return Audio::AudioType::Music; }
    bool Available() const override { return true; }
    void Play(AudioClipPtr clip) override;
};

}  // namespace QuorvexGames::Ramfold::Services::Audio

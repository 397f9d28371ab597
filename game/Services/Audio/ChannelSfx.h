#pragma once

#include <memory>

#include "engine/Reactive/Disposable.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/Services/Audio/Channel.h"

namespace QuorvexGames::Ramfold::Services::Audio {

// An effect channel: busy for one clip's length (unscaled time), then free again.
// Create with std::make_shared.
class ChannelSfx final : public Channel,
                         public Engine::Reactive::IDisposable,
                         public std::enable_shared_from_this<ChannelSfx> {
public:
    using Channel::Channel;

    Audio::AudioType AudioType() const override { return Audio::AudioType::Sfx; }
    bool Available() const override { return _available; }
    // Plays the clip as a one-shot and returns at once.
    void Play(AudioClipPtr clip) override;

    // Takes the channel for a sound that is still loading; the ticket names that
    // claim, so only its holder can give it back or play on it.
    int Reserve();
    bool HoldsReservation(int ticket) const { return !_available && _playId == ticket && !_playing; }
    void CancelReservation(int ticket);

    // Ends the waits; a cancelled wait gives its channel back.
    void Dispose() override;

private:
    static Engine::Tasks::Task<void> FreeAfter(std::shared_ptr<ChannelSfx> self, int playId, double seconds,
                                              Engine::Tasks::CancellationToken token);

    bool _available = true;
    bool _playing = false;
    // Every play and reservation gets the next id; a wait frees the channel only
    // while its play is still the latest.
    int _playId = 0;
    Engine::Tasks::CancellationTokenSource _cancellationSource;
};

}  // namespace QuorvexGames::Ramfold::Services::Audio

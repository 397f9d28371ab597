/*
 * Moves an effect channel between free, reserved and playing. Play() and Reserve() draw ids from
 * one counter, and the detached FreeAfter() wait frees the channel only if its id is still the
 * latest.
 */
#include "game/Services/Audio/ChannelSfx.h"

#include "engine/Tasks/Waits.h"

namespace QuorvexGames::Ramfold::Services::Audio {

using Engine::Tasks::Task;

void ChannelSfx::Play(AudioClipPtr clip) {
    if (!clip) return;
    const int playId = ++_playId;
    _available = false;
    _playing = true;
    _currentClip = clip;
    _audioSource->PlayOneShot(clip);
    // The wait holds a shared pointer to the channel, so the channel outlives its owner until the
    // wait ends.
    Engine::Tasks::Forget(FreeAfter(shared_from_this(), playId, clip->LengthSeconds(), _cancellationSource.Token()));
}

// Taking a new id also outdates the wait of an earlier play, which therefore cannot free the
// channel during the reservation.
int ChannelSfx::Reserve() {
    _available = false;
    _playing = false;
    return ++_playId;
}

void ChannelSfx::CancelReservation(int ticket) {
    if (HoldsReservation(ticket)) _available = true;
}

void ChannelSfx::Dispose() { _cancellationSource.Cancel(); }

Task<void> ChannelSfx::FreeAfter(std::shared_ptr<ChannelSfx> self, int playId, double seconds,
                                 Engine::Tasks::CancellationToken token) {
    try {
        auto wait = Engine::Tasks::DelaySeconds(seconds, token, Engine::Loop::TimeBase::Unscaled);
        co_await std::move(wait);
    } catch (const Engine::Tasks::OperationCanceledException&) {
        // Disposed: the channel is given back all the same.
    }
    if (self->_playId != playId) co_return;  // a later play owns the channel now
    self->_available = true;
    self->_playing = false;
    self->_currentClip = nullptr;
}

}  // namespace QuorvexGames::Ramfold::Services::Audio

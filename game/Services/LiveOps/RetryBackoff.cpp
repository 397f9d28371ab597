/*
 * Hands out growing pauses and waits them out on the frame loop; a cancelled wait comes back as
 * false instead of an exception.
 */
#include "game/Services/LiveOps/RetryBackoff.h"

#include <algorithm>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Waits.h"

namespace QuorvexGames::Ramfold::Services::LiveOps {

using Engine::Tasks::CancellationToken;
using Engine::Tasks::OperationCanceledException;
using Engine::Tasks::Task;

namespace {
Task<bool> Pause(double seconds, CancellationToken token) {
    auto delay = Engine::Tasks::DelaySeconds(seconds, token, Engine::Loop::TimeBase::Unscaled);
    try {
        co_await delay;
    } catch (const OperationCanceledException&) {
        co_return false;
    }
    co_return true;
}
}  // namespace

double RetryBackoff::NextDelay() {
    // The stored value is returned before it doubles, giving 0.5, 1, 2, 4, 8, 16, then 30, as 32
    // is capped.
    const double delay = _next;
    _next = std::min(_next * 2.0, MAX_DELAY_SECONDS);
    return delay;
}

Task<bool> RetryBackoff::Wait(CancellationToken token) { return Pause(NextDelay(), std::move(token)); }

}  // namespace QuorvexGames::Ramfold::Services::LiveOps

#pragma once

#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"

namespace QuorvexGames::Ramfold::Services::LiveOps {

// The pause before each repeat of a failed back-end step: 0.5 s, doubling up
// to 30 s, so a back end that keeps failing is asked a few times a minute
// rather than every frame. Repeats themselves stay unlimited.
class RetryBackoff {
public:
    static constexpr double FIRST_DELAY_SECONDS = 0.5;
    static constexpr double MAX_DELAY_SECONDS = 30.0;

    // The pause the next repeat waits for; each call doubles the one after.
    double NextDelay();
    // False when the token ended the pause. Unscaled frame-loop time.
    Engine::Tasks::Task<bool> Wait(Engine::Tasks::CancellationToken token);

private:
    double _next = FIRST_DELAY_SECONDS;
};

}  // namespace QuorvexGames::Ramfold::Services::LiveOps

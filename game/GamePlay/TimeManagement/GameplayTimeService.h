#pragma once

#include <chrono>
#include <optional>

namespace QuorvexGames::Ramfold::GamePlay::TimeManagement {

// Animation lengths and delays: the match screens write what their animations
// last, the match states and the flow providers read them to time the moves.
// Plain values, no behaviour.
class GameplayTimeService {
public:
    // Game clock time the game started; none until a flow starts one.
    std::optional<std::chrono::system_clock::time_point> MatchStartedTime;
    // Set at every move switch; the providers wait as long before their countdown.
    int SwitchPlayerTimeInMilliSeconds = 0;
    // The pre-game animation; the local flow waits it before the first move.
    int GameStartTimeInMilliSeconds = 0;
    // Seconds of the field transition animation.
    float TransitionDelay = 0.0F;
    // Seconds of the last field animation; reset to 0 after each move switch.
    float HitAnimationsDelay = 0.0F;
    // Seconds between two tile animations.
    float HitTileAnimationGap = 0.07F;
    float HitTilesAnimationDelay = 0.4F;
    // Seconds of the sheep reactions; reset to 0 after each move switch.
    float EmotionAnimationsDelay = 0.0F;
    int PlayerCallOutAnimationLength = 0;
    int CalloutFieldChangeAnimationLength = 0;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::TimeManagement

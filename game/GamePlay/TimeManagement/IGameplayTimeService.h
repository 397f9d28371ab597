#pragma once

#include <optional>

#include "game/Services/User/Data/DateTime.h"

namespace QuorvexGames::Ramfold::GamePlay::TimeManagement {

// Animation lengths the match screens publish and the match flow reads to time its moves.
class IGameplayTimeService {
public:
    virtual ~IGameplayTimeService() = default;

    // Game clock time the current game started; none until a flow sets it.
    virtual std::optional<Services::User::Data::DateTime> MatchStartedTime() const = 0;
    virtual void SetMatchStartedTime(Services::User::Data::DateTime time) = 0;
    // Pause before a move's countdown starts; set while PlayerMove is being handled.
    virtual int SwitchPlayerTimeInMilliSeconds() const = 0;
    // Length of the match screen's pre-game animation.
    virtual int GameStartTimeInMilliSeconds() const = 0;

protected:
    IGameplayTimeService() = default;
    IGameplayTimeService(const IGameplayTimeService&) = default;
    IGameplayTimeService& operator=(const IGameplayTimeService&) = default;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::TimeManagement

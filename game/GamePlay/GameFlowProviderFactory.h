#pragma once

#include <memory>

#include "game/GamePlay/IGameFlowProviderFactory.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/Services/BotService/IBotService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Timer/ITimerService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::GamePlay {

// The game's providers: the local bot match. The scripted tutorial match is
// not part of this build, so a tutorial request plays a local match instead
// (logged) rather than leaving the player without a match.
class GameFlowProviderFactory final : public IGameFlowProviderFactory {
public:
    GameFlowProviderFactory(std::shared_ptr<Services::User::IUserService> userService,
                            std::shared_ptr<Services::BotService::IBotService> botService,
                            std::shared_ptr<Services::Configs::IConfigService> configService,
                            std::shared_ptr<TimeManagement::GameplayTimeService> gameplayTimeService,
                            std::shared_ptr<Services::Timer::ITimerService> timerService);

    std::shared_ptr<GameFlow::IGameFlowProvider> Create(Signals::GameplayFlowProviderType type) override;

private:
    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<Services::BotService::IBotService> _botService;
    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::shared_ptr<TimeManagement::GameplayTimeService> _gameplayTimeService;
    std::shared_ptr<Services::Timer::ITimerService> _timerService;
};

}  // namespace QuorvexGames::Ramfold::GamePlay

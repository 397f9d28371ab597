#pragma once

#include <memory>

#include "engine/DI/SignalBus.h"
#include "game/GamePlay/IGameFlowProviderFactory.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/Services/BotService/IBotService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Timer/ITimerService.h"
#include "game/Services/Tutorial/ITutorial.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::GamePlay {

// The game's providers: the local bot match and the scripted tutorial match. A
// tutorial request gets the tutorial match only while the tutorial can run it (the
// tutorial is bound and available, and its step is one of a tutorial match or leads
// to the booster lesson); otherwise it plays a local match (logged), so no player
// is left in a match whose steps nobody shows.
class GameFlowProviderFactory final : public IGameFlowProviderFactory {
public:
    GameFlowProviderFactory(std::shared_ptr<Services::User::IUserService> userService,
                            std::shared_ptr<Services::BotService::IBotService> botService,
                            std::shared_ptr<Services::Configs::IConfigService> configService,
                            std::shared_ptr<TimeManagement::GameplayTimeService> gameplayTimeService,
                            std::shared_ptr<Services::Timer::ITimerService> timerService,
                            std::shared_ptr<Engine::DI::SignalBus> signalBus = nullptr,
                            std::shared_ptr<Services::Tutorial::ITutorial> tutorial = nullptr);

    std::shared_ptr<GameFlow::IGameFlowProvider> Create(Signals::GameplayFlowProviderType type) override;
    bool IsTutorialMatchPlayable() const;

private:
    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<Services::BotService::IBotService> _botService;
    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::shared_ptr<TimeManagement::GameplayTimeService> _gameplayTimeService;
    std::shared_ptr<Services::Timer::ITimerService> _timerService;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<Services::Tutorial::ITutorial> _tutorial;
};

}  // namespace QuorvexGames::Ramfold::GamePlay

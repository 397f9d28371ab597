#include "game/GamePlay/GameFlowProviderFactory.h"

#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/GameFlowProvider/LocalGameFlowProvider.h"

namespace QuorvexGames::Ramfold::GamePlay {

GameFlowProviderFactory::GameFlowProviderFactory(std::shared_ptr<Services::User::IUserService> userService,
                                                 std::shared_ptr<Services::BotService::IBotService> botService,
                                                 std::shared_ptr<Services::Configs::IConfigService> configService,
                                                 std::shared_ptr<TimeManagement::GameplayTimeService> gameplayTimeService,
                                                 std::shared_ptr<Services::Timer::ITimerService> timerService)
    : _userService(std::move(userService)),
      _botService(std::move(botService)),
      _configService(std::move(configService)),
      _gameplayTimeService(std::move(gameplayTimeService)),
      _timerService(std::move(timerService)) {}

std::shared_ptr<GameFlow::IGameFlowProvider> GameFlowProviderFactory::Create(Signals::GameplayFlowProviderType type) {
    if (type == Signals::GameplayFlowProviderType::Tutorial) {
        // Not a fault: this build has no tutorial match, so a tutorial player plays a bot.
        DebugManager::WriteLog("[GameFlowProviderFactory] : the tutorial match is not available; playing a local match.");
    }
    return std::make_shared<GameFlow::LocalGameFlowProvider>(_userService, _botService, _configService,
                                                             _gameplayTimeService, _timerService);
}

}  // namespace QuorvexGames::Ramfold::GamePlay

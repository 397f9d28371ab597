/*
 * Decides which flow provider a match runs on: the tutorial one when the tutorial can run its
 * match, the local one otherwise. Create asks IsTutorialMatchPlayable afresh on each tutorial
 * request, so the answer follows the user's current progress and nothing is cached. Every call
 * makes a new provider, while the services passed into it are the shared ones held here.
 */
#include "game/GamePlay/GameFlowProviderFactory.h"

#include "game/CoreUtilities/Constants.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/GameFlowProvider/LocalGameFlowProvider.h"
#include "game/GamePlay/GameFlowProvider/TutorialGameFlowProvider.h"

namespace QuorvexGames::Ramfold::GamePlay {

// With the signal bus or the tutorial left at its null default, the factory still works but makes
// local matches only.
GameFlowProviderFactory::GameFlowProviderFactory(std::shared_ptr<Services::User::IUserService> userService,
                                                 std::shared_ptr<Services::BotService::IBotService> botService,
                                                 std::shared_ptr<Services::Configs::IConfigService> configService,
                                                 std::shared_ptr<TimeManagement::GameplayTimeService> gameplayTimeService,
                                                 std::shared_ptr<Services::Timer::ITimerService> timerService,
                                                 std::shared_ptr<Engine::DI::SignalBus> signalBus,
                                                 std::shared_ptr<Services::Tutorial::ITutorial> tutorial)
    : _userService(std::move(userService)),
      _botService(std::move(botService)),
      _configService(std::move(configService)),
      _gameplayTimeService(std::move(gameplayTimeService)),
      _timerService(std::move(timerService)),
      _signalBus(std::move(signalBus)),
      _tutorial(std::move(tutorial)) {}

bool GameFlowProviderFactory::IsTutorialMatchPlayable() const {
    // The signal bus is tested along with the tutorial because the tutorial provider is handed it;
    // the local provider does without.
    if (!_tutorial || !_signalBus || !_tutorial->IsTutorialAvailable()) return false;
    // A null at any link of this chain is carried down to the last one, so missing user data ends
    // as false and is never dereferenced.
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    const auto tutorial = profile ? profile->Tutorial() : nullptr;
    // The step test relies on step ids growing in lesson order: the booster step itself and every
    // lower id pass, while a higher id passes only if GameplayFirstPartActive holds.
    if (!tutorial || !tutorial->IsActive()) return false;
    // The provider is made when the previous match closes, before the menu and pre-game
    // steps run, so a step on the way to the booster lesson counts too.
    return tutorial->GameplayFirstPartActive() ||
           tutorial->StepId() <= CoreUtilities::Constants::TutorialStepIds::STEP_GAME_BOOSTER_USAGE;
}

std::shared_ptr<GameFlow::IGameFlowProvider> GameFlowProviderFactory::Create(Signals::GameplayFlowProviderType type) {
    if (type == Signals::GameplayFlowProviderType::Tutorial) {
        if (IsTutorialMatchPlayable()) {
            return std::make_shared<GameFlow::TutorialGameFlowProvider>(_userService, _botService, _configService,
                                                                        _gameplayTimeService, _signalBus, _timerService);
        }
        // Not a fault: the tutorial cannot run its match, so the player plays a bot.
        DebugManager::WriteLog("[GameFlowProviderFactory] : the tutorial match is not available; playing a local match.");
    }
    // A refused tutorial request falls through to here together with every other type, so the
    // result is never null.
    return std::make_shared<GameFlow::LocalGameFlowProvider>(_userService, _botService, _configService,
                                                             _gameplayTimeService, _timerService);
}

}  // namespace QuorvexGames::Ramfold::GamePlay

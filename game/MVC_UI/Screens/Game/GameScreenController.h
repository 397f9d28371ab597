#pragma once

#include <memory>
#include <string>

#include "engine/DI/DiContainer.h"
#include "engine/Reactive/Event.h"
#include "engine/Tween/TweenManager.h"
#include "game/GamePlay/MatchService.h"
#include "game/MVC_UI/Base/BaseUIController.h"
#include "game/MVC_UI/Screens/Game/GameModel.h"
#include "game/MVC_UI/Screens/Game/GameView.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

// The match screen's shell: builds "GameView" and hands its match components
// their services from the scene's container, shows itself when the versus
// screen prepares it and opens the settings from the pause button.
class GameScreenController : public BaseUIController<GameModel, GameView> {
public:
    GameScreenController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                         std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                         std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                         std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                         std::shared_ptr<GamePlay::MatchService> matchService,
                         std::shared_ptr<Engine::DI::DiContainer> container);
    ~GameScreenController() override;

    Engine::Tasks::Task<void> Prepare() override;
    void Show(const std::string& source) override;
    void Hide() override;
    void Dispose() override;
    void Pause();

protected:
    Engine::Tasks::Task<std::shared_ptr<GameModel>> CreateModelAsync() override;
    Engine::Tasks::Task<GameView*> CreateViewAsync() override;

private:
    std::shared_ptr<GamePlay::MatchService> _matchService;
    std::shared_ptr<Engine::DI::DiContainer> _container;
    // Only when the container has none.
    std::shared_ptr<Engine::Tween::TweenManager> _ownTweens;
    Engine::Reactive::Event<>::Subscription _pauseSubscription;
};

// Hands the match components of an instantiated game view their services from
// the container: MatchService, GameplayBoosterService, GameplayTimeService,
// SignalBus, IConfigService, IAssetLoader, MatchDragNDropFacade and, when bound,
// Engine::Tween::TweenManager (else `fallbackTweens`). A booster animations
// container placed on a field's node is attached to that field. Missing
// required bindings are a std::logic_error.
void InjectGameView(GameView& view, Engine::DI::DiContainer& container,
                    std::shared_ptr<Engine::Tween::TweenManager> fallbackTweens);

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game

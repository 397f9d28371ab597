/*
 * Declares the controller that joins the leave-match model and view to the level and match
 * services. The base class drives the lifecycle through the overridden hooks: a model and a view
 * are created, InitializeAsync subscribes to the view's events, Show fills the model, and Dispose
 * drops the subscriptions.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/Reactive/Event.h"
#include "game/GamePlay/MatchService.h"
#include "game/MVC_UI/Base/BasePopupController.h"
#include "game/MVC_UI/Popups/ExitGame/ExitGameModel.h"
#include "game/MVC_UI/Popups/ExitGame/ExitGameView.h"
#include "game/Services/LevelStars/ILevelService.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// Asks the player to confirm leaving a running match, showing the sheep the
// match costs. The settings popup opens it; the game-over popup hides it.
class ExitGameController : public BasePopupController<ExitGameModel, ExitGameView> {
public:
    ExitGameController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                       std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                       std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                       std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                       std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                       std::shared_ptr<GamePlay::MatchService> matchService);

    Engine::Tasks::Task<void> InitializeAsync() override;
    void Show(const std::string& source) override;
    void Dispose() override;

protected:
    // The model starts with a count of 0; the real amount is set by Show, since the level may
    // differ at each showing.
    Engine::Tasks::Task<std::shared_ptr<ExitGameModel>> CreateModelAsync() override;
    Engine::Tasks::Task<ExitGameView*> CreateViewAsync() override;

    void OnLeaveGame();
    void OnStayGame();

private:
    // Shared and allowed to be null; the handlers and Show test each before use.
    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    std::shared_ptr<GamePlay::MatchService> _matchService;
    // Kept as members so that Dispose can end them; they are assigned only when InitializeAsync
    // finds a view.
    Engine::Reactive::Event<>::Subscription _leaveSubscription;
    Engine::Reactive::Event<>::Subscription _staySubscription;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups

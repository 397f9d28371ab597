/*
 * Runs the popup that confirms leaving a match. Initialisation ties the view's two button events
 * to handlers here, and each showing writes the cost of the match from the level's board
 * configuration into the model. Both answers hide the popup first and then release the Settings
 * pause on the match service; leaving also ends the match before that release. The level and match
 * services may both be null, in which case the popup still opens and closes.
 */
#include "game/MVC_UI/Popups/ExitGame/ExitGameController.h"

#include "game/GamePlay/Data/MatchPauseReason.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

ExitGameController::ExitGameController(Engine::Scene::NodeRef canvasParent,
                                       std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                                       std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                                       std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                                       std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                                       std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                                       std::shared_ptr<GamePlay::MatchService> matchService)
    : BasePopupController(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                          std::move(userDataEventListener), Services::Analytics::ContextScreen::Exit_Game),
      _levelService(std::move(levelService)),
      _matchService(std::move(matchService)) {}

Engine::Tasks::Task<void> ExitGameController::InitializeAsync() {
    auto init = BasePopupController::InitializeAsync();
    co_await std::move(init);
    // The base initialisation has to finish first, because View() is read right after it. Without
    // a view there is nothing to subscribe to and the popup simply stays without handlers.
    if (ExitGameView* view = View()) {
        _leaveSubscription = view->LeaveGameClicked.Subscribe([this] { OnLeaveGame(); });
        _staySubscription = view->StayGameClicked.Subscribe([this] { OnStayGame(); });
    }
}

void ExitGameController::Dispose() {
    // Both handlers capture this, so they are detached before the base class tears the popup down.
    if (View() != nullptr) {
        _leaveSubscription.Dispose();
        _staySubscription.Dispose();
    }
    BasePopupController::Dispose();
}

Engine::Tasks::Task<std::shared_ptr<ExitGameModel>> ExitGameController::CreateModelAsync() {
    co_return std::make_shared<ExitGameModel>();
}

Engine::Tasks::Task<ExitGameView*> ExitGameController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    ExitGameView* view = co_await std::move(load);
    co_return view;
}

void ExitGameController::Show(const std::string& source) {
    BasePopupController::Show(source);
    // The base Show runs even when no model exists; only the sheep count is skipped then.
    if (!Model()) return;
    // The board of the player's current level: what a match costs from the flock.
    const auto board = _levelService ? _levelService->GetBoardConfig() : nullptr;
    // A missing level service and a missing board end up here alike. The model is left untouched,
    // so it keeps the amount of an earlier showing, or 0 if there was none.
    if (board == nullptr) {
        DebugManager::WriteError("[ExitGameController] : no board configuration, no sheep count shown.");
        return;
    }
    Model()->SheepLoseAmount(board->SheepAmount());
}

void ExitGameController::OnStayGame() {
    Hide();
    // Only the Settings reason is released, the same one OnLeaveGame clears.
    if (_matchService) _matchService->SetPaused(GamePlay::Data::MatchPauseReason::Settings, false);
}

void ExitGameController::OnLeaveGame() {
    Hide();
    if (!_matchService) return;
    _matchService->Leave();
    // The settings' hold was handed over with the match; a left match has nothing to hold, and
    // the next one must not start with its clock stopped.
    _matchService->SetPaused(GamePlay::Data::MatchPauseReason::Settings, false);
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups

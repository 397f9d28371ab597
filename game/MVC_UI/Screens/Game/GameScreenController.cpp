/*
 * Runs the match screen: it loads the view, hands the scene container's services to the match
 * components inside it and opens the settings popup on pause. CreateViewAsync does the loading and
 * calls InjectGameView before the view is returned, so the components are constructed by the time
 * the caller gets it. Prepare puts the screen up through the base class, while Show only connects
 * the pause button. Hide and Dispose cut that connection before the base does its part.
 */
#include "game/MVC_UI/Screens/Game/GameScreenController.h"

#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Loop/FrameLoop.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/GameFlowProvider/LocalGameFlowProvider.h"
#include "game/GamePlay/Match/Boosters/GameplayBoosterService.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/MVC_UI/Screens/Game/ISettingsController.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotSelection/BoosterSlotSelectionController.h"
#include "game/MVC_UI/Screens/Game/Match/IBoosterAnimatorsContainer.h"
#include "game/MVC_UI/Screens/Game/Match/MatchDragNDropFacade.h"
#include "game/Services/Configs/IConfigService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {
namespace {

// Takes the first matching component found below the field and ignores later ones; with none, the
// field's container is not set. The component's life is passed along because the field receives a
// plain pointer.
void AttachBoosterAnimators(Match::MatchField& field) {
    std::vector<Engine::Scene::Component*> components;
    field.GetNode().GetComponentsInChildren(components, true);
    for (Engine::Scene::Component* component : components) {
        if (auto* boosters = dynamic_cast<Match::IBoosterAnimatorsContainer*>(component)) {
            field.SetBoosterAnimatorsContainer(boosters, component->Life());
            return;
        }
    }
}

}  // namespace

// Each part of the view is checked for null, so a template lacking a field, handler or controller
// still gets the rest wired.
void InjectGameView(GameView& view, Engine::DI::DiContainer& container,
                    std::shared_ptr<Engine::Tween::TweenManager> fallbackTweens) {
    auto match = container.Resolve<GamePlay::MatchService>();
    auto boosters = container.Resolve<GamePlay::GameplayBoosterService>();
    auto times = container.Resolve<GamePlay::TimeManagement::GameplayTimeService>();
    auto bus = container.Resolve<Engine::DI::SignalBus>();
    auto configs = container.Resolve<Services::Configs::IConfigService>();
    auto assets = container.Resolve<Services::AssetLoader::IAssetLoader>();
    auto facade = container.Resolve<Match::MatchDragNDropFacade>();
    // Tweens are optional, unlike the services above: the container's manager is preferred, then
    // the fallback, and if both are missing the components are constructed with a null one.
    auto tweens = container.TryResolve<Engine::Tween::TweenManager>();
    if (!tweens) tweens = std::move(fallbackTweens);
    Match::MatchView* matchView = view.MatchView();
    if (matchView != nullptr) {
        for (Match::MatchField* field : {matchView->MatchFieldPlayer(), matchView->MatchFieldOpponent()}) {
            if (field == nullptr) continue;
            field->Construct(assets, match, configs, boosters, times, facade, tweens);
            if (Match::FieldAnimator* animator = field->Animator()) animator->Construct(tweens);
            AttachBoosterAnimators(*field);
        }
    }
    if (Match::MatchFieldHandler* handler = view.FieldHandler()) handler->Construct(facade);
    if (Match::MatchController* controller = view.MatchController()) controller->Construct(match, boosters, times, bus);
    // The in-match booster slots draw from the scene's services too.
    ComponentPanels::BoosterSelection::InjectBoosterSlotPanels(view.GetNode(), container.shared_from_this());
}

GameScreenController::GameScreenController(Engine::Scene::NodeRef canvasParent,
                                           std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                                           std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                                           std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                                           std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                                           std::shared_ptr<GamePlay::MatchService> matchService,
                                           std::shared_ptr<Engine::DI::DiContainer> container)
    : BaseUIController(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                       std::move(userDataEventListener), Services::Analytics::ContextScreen::Game),
      _matchService(std::move(matchService)),
      _container(std::move(container)) {}

GameScreenController::~GameScreenController() = default;

Engine::Tasks::Task<std::shared_ptr<GameModel>> GameScreenController::CreateModelAsync() {
    co_return std::make_shared<GameModel>();
}

Engine::Tasks::Task<GameView*> GameScreenController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    GameView* view = co_await std::move(load);
    if (view == nullptr) co_return nullptr;
    // The view is still returned, so the screen can appear, but its match components stay
    // unconstructed.
    if (!_container) {
        DebugManager::WriteError("[GameScreenController] : no container; the match components get no services.");
        co_return view;
    }
    // A manager of its own is made only when the container binds none and a frame loop exists to
    // drive it. It is kept in a member because the tweens have to outlive this coroutine.
    if (!_container->HasBinding<Engine::Tween::TweenManager>() && Engine::Loop::FrameLoop::Current() != nullptr) {
        _ownTweens = std::make_shared<Engine::Tween::TweenManager>(*Engine::Loop::FrameLoop::Current());
    }
    InjectGameView(*view, *_container, _ownTweens);
    co_return view;
}

// The qualified call skips this class's own Show, so preparing the screen doesn't connect the
// pause button yet. There is nothing to await; the task finishes in one go.
Engine::Tasks::Task<void> GameScreenController::Prepare() {
    BaseUIController::Show("VS_Screen");
    co_return;
}

// Drops the earlier subscription first, so showing the screen twice still leaves one handler and
// one click opens one popup. The handler captures this, which is why Hide and Dispose must end it.
void GameScreenController::Show(const std::string&) {
    _pauseSubscription.Dispose();
    if (GameView* view = View()) _pauseSubscription = view->PauseClicked.Subscribe([this] { Pause(); });
}

void GameScreenController::Hide() {
    _pauseSubscription.Dispose();
    BaseUIController::Hide();
}

void GameScreenController::Dispose() {
    _pauseSubscription.Dispose();
    BaseUIController::Dispose();
}

// The flow is looked up at each click, not stored, so a provider changed between matches is
// respected. A null provider also fails the cast and opens nothing.
void GameScreenController::Pause() {
    if (!_matchService) return;
    // The tutorial's match has no settings.
    if (std::dynamic_pointer_cast<GamePlay::GameFlow::LocalGameFlowProvider>(_matchService->FlowProvider()) == nullptr) {
        return;
    }
    _uiLoader->ShowPopup<ISettingsController>("Game");
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game

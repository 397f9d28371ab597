/*
 * Runs one opponent search per showing, from the search itself to opening the game screen. Show
 * subscribes to the flow provider's event bus and starts the search; a MatchStart event leads
 * through FindOpponent and its animation to StartGame, which checks the flock, counts the match
 * and charges it. Cancel and a failed check both go through AbandonMatch. The search number and
 * the handled flag tie these asynchronous steps together, so a late step can tell that its search
 * is over.
 */
#include "game/MVC_UI/Screens/VS/VSScreenController.h"

#include <stdexcept>

#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/GameFlowProvider/GameEvents.h"
#include "game/MVC_UI/Popups/DefaultDialogController.h"
#include "game/MVC_UI/Popups/DefaultDialogModel.h"
#include "game/MVC_UI/Screens/Game/GameScreenController.h"
#include "game/MVC_UI/Screens/PreGame/PreGameScreenController.h"
#include "game/Services/Configs/Interfaces/RewardTypeId.h"
#include "game/Services/User/BalanceChangeReason.h"

namespace QuorvexGames::Ramfold::MVC::Screens::VS {
namespace {

namespace Flow = GamePlay::GameFlow;
using Game::GameScreenController;
using PreGame::PreGameScreenController;

}  // namespace

VSScreenController::VSScreenController(Engine::Scene::NodeRef canvasParent,
                                       std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                                       std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                                       std::shared_ptr<Services::User::IUserService> userService,
                                       std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                                       std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                                       std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                                       std::shared_ptr<GamePlay::MatchService> matchService,
                                       std::shared_ptr<const Player::ProfileAvatarsDatabase> avatars)
    : BaseUIController(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                       std::move(userDataEventListener), Services::Analytics::ContextScreen::VS_Screen),
      _userService(std::move(userService)),
      _levelService(std::move(levelService)),
      _matchService(std::move(matchService)),
      _avatars(std::move(avatars)) {
    // The avatars database is left out of this check because it is optional: without it the
    // player's picture is just not set.
    if (!_userService || !_levelService || !_matchService) {
        throw std::invalid_argument("VSScreenController needs the user and level services and the match service");
    }
}

// Clearing the flag tells a FindOpponent still suspended in the animation that this object is
// gone, so it leaves without touching a member.
VSScreenController::~VSScreenController() {
    *_alive = false;
    StopListening();
}

Engine::Tasks::Task<std::shared_ptr<VSModel>> VSScreenController::CreateModelAsync() {
    co_return std::make_shared<VSModel>();
}

Engine::Tasks::Task<VSView*> VSScreenController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    VSView* view = co_await std::move(load);
    co_return view;
}

Engine::Tasks::Task<void> VSScreenController::InitializeAsync() {
    auto base = BaseUIController::InitializeAsync();
    co_await std::move(base);
    // The subscription is kept in a member because its callback captures this; Dispose drops it.
    if (VSView* view = View()) _cancelHook = view->CancelClicked.Subscribe([this] { Cancel(); });
}

void VSScreenController::Show(const std::string& source) {
    BaseUIController::Show(source);
    ShowPlayerAvatar();
    // Drops the subscription of an earlier showing first, so two subscriptions never deliver the
    // same match start.
    StopListening();
    ++_search;
    _matchStartHandled = false;
    _listenedProvider = _matchService->FlowProvider();
    if (!_listenedProvider) {
        DebugManager::WriteError("VSScreenController: the match service has no flow provider; no search.");
        return;
    }
    // Subscribing comes before PrepareGame starts the search, so an event raised while the search
    // is starting is not missed.
    _eventsSubscription = _listenedProvider->EventBus().Subscribe(
        [this](const Flow::GameEventPtr& gameEvent) { GameEventReceived(gameEvent); });
    Engine::Tasks::Forget(PrepareGame());
}

void VSScreenController::ShowPlayerAvatar() {
    VSView* view = View();
    const auto data = _userService->GetData();
    const auto profile = data ? data->Profile() : nullptr;
    // Any missing link, from the view to the icon id, leaves the picture as it is.
    if (view == nullptr || !_avatars || !profile || !profile->IconGUID()) return;
    view->SetPlayerAvatar(_avatars->GetImageKeyById(profile->IconGUID()->Value()));
}

void VSScreenController::Hide() {
    StopListening();
    // Outdates a FindOpponent that is already past the event and waiting for the animation, which
    // StopListening alone would not stop.
    ++_search;
    BaseUIController::Hide();
}

void VSScreenController::Dispose() {
    // Both subscriptions go before the base class is disposed, so no click or match event reaches
    // a controller that is being torn down.
    _cancelHook.Dispose();
    StopListening();
    BaseUIController::Dispose();
}

void VSScreenController::StopListening() {
    _eventsSubscription.Dispose();
    _listenedProvider.reset();
}

// Relies on Show having checked that _listenedProvider is set.
Engine::Tasks::Task<void> VSScreenController::PrepareGame() {
    // Both run on: the search raises its events later, the preparation is awaited here only.
    Engine::Tasks::Forget(_listenedProvider->Search());
    auto prepare = _uiLoader->PrepareScreen<GameScreenController>();
    co_await std::move(prepare);
}

void VSScreenController::GameEventReceived(const Flow::GameEventPtr& gameEvent) {
    // Events of other kinds on the same bus give null here and are ignored.
    if (Flow::As<Flow::MatchStart>(gameEvent) == nullptr) return;
    // One match per search: a repeated start would count and charge it twice.
    if (_matchStartHandled) return;
    _matchStartHandled = true;
    // Passes the number current at the time of the event, which FindOpponent later compares with
    // the then current one.
    Engine::Tasks::Forget(FindOpponent(_search));
}

Engine::Tasks::Task<void> VSScreenController::FindOpponent(std::uint64_t search) {
    // The local copy keeps the provider alive through these calls even if a Hide clears
    // _listenedProvider meanwhile.
    const auto provider = _listenedProvider;
    VSView* view = View();
    if (!provider) co_return;
    if (view != nullptr) view->SetUsersData(provider->GetOpponent());
    provider->PrepareCallout();
    if (view != nullptr) {
        // A weak copy in the coroutine's own frame can be read after the wait even when the
        // controller has been destroyed.
        std::weak_ptr<bool> alive = _alive;
        auto animation = view->StartFindAnimation();
        co_await std::move(animation);
        // Has to come before the _search comparison, which reads a member. For example, a first
        // Show makes _search 1 and this runs with 1; a Cancel during the animation raises _search
        // to at least 2, so the two differ and StartGame is not reached.
        if (alive.expired() || !*alive.lock()) co_return;
    }
    // Cancelled, or the screen was left, while the animation played: the start is dropped.
    if (search != _search) co_return;
    StartGame();
}

void VSScreenController::StartGame() {
    const auto board = _levelService->GetBoardConfig();
    const auto data = _userService->GetData();
    const auto profile = data ? data->Profile() : nullptr;
    const auto provider = _matchService->FlowProvider();
    if (!board || !profile || !provider) {
        DebugManager::WriteError("VSScreenController: no board configuration, profile or flow provider; the match does not start.");
        AbandonMatch();
        return;
    }
    const int sheep = board->SheepAmount();
    const auto energy = profile->Energy();
    // Checked before anything is counted, so a flock too small starts nothing.
    if (!energy || sheep < 0 || energy->GetAmount() < sheep) {
        DebugManager::WriteLog("VSScreenController: the flock has fewer sheep than the match needs (" +
                               std::to_string(sheep) + "); back to the pre-game screen.");
        AbandonMatch();
        TellNotEnoughSheep(sheep);
        return;
    }

    provider->StartPreGameCallout();
    // A profile without this counter skips the count, and the match still starts.
    const auto played = profile->TotalPlayedGames();
    if (played) played->SetValue(played->Value() + 1);
    if (energy->TrySubtract(sheep)) {
        _uiLoader->ShowScreen<GameScreenController>(SOURCE);
        if (_userDataEventListener) {
            _userDataEventListener->BalanceChanged(Services::Configs::RewardTypeId::Sheep,
                                                   Services::User::BalanceChangeReason::EnteredGame, SOURCE);
        }
    } else {
        DebugManager::WriteError("VSScreenController: the match's sheep could not be taken from the flock.");
    }
    if (VSView* view = View()) view->OnGoToGame.Raise();
}

void VSScreenController::Cancel() {
    _analytics->Click("cancel_match", SOURCE, true);
    // Moved on before the screens change, so a start waiting for the animation is already outdated
    // whatever AbandonMatch sets off.
    ++_search;
    AbandonMatch();
}

void VSScreenController::AbandonMatch() {
    // Asked of the match service and not read from _listenedProvider, which Hide clears.
    const auto provider = _matchService->FlowProvider();
    _uiLoader->ShowScreen<GameScreenController>(SOURCE);
    if (provider) provider->CancelSearch();
    // Comes last so that the pre-game screen, not the game screen requested above, is where the
    // player ends up.
    _uiLoader->ShowScreen<PreGameScreenController>(SOURCE);
}

// StartGame calls this after AbandonMatch, so the pre-game screen has been requested before the
// popup.
void VSScreenController::TellNotEnoughSheep(int needed) {
    auto* dialog = _uiLoader->ShowPopup<Popups::DefaultDialogController>(SOURCE);
    if (dialog == nullptr) return;
    auto model = std::make_shared<Popups::DefaultDialogModel>();
    model->SheepType = Popups::DefaultDialogModel::SheepHeaderType::Sad;
    model->HeaderText = "Not enough sheep";
    model->ContextText = "A match needs " + std::to_string(needed) +
                         " sheep from your flock. Wait for the flock to refill, then try again.";
    model->AcceptText = "OK";
    // Nothing is left to do on accept, as the match has already been abandoned.
    model->AcceptAction = [] {};
    model->AcceptButtonColor = Services::Configs::ButtonColor::green;
    model->HideCloseCross = true;
    dialog->SetModel(model);
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::VS

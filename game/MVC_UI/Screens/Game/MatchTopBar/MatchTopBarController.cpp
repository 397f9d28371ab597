/*
 * Feeds the top bar's model from the match service's reactive values once the asynchronous setup
 * is done. Construct starts Initialize, which waits for the base class to set up and then
 * subscribes; from there each change goes straight into the model, and game states decide when the
 * bar appears and the opponent's avatar is fetched. The subscriptions share one container, which
 * Dispose empties.
 */
#include "game/MVC_UI/Screens/Game/MatchTopBar/MatchTopBarController.h"

#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/TextureUtils.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

using GamePlay::Data::MatchState;

// Tells a suspended Initialize, which holds its own copy of the flag, that the object is gone.
MatchTopBarController::~MatchTopBarController() { *_alive = false; }

void MatchTopBarController::Construct(std::shared_ptr<GamePlay::MatchService> matchService,
                                      std::shared_ptr<Services::User::IUserService> userService,
                                      std::shared_ptr<const Player::ProfileAvatarsDatabase> avatars) {
    // A second call would subscribe everything twice, so it is ignored together with its
    // arguments.
    if (_constructed) return;
    _constructed = true;
    _matchService = std::move(matchService);
    _userService = std::move(userService);
    _avatars = std::move(avatars);
    Engine::Tasks::Forget(Initialize());
}

Engine::Tasks::Task<std::shared_ptr<MatchTopBarModel>> MatchTopBarController::CreateModelAsync() {
    co_return std::make_shared<MatchTopBarModel>();
}

Engine::Tasks::Task<void> MatchTopBarController::Initialize() {
    const std::shared_ptr<bool> alive = _alive;
    auto baseInit = InitializeAsync();
    co_await std::move(baseInit);
    // The controller may have been destroyed or disposed during the wait. The shared flag must be
    // tested first, since _disposed is itself a member.
    if (!*alive || _disposed) co_return;
    if (!_matchService) {
        DebugManager::WriteError("[MatchTopBarController] : MatchService is missing.");
        co_return;
    }
    auto& match = *_matchService;
    _disposables.Add(match.MoveTimeLeft().Subscribe([this](int v) { Model()->SetTimeLeft(v); }));
    _disposables.Add(match.MaxSheeps().Subscribe([this](int v) { Model()->SetTotalSheeps(v); }));
    _disposables.Add(match.OpponentMaxSheeps().Subscribe([this](int v) { Model()->SetOpponentTotalSheeps(v); }));
    _disposables.Add(match.OwnSheeps().Subscribe([this](int v) { Model()->SetOwnSheeps(v); }));
    _disposables.Add(match.OpponentSheeps().Subscribe([this](int v) { Model()->SetOpponentSheeps(v); }));
    _disposables.Add(match.GameState().Subscribe([this](MatchState state) { GameEventReceived(state); }));
    // The player's own picture follows the saved profile's avatar, as the menu header does.
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    if (_avatars && profile && profile->IconGUID()) {
        _disposables.Add(profile->IconGUID()->Subscribe(
            [this](const std::string& id) { Model()->SetOwnAvatarKey(_avatars->GetImageKeyById(id)); }));
    }
    _started = true;
}

// The bar is shown by a match or a move, and no state hides it again.
void MatchTopBarController::GameEventReceived(MatchState state) {
    switch (state) {
        case MatchState::Match:
            SetUsersAvatars();
            Model()->SetIsUIShown(true);
            break;
        case MatchState::Move:
        case MatchState::ExtraMove:
            Model()->SetIsUIShown(true);
            break;
        default:
            break;
    }
}

void MatchTopBarController::SetUsersAvatars() {
    // A match may start before its flow has an opponent (or the opponent a picture).
    const auto& provider = _matchService->FlowProvider();
    const auto opponent = provider ? provider->GetOpponent() : nullptr;
    if (!opponent) {
        DebugManager::WriteError("[MatchTopBarController] : There is no opponent; the avatar stays as it is.");
        return;
    }
    const auto texture = opponent->Avatar();
    // Without a picture the bar keeps the avatar it had.
    if (!texture) return;
    Model()->SetOpponentAvatarSprite(CoreUtilities::TextureUtils::ToSprite(texture));
}

void MatchTopBarController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Subscriptions go before the base class is disposed, because their callbacks write to the
    // model through this controller.
    _disposables.Dispose();
    BaseComponentController::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game

#pragma once

#include <memory>

#include "engine/Reactive/Disposable.h"
#include "engine/Tasks/Task.h"
#include "game/GamePlay/Data/MatchState.h"
#include "game/GamePlay/MatchService.h"
#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/Screens/Game/MatchTopBar/MatchTopBarModel.h"
#include "game/MVC_UI/Screens/Game/MatchTopBar/MatchTopBarView.h"
#include "game/Player/ProfileAvatarsDatabase.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

// Copies the match service's counts and seconds into the top bar, shows the
// opponent's avatar when a match starts and the player's own avatar (the saved
// profile's, as every screen shows it), and reveals the hidden top-bar objects
// from the first match on. One component serves every match of a run.
class MatchTopBarController : public BaseComponentController<MatchTopBarModel, MatchTopBarView> {
public:
    using BaseComponentController::Construct;
    ~MatchTopBarController() override;

    // Stores the services and starts the initialisation without awaiting it. Without the avatar
    // list the player's picture stays the template's.
    void Construct(std::shared_ptr<GamePlay::MatchService> matchService,
                   std::shared_ptr<Services::User::IUserService> userService,
                   std::shared_ptr<const Player::ProfileAvatarsDatabase> avatars = nullptr);
    void Dispose() override;

    bool IsStarted() const { return _started; }

protected:
    Engine::Tasks::Task<std::shared_ptr<MatchTopBarModel>> CreateModelAsync() override;

private:
    Engine::Tasks::Task<void> Initialize();
    void GameEventReceived(GamePlay::Data::MatchState state);
    void SetUsersAvatars();

    std::shared_ptr<GamePlay::MatchService> _matchService;
    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<const Player::ProfileAvatarsDatabase> _avatars;
    Engine::Reactive::CompositeDisposable _disposables;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _constructed = false;
    bool _started = false;
    bool _disposed = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game

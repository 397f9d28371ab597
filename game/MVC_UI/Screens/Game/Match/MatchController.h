#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "engine/Tasks/Task.h"
#include "game/GamePlay/Match/Boosters/GameplayBoosterService.h"
#include "game/GamePlay/MatchService.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/Screens/Game/Match/MatchModel.h"
#include "game/MVC_UI/Screens/Game/Match/MatchView.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// Follows the match service for both field views: builds and cleans them,
// sends each redraw to the field being shot at, slides the fields between
// the turns and turns the opponent field's taps and drags into shots and
// booster moves. Main thread only.
class MatchController : public BaseComponentController<MatchModel, MatchView> {
public:
    using BaseComponentController::Construct;
    void Construct(std::shared_ptr<GamePlay::MatchService> matchService,
                   std::shared_ptr<GamePlay::GameplayBoosterService> gameplayBoosterService,
                   std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> gameplayTimeService,
                   std::shared_ptr<Engine::DI::SignalBus> signalBus);
    Engine::Tasks::Task<void> InitializeAsync() override;
    void Dispose() override;

    void UpdateField();
    void ResetFields();
    void HighlightTiles(bool highlighted, const GamePlay::MatchService::Coordinates& coordinates);
    void SelectBoosterTiles(const GamePlay::MatchService::Coordinates& coordinates);
    void PlayerChanged(const std::string& playerId);
    void SetChanged(const std::string& playerId);
    void ChangeField();
    void PlayCoinsCallout(const GamePlay::Data::FieldDataPtr& playerField, int coinsPerSheep);
    void PauseStateChanged(bool paused);
    void OnDragStart(Engine::Scene::Vec2 worldPoint);
    void OnDrag(Engine::Scene::Vec2 worldPoint);
    void OnDragEnd(Engine::Scene::Vec2 worldPoint);

    float FieldsDistance() const { return _fieldsDistance; }
    // Ends when both fields are built (true) or a build failed or was cleaned (false).
    Engine::Tasks::Task<bool> CreateFields();

protected:
    Engine::Tasks::Task<std::shared_ptr<MatchModel>> CreateModelAsync() override;
    void OnModelUpdated() override;

private:
    void SlideBoth(Engine::Scene::Vec3 destination, float duration);

    std::shared_ptr<GamePlay::MatchService> _matchService;
    std::shared_ptr<GamePlay::GameplayBoosterService> _gameplayBoosterService;
    std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> _gameplayTimeService;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    float _fieldsDistance = 0.0F;
    // The player whose move the fields last slid to.
    std::string _shownSide;
    Engine::Reactive::CompositeDisposable _disposable;
    // The match service outlives the controller; its handlers are removed by id.
    std::vector<std::function<void()>> _unsubscribe;
    // The opponent field's events may go first.
    Engine::Reactive::Event<Engine::Scene::Vec2>::Subscription _fieldDragStart;
    Engine::Reactive::Event<Engine::Scene::Vec2>::Subscription _fieldDrag;
    Engine::Reactive::Event<Engine::Scene::Vec2>::Subscription _fieldDragEnd;
    // Raised by every ResetFields: a build that sees it changed gives up.
    int _buildGeneration = 0;
    bool _subscribed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match

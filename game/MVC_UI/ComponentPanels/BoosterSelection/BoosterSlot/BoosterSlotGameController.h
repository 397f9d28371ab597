/*
 * Declares the slot kind that listens to a match: drags come in through the drag facade, uses and
 * highlights through the gameplay booster service. Inject must run before these take effect, since
 * it supplies the services and starts the initialisation that subscribes.
 */
#pragma once

#include <memory>

#include "engine/Scene/Math.h"
#include "game/GamePlay/Match/Boosters/GameplayBoosterService.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/Base/BoosterSlotControllerBase.h"
#include "game/MVC_UI/Screens/Game/Match/MatchDragNDropFacade.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

// A slot of the match screen: a drag that starts on it activates its booster,
// and it counts down locally as its booster is used.
class BoosterSlotGameController : public BoosterSlotControllerBase {
public:
    using BoostersData = Services::Boosters::IBoosterService::BoostersData;
    // Sent with the click when a drag activates the booster; impressions use contextName instead.
    static constexpr const char* _contextScreenName = "gameplay_select_booster";

    using BoosterSlotControllerBase::Construct;
    // Also starts InitializeAsync, so call it once, after the base services are in place.
    void Construct(std::shared_ptr<GamePlay::GameplayBoosterService> gameplayBoosterService,
                   std::shared_ptr<Screens::Game::Match::MatchDragNDropFacade> dragNDropFacade,
                   std::shared_ptr<const BoostersData> boostersData);
    void Inject(Engine::DI::DiContainer& container) override;

    Engine::Tasks::Task<void> InitializeAsync() override;
    void Dispose() override;

private:
    void OnSlotDragged(Engine::Scene::Vec2 point);
    void OnBoosterApply(int boosterId);
    void OnHighlight(int boosterId, bool isHighlighted);

    std::shared_ptr<GamePlay::GameplayBoosterService> _gameplayBoosterService;
    std::shared_ptr<Screens::Game::Match::MatchDragNDropFacade> _dragNDropFacade;
    std::shared_ptr<const BoostersData> _boostersData;
    // The callbacks hold a bare pointer to this controller; Dispose ends them before the base is
    // torn down.
    Engine::Reactive::Event<Engine::Scene::Vec2>::Subscription _dragStart;
    Engine::Reactive::Event<int>::Subscription _applied;
    Engine::Reactive::Event<int, bool>::Subscription _highlight;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection

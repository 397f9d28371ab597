/*
 * Declares a slot controller that adds a tap handler, a signal bus and a user service to the
 * shared slot base.
 */
#pragma once

#include <memory>

#include "engine/DI/SignalBus.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/Base/BoosterSlotControllerBase.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

// A slot of the pre-game screen: a tap opens the booster inventory popup.
class BoosterSlotPreGameController : public BoosterSlotControllerBase {
public:
    using BoosterSlotControllerBase::Construct;
    // Stores both services and starts initialisation; either may be null, as Inject passes on
    // whatever TryResolve gives.
    void Construct(std::shared_ptr<Engine::DI::SignalBus> signalBus, std::shared_ptr<Services::User::IUserService> userService);
    void Inject(Engine::DI::DiContainer& container) override;

    Engine::Tasks::Task<void> InitializeAsync() override;
    void Dispose() override;

private:
    void OnSlotClicked();

    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<Services::User::IUserService> _userService;
    // Ended in Dispose, because its handler captures this.
    Engine::Reactive::Event<>::Subscription _clicked;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection

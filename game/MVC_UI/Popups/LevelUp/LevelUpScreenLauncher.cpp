/*
 * Picks one of four level-up popups from the unlock type of the first configured reward, shows it
 * through the UI loader and passes it the reward service's level-up rewards. ShowLevelUpPopup
 * drives the path: it reads the config, lets ChoosePopup map the type, opens the result and then
 * sets the rewards. When the config is missing or empty, or the loader yields no usable popup,
 * LevelUpPopupClosedSignal is fired instead, so whoever waits for the close is still released.
 */
#include "game/MVC_UI/Popups/LevelUp/LevelUpScreenLauncher.h"

#include <stdexcept>
#include <string>

#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Popups/LevelUp/Booster/LevelUpBoosterController.h"
#include "game/MVC_UI/Popups/LevelUp/BoosterSlot/LevelUpBoosterSlotController.h"
#include "game/MVC_UI/Popups/LevelUp/Default/LevelUpDefaultController.h"
#include "game/MVC_UI/Popups/LevelUp/FarmUpgrade/LevelUpFarmUpgradeController.h"
#include "game/Services/Analytics/ContextScreen.h"
#include "game/Services/Rewards/RewardTypes/BoosterReward.h"
#include "game/Signals/LevelUpPopupClosedSignal.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

using Services::Configs::UnlockContentType;
using Services::UILoader::ControllerType;

LevelUpScreenLauncher::LevelUpScreenLauncher(std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                                             std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                                             std::shared_ptr<Services::Rewards::IRewardService> rewardService,
                                             std::shared_ptr<Services::Boosters::IBoosterService> boosterService,
                                             std::shared_ptr<Engine::DI::SignalBus> signalBus)
    : _levelService(std::move(levelService)),
      _uiLoader(std::move(uiLoader)),
      _rewardService(std::move(rewardService)),
      _boosterService(std::move(boosterService)),
      _signalBus(std::move(signalBus)) {
    // Tests the members, not the parameters, which the moves above have emptied. The methods rely
    // on this check and dereference all five without testing again.
    if (!_levelService || !_uiLoader || !_rewardService || !_boosterService || !_signalBus) {
        throw std::invalid_argument(
            "LevelUpScreenLauncher needs the level service, the UI loader, the reward and booster services and the "
            "signal bus");
    }
}

// userHasRewardBooster counts for GiftBooster alone: true gives the default popup, false the
// booster popup.
ControllerType LevelUpScreenLauncher::ChoosePopup(UnlockContentType type, bool userHasRewardBooster) {
    switch (type) {
        case UnlockContentType::UnlockBoosterSlot: return ControllerType::Of<LevelUpBoosterSlotController>();
        case UnlockContentType::GiftBooster:
            return userHasRewardBooster ? ControllerType::Of<LevelUpDefaultController>()
                                        : ControllerType::Of<LevelUpBoosterController>();
        case UnlockContentType::IncreaseFieldAndFlock: return ControllerType::Of<LevelUpFarmUpgradeController>();
        case UnlockContentType::GiftCoins:
        case UnlockContentType::Other: return ControllerType::Of<LevelUpDefaultController>();
    }
    // Reached only by a value that matches no case, such as a stray number cast to the enum.
    throw std::out_of_range("UnlockContentType " + std::to_string(static_cast<int>(type)) + " has no level-up popup");
}

void LevelUpScreenLauncher::ShowLevelUpPopup() {
    const auto config = _levelService->GetPreviousLevelUpRewardsConfig();
    if (!config) {
        GiveUp(MISSING_CONFIG_ERROR);
        return;
    }
    const auto& configRewards = config->Rewards();
    // The empty test must come first, because front() on an empty list is undefined.
    if (configRewards.empty() || !configRewards.front()) {
        GiveUp(EMPTY_CONFIG_ERROR);
        return;
    }
    // The && keeps the inventory lookup to GiftBooster; other types pass false, which ChoosePopup
    // ignores.
    const ControllerType type = ChoosePopup(configRewards.front()->UnlockContentType(),
                                            configRewards.front()->UnlockContentType() == UnlockContentType::GiftBooster &&
                                                IsUserHasRewardBooster());
    const std::string source(Services::Analytics::ContextScreenName(Services::Analytics::ContextScreen::Lobby));
    // The cast is null both when the loader returned nothing and when the controller is no
    // ILevelUpPopup.
    auto* popup = dynamic_cast<ILevelUpPopup*>(_uiLoader->ShowPopup(type, source));
    if (popup == nullptr) {
        // The loader has said why; without a popup nothing would ever unblock the menu.
        _signalBus->Fire(Signals::LevelUpPopupClosedSignal{});
        return;
    }
    popup->SetRewards(_rewardService->GetLevelUpRewards());
}

// The first booster in the list decides and later ones are not looked at: with coins, booster A
// and booster B, only A is searched for. A list without a booster gives false.
bool LevelUpScreenLauncher::IsUserHasRewardBooster() const {
    for (const auto& reward : _rewardService->GetLevelUpRewards()) {
        const auto* booster = dynamic_cast<const Services::Rewards::RewardTypes::BoosterReward*>(reward.get());
        if (booster == nullptr) continue;
        return _boosterService->GetBoosterFromInventoryById(booster->BoosterId()) != nullptr;
    }
    return false;
}

// Does not end the caller's work, so each caller returns right after it.
void LevelUpScreenLauncher::GiveUp(const char* error) const {
    DebugManager::WriteError(error);
    _signalBus->Fire(Signals::LevelUpPopupClosedSignal{});
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp

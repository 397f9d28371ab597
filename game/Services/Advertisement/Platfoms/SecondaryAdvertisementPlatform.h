#pragma once

#include <functional>
#include <string>

#include "game/Services/Advertisement/IAdvertisementPlatform.h"

namespace QuorvexGames::Ramfold::Services::Advertisement {

// A second ad network adapter that was never finished: it starts, and every ad operation
// of its own raises a not-implemented error. The service never selects it.
class SecondaryAdvertisementPlatform final : public IAdvertisementPlatform {
public:
    SecondaryAdvertisementPlatform(std::string gameId, std::string unitId);

    Engine::Reactive::Event<bool>& RewardLoadedStatus() override { return _rewardLoadedStatus; }
    Engine::Tasks::Task<void> InitializeAsync() override;
    void LoadInterstitial() override;
    void ShowInterstitial(std::function<void()> onWatched) override;
    void LoadRewarded() override;
    // Its own show; a show through the adapter interface does nothing.
    void ShowRewarded(std::function<void()> onWatched);
    using IAdvertisementPlatform::ShowRewarded;
    void LoadBanner() override;
    void ShowBanner() override;
    bool CanShowRewarded() const override;

    // Never raised.
    Engine::Reactive::Event<> OnFrailToOpenAdd;
    Engine::Reactive::Event<> OnClosedRewardedAdd;

    const std::string& GameId() const { return _gameId; }
    const std::string& UnitId() const { return _unitId; }

private:
    Engine::Reactive::Event<bool> _rewardLoadedStatus;
    std::string _gameId;
    std::string _unitId;
};

}  // namespace QuorvexGames::Ramfold::Services::Advertisement

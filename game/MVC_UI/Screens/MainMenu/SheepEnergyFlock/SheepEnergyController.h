#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "engine/Tasks/Task.h"
#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/Screens/MainMenu/SheepEnergyFlock/SheepEnergyModel.h"
#include "game/MVC_UI/Screens/MainMenu/SheepEnergyFlock/SheepEnergyView.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/SheepRegenerator/IItemRegenerator.h"
#include "game/Services/Timer/ITimerService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

// The flock panel's controller, a component of the main menu's template. It
// follows the flock wallet and the refill countdown, buys the missing sheep
// for coins (or offers the way to the shop), and tops up the lobby ad views
// once on each new day. Its context stays Not_Set. Main thread only.
class SheepEnergyController : public BaseComponentController<SheepEnergyModel, SheepEnergyView> {
public:
    using BaseComponentController::Construct;
    // Injected when the template is made; starts Initialize without waiting for it.
    void Construct(std::shared_ptr<Services::Audio::IAudioService> audioService,
                   std::shared_ptr<Services::User::IUserService> userService,
                   std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                   std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                   std::shared_ptr<Services::SheepRegenerator::IItemRegenerator> itemRegenerator,
                   std::shared_ptr<Services::Configs::IConfigService> configService,
                   std::shared_ptr<Services::Timer::ITimerService> timerService,
                   std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                   std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener);

    void BuySheepsByCoins();
    void BuySheepsByAds() {}
    void GotoShop();
    void Dispose() override;

    // "hh:mm:ss" of the span's hours part (days dropped), minutes and seconds; below zero is 00:00:00.
    static std::string FormatTimeLeft(Services::SheepRegenerator::Duration span);

    bool IsInitialized() const { return _initialized; }
    bool IsCheckingAds() const { return _adsCheckDisposable != nullptr && !_adsCheckDisposable->IsDisposed(); }

protected:
    Engine::Tasks::Task<std::shared_ptr<SheepEnergyModel>> CreateModelAsync() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Tasks::Task<void> Initialize();
    Engine::Tasks::Task<void> EnableSequence();
    // The level-0 sheep record, or none (logged) when it can not be read.
    Engine::Tasks::Task<std::shared_ptr<Services::Configs::ISheepConfig>> SheepConfig();
    void OnTimeUntilNextRegenerationChanged(Services::SheepRegenerator::Duration span);
    void OnConfigurationsUpdated();
    void SheepEnergyChanged(int amount);
    void SheepLimitChanged(int limit);
    void AdsCounterChanged(int amount);
    void ShowNotEnoughCoinsDialog();
    int TimerSheepAmount() const;
    std::shared_ptr<Services::User::Data::IUserProfile> Profile() const;

    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::shared_ptr<Services::SheepRegenerator::IItemRegenerator> _itemRegenerator;
    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    std::shared_ptr<Services::Timer::ITimerService> _timerService;
    std::unique_ptr<Engine::Reactive::CompositeDisposable> _disposable;
    std::unique_ptr<Engine::Reactive::CompositeDisposable> _adsCheckDisposable;
    Engine::Reactive::Event<Services::SheepRegenerator::Duration>::Subscription _timeUntilNextRegeneration;
    Engine::Reactive::Event<>::Subscription _configurationsUpdated;
    Engine::Reactive::Event<>::Subscription _coinsButtonClicked;
    Engine::Reactive::Event<>::Subscription _adsButtonClicked;
    // The calendar day of the last ad-view top-up: one per day, however often the menu shows.
    std::optional<std::int64_t> _adsTopUpDay;
    // Outlives the component, so late answers can tell it is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _constructed = false;
    bool _initialized = false;
    bool _disposed = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu

/*
 * Counts down on each tick and adds sheep to the user's flock wallet when the time is up.
 * InitializeAsync loads the sheep record, subscribes to the wallet, level, timer and save events,
 * settles the time away, and then sets _isInitComplete, without which Tick does nothing. The
 * wallet holds the real amount and limit; the fields here mirror them through subscriptions. A
 * timer save stores the countdown and stops the counting until the timer service asks for a new
 * start.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/DI/Hooks.h"
#include "engine/Reactive/Disposable.h"
#include "engine/Tasks/Cancellation.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/ISheepConfig.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/SheepRegenerator/IItemRegenerator.h"
#include "game/Services/Timer/ITimerService.h"
#include "game/Services/User/IUserDataEventListener.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::SheepRegenerator {

// Refills the flock over time: while it is below its limit a countdown runs, and each time it
// ends the configured number of sheep is added. The seconds left are saved with the flock, and
// the sheep due for a time away are added in one step on the next start or resume.
class SheepRegenerator final : public IItemRegenerator, public Engine::DI::ITickable, public Engine::DI::IDisposable {
public:
    static constexpr const char* CLASS_NAME = "SheepRegenerator";

    SheepRegenerator(std::shared_ptr<User::IUserService> userService,
                     std::shared_ptr<Configs::IConfigService> configService,
                     std::shared_ptr<LevelStars::ILevelService> levelService,
                     std::shared_ptr<Timer::ITimerService> timerService,
                     std::shared_ptr<User::IUserDataEventListener> userDataEventListener);
    // The subscribed callbacks hold a raw this, so they must be dropped before the fields go.
    ~SheepRegenerator() override { Dispose(); }
    SheepRegenerator(const SheepRegenerator&) = delete;
    SheepRegenerator& operator=(const SheepRegenerator&) = delete;

    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return CLASS_NAME; }
    // Throws on cancellation if Dispose ran while the record was loading; without a flock it
    // returns with counting still off.
    Engine::Tasks::Task<void> InitializeAsync() override;

    Engine::Reactive::Event<Duration>& TimeUntilNextRegenerationChanged() override {
        return _timeUntilNextRegenerationChanged;
    }
    void Tick(float deltaTime) override;
    Duration GetTimeUntilNextRegeneration() const { return Duration(_timer); }
    void Dispose() override;

private:
    std::shared_ptr<User::Wallets::WalletRegenerateInt> Flock() const;
    void ApplyConfig(std::shared_ptr<Configs::ISheepConfig> config);
    // Must run before SetTimerSeconds: both measure the time away against the old _timer.
    void GenerateSheepCount();
    // With an interval of 600, 100 seconds left and 1500 away, the timer becomes 600 - 200 = 400.
    void SetTimerSeconds();
    void InitTimersAfterPause();
    void OnSaveTimersHandler();
    void OnUserDataSaving();
    void StoreCountdown();
    void OnConfigurationsUpdated();
    void SheepEnergyChanged(int amount);
    void SheepLimitChanged(int limit) { _maxSheep = limit; }
    void AddSheep(int amount);

    std::shared_ptr<User::IUserService> _userService;
    std::shared_ptr<Configs::IConfigService> _configService;
    std::shared_ptr<LevelStars::ILevelService> _levelService;
    std::shared_ptr<Timer::ITimerService> _timerService;
    std::shared_ptr<User::IUserDataEventListener> _userDataEventListener;

    std::shared_ptr<Configs::ISheepConfig> _sheepConfig;
    // In seconds; 0 or less turns the refill off.
    std::int32_t _regenerationInterval = 0;
    float _timer = 0.0F;
    std::int32_t _currentSheepEnergy = 0;
    std::int32_t _maxSheep = 0;
    // Also guards saving, so a write before the start-up is done cannot replace the stored
    // countdown with the initial 0.
    bool _isInitComplete = false;
    Engine::Reactive::CompositeDisposable _disposable;
    Engine::Reactive::Event<>::Subscription _configurationsUpdated;
    Engine::Reactive::Event<>::Subscription _saveTimers;
    Engine::Reactive::Event<>::Subscription _initTimers;
    Engine::Reactive::Event<>::Subscription _userDataSaving;
    Engine::Reactive::Event<Duration> _timeUntilNextRegenerationChanged;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace QuorvexGames::Ramfold::Services::SheepRegenerator

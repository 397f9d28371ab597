#include "game/Services/SheepRegenerator/SheepRegenerator.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/TimeUtils.h"

namespace QuorvexGames::Ramfold::Services::SheepRegenerator {

using Configs::RewardTypeId;
using User::BalanceChangeReason;

SheepRegenerator::SheepRegenerator(std::shared_ptr<User::IUserService> userService,
                                   std::shared_ptr<Configs::IConfigService> configService,
                                   std::shared_ptr<LevelStars::ILevelService> levelService,
                                   std::shared_ptr<Timer::ITimerService> timerService,
                                   std::shared_ptr<User::IUserDataEventListener> userDataEventListener)
    : _userService(std::move(userService)),
      _configService(std::move(configService)),
      _levelService(std::move(levelService)),
      _timerService(std::move(timerService)),
      _userDataEventListener(std::move(userDataEventListener)) {}

std::shared_ptr<User::Wallets::WalletRegenerateInt> SheepRegenerator::Flock() const {
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    return profile ? profile->Energy() : nullptr;
}

void SheepRegenerator::ApplyConfig(std::shared_ptr<Configs::ISheepConfig> config) {
    if (!config) {
        DebugManager::WriteError("[SheepRegenerator] : ISheepConfig is missing; the flock refill keeps its values.");
        return;
    }
    _sheepConfig = std::move(config);
    _regenerationInterval = CoreUtilities::TimeUtils::MinutesToSeconds(_sheepConfig->MinutesForSheep());
    if (_regenerationInterval <= 0) {
        // A refill every frame would fill any flock at once; refill nothing until a sound record arrives.
        DebugManager::WriteError("[SheepRegenerator] : MinutesForSheep = " +
                                 std::to_string(_sheepConfig->MinutesForSheep()) +
                                 " is not a refill interval; the flock is not refilled over time.");
    }
}

Engine::Tasks::Task<void> SheepRegenerator::InitializeAsync() {
    // Copied: still readable if the service is gone by the time the start-up wakes.
    const auto token = _cancellationTokenSource.Token();
    auto request = _configService ? _configService->GetConfig<Configs::ISheepConfig>(0)
                                  : Engine::Tasks::FromResult(std::shared_ptr<Configs::ISheepConfig>());
    auto config = co_await std::move(request);
    // Disposed meanwhile (the scene went while the record loaded): subscribing or refilling now would outlive it.
    token.ThrowIfCancellationRequested();
    ApplyConfig(std::move(config));

    const auto flock = Flock();
    if (!flock) {
        DebugManager::WriteError("[SheepRegenerator] : the user record has no flock; the refill does not start.");
        co_return;
    }
    _currentSheepEnergy = flock->GetAmount();
    _maxSheep = flock->GetLimit();

    if (_levelService) {
        _configurationsUpdated = _levelService->ConfigurationsUpdated().Subscribe([this] { OnConfigurationsUpdated(); });
    }
    if (_timerService) {
        _saveTimers = _timerService->SaveTimersHandler().Subscribe([this] { OnSaveTimersHandler(); });
        _initTimers = _timerService->InitTimersHandler().Subscribe([this] { InitTimersAfterPause(); });
    }
    if (_userService) _userDataSaving = _userService->UserDataSaving().Subscribe([this] { OnUserDataSaving(); });
    _disposable.Add(flock->Value()->Subscribe([this](const int& amount) { SheepEnergyChanged(amount); }));
    _disposable.Add(flock->Limit()->Subscribe([this](const int& limit) { SheepLimitChanged(limit); }));

    _timer = flock->GetTimeLeft();
    GenerateSheepCount();
    SetTimerSeconds();
    _isInitComplete = true;
}

void SheepRegenerator::GenerateSheepCount() {
    const double away = _timerService ? _timerService->GetSecondsSinceLastLogin() : 0.0;
    if (static_cast<double>(_timer) - away >= 0.0) return;
    if (_regenerationInterval <= 0) return;

    double count = 1.0;
    if (away >= static_cast<double>(_regenerationInterval)) {
        count = std::floor(away / static_cast<double>(_regenerationInterval));
        if (!std::isfinite(count) || count < 1.0) return;
    }
    if (_sheepConfig && _sheepConfig->TimerSheepAmount() > 1) count *= _sheepConfig->TimerSheepAmount();
    // Months away must not overflow the count; the wallet caps it anyway.
    const auto n = count >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                 : static_cast<int>(count);

    DebugManager::WriteLog("Sheeps generated while you sleep => " + std::to_string(n));
    AddSheep(n);
}

void SheepRegenerator::SetTimerSeconds() {
    const auto flock = Flock();
    if (flock && flock->GetAmount() == flock->GetLimit()) {
        _timer = static_cast<float>(_regenerationInterval);
        return;
    }
    const double away = _timerService ? _timerService->GetSecondsSinceLastLogin() : 0.0;
    float t = _timer - static_cast<float>(away);
    if (t < 0.0F && _regenerationInterval > 0) {
        const auto interval = static_cast<float>(_regenerationInterval);
        t = interval - std::fabs(std::fmod(t, interval));
    }
    _timer = t;
}

void SheepRegenerator::InitTimersAfterPause() {
    GenerateSheepCount();
    SetTimerSeconds();
    _isInitComplete = true;
}

void SheepRegenerator::StoreCountdown() {
    // A full flock has no countdown; the running one rests at the interval meanwhile.
    if (const auto flock = Flock()) flock->SetTimeLeft(_currentSheepEnergy >= _maxSheep ? 0.0F : _timer);
}

void SheepRegenerator::OnSaveTimersHandler() {
    if (_currentSheepEnergy >= _maxSheep) _timer = 0.0F;
    StoreCountdown();
    _isInitComplete = false;
}

void SheepRegenerator::OnUserDataSaving() {
    // The countdown goes into every write with the flock it belongs to (the clock stores the time
    // of the write beside it). Not counting: the saved or loaded countdown is still the one to keep.
    if (_isInitComplete) StoreCountdown();
}

void SheepRegenerator::Tick(float deltaTime) {
    if (!_isInitComplete || _currentSheepEnergy >= _maxSheep) return;
    if (_regenerationInterval <= 0) return;
    _timer -= deltaTime;
    _timeUntilNextRegenerationChanged.Raise(Duration(_timer));
    if (_timer <= 0.0F) {
        AddSheep(_sheepConfig ? _sheepConfig->TimerSheepAmount() : 0);
        _timer = static_cast<float>(_regenerationInterval);
    }
}

void SheepRegenerator::AddSheep(int amount) {
    const auto flock = Flock();
    if (!flock) return;
    const int before = flock->GetAmount();
    // A flock at or above its limit has nothing to refill; adding would cut paid or rewarded sheep
    // above the limit back down to it.
    if (before >= flock->GetLimit()) return;
    const bool whole = flock->TryAdd(amount);
    // A refill cut at the limit still added sheep; analytics must see them.
    if ((whole || flock->GetAmount() != before) && _userDataEventListener) {
        _userDataEventListener->BalanceChanged(RewardTypeId::Sheep, BalanceChangeReason::ByTimer, CLASS_NAME);
    }
}

void SheepRegenerator::SheepEnergyChanged(int amount) {
    _currentSheepEnergy = amount;
    if (_currentSheepEnergy == _maxSheep) _timer = static_cast<float>(_regenerationInterval);
}

void SheepRegenerator::OnConfigurationsUpdated() {
    if (!_levelService) return;
    ApplyConfig(_levelService->GetSheepConfig());
}

void SheepRegenerator::Dispose() {
    _cancellationTokenSource.Cancel();
    _isInitComplete = false;
    _configurationsUpdated.Dispose();
    _saveTimers.Dispose();
    _initTimers.Dispose();
    _userDataSaving.Dispose();
    _disposable.Dispose();
}

}  // namespace QuorvexGames::Ramfold::Services::SheepRegenerator

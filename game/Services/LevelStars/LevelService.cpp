/*
 * Tracks the player's stars against the bar of the current level and holds the configuration
 * records of that level. InitializeAsync takes the profile, and SetConfigurations then loads the
 * records one after another and announces them. GainStars adds to a running total; when the bar is
 * full it raises the saved level by one and starts another reload without waiting for it. A
 * refresh runs the same reload after a download. The total and the bar's limits are lifetime star
 * counts, not counts within the level.
 */
#include "game/Services/LevelStars/LevelService.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Tasks/WhenAll.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Signals/MainMenuBlockSignal.h"

namespace QuorvexGames::Ramfold::Services::LevelStars {

using Engine::Tasks::Task;

namespace {

// Looks a record up for the profile's current level; an absent record is stored as it is, but logged.
// A failing request is logged and answers none, so one bad record never stops the others, the
// start-up or a level-up.
template <typename T>
Task<std::shared_ptr<T>> LoadRecord(Configs::IConfigService& configService, int level, const char* name) {
    std::shared_ptr<T> record;
    try {
        // The request is created inside the try as well, so a throw from the call itself is
        // handled like one from the wait.
        auto request = configService.GetConfig<T>(level);
        record = co_await std::move(request);
    } catch (const std::exception& e) {
        DebugManager::WriteError(std::string("The ") + name + " record for level " + std::to_string(level) +
                                 " could not be loaded: " + e.what());
        // Returns before the check below, so a failed request is not logged a second time as a
        // missing record.
        co_return nullptr;
    }
    if (!record) DebugManager::WriteError(std::string("No ") + name + " record for level " + std::to_string(level));
    co_return record;
}

// Wide enough for any sum of two star counts.
std::int64_t Wide(int value) { return static_cast<std::int64_t>(value); }

}  // namespace

LevelService::LevelService(std::shared_ptr<Configs::IConfigService> configService,
                           std::shared_ptr<User::IUserService> dataService,
                           std::shared_ptr<Engine::DI::SignalBus> signalBus,
                           std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService)
    : _configService(std::move(configService)),
      _dataService(std::move(dataService)),
      _liveOpsService(std::move(liveOpsService)),
      _signalBus(std::move(signalBus)) {}

Task<void> LevelService::InitializeAsync() {
    const auto data = _dataService->GetData();
    _userProfile = data ? data->Profile() : nullptr;
    if (!_userProfile || !_userProfile->TotalStars() || !_userProfile->LevelStars()) {
        // Dropping an incomplete profile lets the other methods test _userProfile alone and then
        // use both star counters without further checks.
        _userProfile = nullptr;
        DebugManager::WriteError("LevelService started without a completed user profile; levels stay unloaded");
        co_return;
    }
    if (_userProfile->Level() < 1) {
        // Below 1 every record lookup would silently mean "the back end's level" instead.
        DebugManager::WriteError("The saved level " + std::to_string(_userProfile->Level()) +
                                 " is below 1; the player goes on at level 1");
        _userProfile->SetLevel(1);
    }
    // Must be set before stars are gained: from here on GainStars advances this total itself
    // instead of reading the profile again.
    _currentStars = _userProfile->TotalStars()->GetAmount();
    auto reload = SetConfigurations();
    co_await std::move(reload);
}

// Replaces the records one by one, so between two waits the getters can return a mix of old and
// new ones. ConfigurationsUpdated is raised only after the last record is stored, which makes it
// the moment to read them together.
Task<void> LevelService::SetConfigurations() {
    _signalBus->Fire(Signals::MainMenuBlockSignal(true));
    // Each record reads the level afresh: a level-up may land while an earlier lookup waits.
    const auto level = [this] { return _userProfile ? _userProfile->Level() : 0; };
    try {
        // A bar that cannot be loaded is none rather than the previous level's, so the bar and
        // the level shown never disagree with the saved level.
        auto progression = LoadRecord<Configs::ILevelProgressionConfig>(*_configService, level(), "level progression");
        _currentLevelProgression = co_await std::move(progression);
        auto sheep = LoadRecord<Configs::ISheepConfig>(*_configService, level(), "sheep");
        _currentSheepConfig = co_await std::move(sheep);
        auto winRewards = LoadRecord<Configs::IWinRewardsConfig>(*_configService, level(), "win rewards");
        _currentWinRewardsConfig = co_await std::move(winRewards);
        auto winStars = LoadRecord<Configs::IWinStarsConfig>(*_configService, level(), "win stars");
        _currentWinStarsConfig = co_await std::move(winStars);
        auto levelUpRewards = LoadRecord<Configs::ILevelUpRewardsConfig>(*_configService, level(), "level-up rewards");
        _currentLevelUpRewardsConfig = co_await std::move(levelUpRewards);
        auto board = LoadRecord<Configs::IBoardConfig>(*_configService, level(), "board");
        _boardConfig = co_await std::move(board);
        auto bot = LoadRecord<Configs::IBotConfig>(*_configService, level(), "bot");
        _botConfig = co_await std::move(bot);
        auto layout = LoadRecord<Configs::IBattleFieldLayoutConfig>(*_configService, level(), "battlefield layout");
        _battleFieldLayoutConfig = co_await std::move(layout);
        auto boosters = LoadRecord<Configs::IBoostersConfig>(*_configService, level(), "boosters");
        // LoadRecord absorbs only std::exception, so anything else thrown while loading ends up in
        // the handler below.
        _boostersConfig = co_await std::move(boosters);
    } catch (...) {
        // The menu must not stay blocked by a reload that will never finish.
        _signalBus->Fire(Signals::MainMenuBlockSignal(false));
        // Passed on after unblocking; ConfigurationsUpdated is not raised for a reload that broke
        // off.
        throw;
    }
    _signalBus->Fire(Signals::MainMenuBlockSignal(false));
    _configurationsUpdated.Raise();
}

// Static and taking the pointer by value: the coroutine frame then owns a reference to the service
// for the whole reload. A reference parameter would not keep it alive.
Task<void> LevelService::ReloadDetached(std::shared_ptr<LevelService> self) {
    auto reload = self->SetConfigurations();
    co_await std::move(reload);
}

// Raises the level by one at most per call. With LevelStars 100, a bar of 50 and 120 stars, a
// grant of 29 gives 149 and no level-up. A grant of 30 gives 150, which raises the level and moves
// LevelStars to 150. A grant of 110 gives 230 and still one level; if the next bar is also 50 it
// ends at 200, so once that bar is loaded the next call raises the level again, even with a grant
// of 0.
Task<void> LevelService::GainStars(int experience) {
    if (!_userProfile) {
        DebugManager::WriteError("GainStars before the level service started: " + std::to_string(experience) +
                                 " stars not counted");
        co_return;
    }
    if (experience < 0) {
        // Stars are only ever earned; a negative grant would take away what the player owns.
        DebugManager::WriteError("GainStars of " + std::to_string(experience) + " refused: stars cannot be taken");
        co_return;
    }
    // Reported before the level can change, so the event carries the level at which the stars were
    // earned.
    ReportStarsGainedLiveOps(experience);
    // Summed in 64 bits and capped at the int maximum: 2147483640 plus 100 becomes 2147483647
    // instead of wrapping.
    _currentStars = std::min<std::int64_t>(_currentStars + experience, std::numeric_limits<int>::max());

    const auto progression = _currentLevelProgression;
    if (!progression) {
        // Without a bar no level can be reached, but the stars themselves are kept.
        DebugManager::WriteError("GainStars without a level progression record for level " +
                                 std::to_string(_userProfile->Level()) + "; the level stays");
        _userProfile->TotalStars()->TryAdd(experience);
        co_return;
    }
    const int barStars = progression->BarStars();
    // The bar ends at LevelStars plus its length, and reaching that end exactly already counts as
    // full.
    if (_currentStars < Wide(_userProfile->LevelStars()->GetAmount()) + barStars) {
        _userProfile->TotalStars()->TryAdd(experience);
        co_return;
    }

    // The finished level is kept because the profile moves on below, while the previous rewards
    // are still looked up by the old number.
    const int level = _userProfile->Level();
    // LevelStars moves to the end of the finished bar, not to the player's total, so surplus stars
    // count towards the next bar.
    _userProfile->LevelStars()->TryAdd(barStars);
    _userProfile->SetLevel(level + 1);
    HandleLiveOpsLevelUpUodate(level + 1);
    // Handlers find the new level and bar start in the profile, but the grant is not yet in
    // TotalStars and the records are still those of the old level.
    _levelUp.Raise();
    _userProfile->TotalStars()->TryAdd(experience);

    auto previousRewards = LoadRecord<Configs::ILevelUpRewardsConfig>(*_configService, level, "level-up rewards");
    _previousLevelUpRewardsConfig = co_await std::move(previousRewards);

    // The caller waits for the previous level's rewards but not for the new level's records; those
    // are announced by ConfigurationsUpdated.
    if (auto self = weak_from_this().lock()) {
        Engine::Tasks::Forget(ReloadDetached(std::move(self)));
    } else {
        Engine::Tasks::Forget(SetConfigurations());
    }
}

// Turns lifetime counts into a position within the bar: with LevelStars 100, a bar of 50 and 130
// stars the answer is {30, 50}.
std::pair<int, int> LevelService::GetCurrentStarsProgress() {
    if (!_userProfile || !_currentLevelProgression) {
        DebugManager::WriteError("Stars progress asked without a level progression record; the bar shows empty");
        return {0, 0};
    }
    const std::int64_t start = _userProfile->LevelStars()->GetAmount();
    const int barStars = _currentLevelProgression->BarStars();
    const std::int64_t end = start + barStars;
    DebugManager::WriteLog("level: " + std::to_string(_userProfile->Level()) + " start stars:" +
                           std::to_string(start) + " end stars:" + std::to_string(end));
    // The differences are computed in 64 bits and must be brought into int range before narrowing.
    const auto shown = [](std::int64_t value) {
        return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
    };
    const std::pair<int, int> progress = _currentStars > end ? std::pair{shown(end), shown(end)}
                                                             : std::pair{shown(_currentStars - start), barStars};
    DebugManager::WriteLog("current stars in level:" + std::to_string(progress.first) +
                           " required stars:" + std::to_string(progress.second));
    return progress;
}

// Prefers the number of the loaded bar, then the saved level, and answers 0 when there is no
// profile.
int LevelService::GetCurrentLevelId() const {
    if (_currentLevelProgression) return _currentLevelProgression->BarNumber();
    return _userProfile ? _userProfile->Level() : 0;
}

Task<void> LevelService::RefreshFullConfigurations() {
    auto all = Engine::Tasks::WhenAll(RefreshConfigurations(), RefreshSegmentConfigurations());
    co_await std::move(all);
}

Task<void> LevelService::RefreshConfigurations() {
    auto download = _configService->RefreshConfigurations();
    co_await std::move(download);
    // Must follow the download, or the old records would be looked up again. If the download
    // throws, this is skipped and the loaded records stay.
    auto reload = SetConfigurations();
    co_await std::move(reload);
}

// Reloads only the battlefield layout and announces it without waiting for the download that runs
// beside it.
Task<void> LevelService::RefreshSegmentConfigurations() {
    const int level = _userProfile ? _userProfile->Level() : 0;
    auto layout = LoadRecord<Configs::IBattleFieldLayoutConfig>(*_configService, level, "battlefield layout");
    _battleFieldLayoutConfig = co_await std::move(layout);
    _configurationsUpdated.Raise();
}

// Reads the profile unchecked, so it may be called only after GainStars has made sure there is
// one.
void LevelService::ReportStarsGainedLiveOps(int starsGained) {
    _liveOpsService->PublishEvent("progress", LiveOps::EventParameters{{"stars_gained", starsGained},
                                                                       {"level", _userProfile->Level()}});
}

void LevelService::HandleLiveOpsLevelUpUodate(int userLevel) {
    _liveOpsService->PublishEvent(
        "level_up", LiveOps::EventParameters{{"level", userLevel}, {"success", true}, {"place", "level_service"}});
}

}  // namespace QuorvexGames::Ramfold::Services::LevelStars

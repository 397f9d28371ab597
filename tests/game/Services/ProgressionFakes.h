/*
 * Implements the configuration, user, live-ops, device-store and level interfaces in memory, so a
 * test can steer the progression code and read back what it did. Inputs are set through
 * constructors, providers and public fields, and calls of interest are recorded in counters and
 * lists that the test inspects. Tasks come back already completed except for
 * ConfigService::GetConfigObject, which can wait on the loop's clock, and the failing reload of
 * StubLevelService. The services hold no references to one another, so the test has to wire them
 * together.
 */
#pragma once

// Small stand-ins for the services the progression code talks to.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Tasks/Tasks.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/IBoostersConfig.h"
#include "game/Services/Configs/Interfaces/ILevelProgressionConfig.h"
#include "game/Services/Configs/Interfaces/ILevelUpRewardsConfig.h"
#include "game/Services/Configs/Interfaces/INewPlayerConfig.h"
#include "game/Services/DeviceData/IDataService.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/User/Data/UserData.h"
#include "game/Services/User/IUserService.h"

namespace ProgressionFakes {

namespace Configs = QuorvexGames::Ramfold::Services::Configs;
namespace LiveOps = QuorvexGames::Ramfold::Services::LiveOps;
namespace UserNs = QuorvexGames::Ramfold::Services::User;
namespace DeviceData = QuorvexGames::Ramfold::Services::DeviceData;
using Engine::Tasks::Task;

// Supplies a starting record with fixed values; the first booster amount and the stars are the two
// numbers a constructor call can vary. UserService::NewPlayer feeds it to UserData.
class NewPlayerConfig final : public Configs::INewPlayerConfig {
public:
    explicit NewPlayerConfig(int firstBoosterAmount = 0, int stars = 0)
        : _firstBoosterAmount(firstBoosterAmount), _stars(stars) {}
    const std::string& PlayerId() const override { return _playerId; }
    void SetPlayerId(std::string playerId) override { _playerId = std::move(playerId); }
    int Level() const override { return 1; }
    int MaxFlockSize() const override { return 20; }
    int SheepCount() const override { return 10; }
    int FirstBoosterAmount() const override { return _firstBoosterAmount; }
    int Stars() const override { return _stars; }
    std::int64_t Coins() const override { return 100; }
    int AdsLimit() const override { return 3; }

private:
    std::string _playerId = "player-1";
    int _firstBoosterAmount;
    int _stars;
};

class LevelProgression final : public Configs::ILevelProgressionConfig {
public:
    LevelProgression(int barNumber, int barStars) : _barNumber(barNumber), _barStars(barStars) {}
    int BarNumber() const override { return _barNumber; }
    int BarStars() const override { return _barStars; }

private:
    int _barNumber;
    int _barStars;
};

class LevelUpRewards final : public Configs::ILevelUpRewardsConfig {
public:
    explicit LevelUpRewards(int level) : Level(level) {}
    Configs::UnlockContentType UnlockContentType() const override { return {}; }
    const std::vector<std::shared_ptr<const Configs::IReward>>& Rewards() const override { return _rewards; }
    int Level;

private:
    // Stays empty, yet it must be a member: Rewards returns a reference to it, which a local
    // vector would leave dangling.
    std::vector<std::shared_ptr<const Configs::IReward>> _rewards;
};

class BoostersConfig final : public Configs::IBoostersConfig {
public:
    explicit BoostersConfig(std::map<int, int> caps) {
        // Indexing creates the entry, so the parameters other than Cap keep their defaults. With
        // caps {1: 3}, GetSlotCapByBoosterId(1) answers 3 and id 2 answers 0.
        for (const auto& [id, cap] : caps) _parameters[id].Cap = cap;
    }
    const std::map<int, Configs::BoosterConfigParameters>& BoostersParameters() const override { return _parameters; }
    int GetSlotCapByBoosterId(int boosterId) const override {
        const auto it = _parameters.find(boosterId);
        return it == _parameters.end() ? 0 : it->second.Cap;
    }
    int GetOfferAmountByBoosterId(int) const override { return 0; }
    int GetOfferPriceByBoosterId(int) const override { return 0; }

private:
    std::map<int, Configs::BoosterConfigParameters> _parameters;
};

// Answers by interface type; a type without a provider answers null. A provider may throw.
class ConfigService final : public Configs::IConfigService {
public:
    using Provider = std::function<std::shared_ptr<void>(int level)>;

    // Stores the provider under T's type, replacing an earlier one. The wrapper turns the typed
    // pointer into a shared_ptr<void>, which loses the type, so whoever receives the answer must
    // cast it back to exactly the T used as the key.
    template <typename T>
    void Provide(std::function<std::shared_ptr<T>(int level)> provider) {
        _providers[std::type_index(typeid(T))] = [provider](int level) -> std::shared_ptr<void> {
            return provider(level);
        };
    }
    // Later requests for T answer null again. Its delay and the requests already recorded stay.
    template <typename T>
    void Forget() {
        _providers.erase(std::type_index(typeid(T)));
    }
    // Answers of T wait this long on the loop's clock.
    template <typename T>
    void DelayOf(int ms) {
        _delays[std::type_index(typeid(T))] = ms;
    }

    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "ConfigService"; }
    Task<bool> RefreshConfigurations() override {
        ++refreshes;
        return Engine::Tasks::FromResult(true);
    }
    Task<bool> RefreshBattlefieldConfigurations() override { return Engine::Tasks::FromResult(true); }

    // The request is noted before anything can wait or throw, so LevelsAskedFor also counts
    // requests that are pending or fail. As this is a coroutine, an exception from a provider goes
    // to the promise of the returned task and not straight to the caller.
    Task<std::shared_ptr<void>> GetConfigObject(std::type_index type, int level) override {
        requests.emplace_back(type, level);
        if (const auto delay = _delays.find(type); delay != _delays.end()) {
            auto wait = Engine::Tasks::Delay(delay->second);
            co_await std::move(wait);
        }
        // The lookup comes after the wait, so a Provide or Forget made during the delay decides
        // the answer.
        const auto it = _providers.find(type);
        co_return it == _providers.end() ? nullptr : it->second(level);
    }

    // Keeps call order and repeats: requests for T at 3, another type at 5 and T at 3 again give
    // {3, 3}.
    template <typename T>
    std::vector<int> LevelsAskedFor() const {
        std::vector<int> levels;
        for (const auto& [type, level] : requests)
            if (type == std::type_index(typeid(T))) levels.push_back(level);
        return levels;
    }

    std::vector<std::pair<std::type_index, int>> requests;
    int refreshes = 0;

private:
    std::map<std::type_index, Provider> _providers;
    std::map<std::type_index, int> _delays;
};

class UserService final : public UserNs::IUserService {
public:
    // Inside the parentheses data is the parameter, which hides the member. With the default null,
    // GetData answers null and Profile must not be called, as it dereferences the record.
    explicit UserService(std::shared_ptr<UserNs::Data::UserData> data = nullptr) : data(std::move(data)) {}
    // Builds the record from a config with no first booster and the given stars; that temporary
    // config is gone once the record exists.
    static std::shared_ptr<UserService> NewPlayer(int stars = 0) {
        auto record = std::make_shared<UserNs::Data::UserData>(NewPlayerConfig(0, stars));
        return std::make_shared<UserService>(record);
    }
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "UserService"; }
    std::shared_ptr<UserNs::Data::IUserData> GetData() const override { return data; }
    // Reports success without raising saving or saved, so code that waits for those events needs
    // the test to raise them.
    bool FlushUserData() override { return true; }
    void ResetUserData() override {}
    Engine::Reactive::Event<>& UserDataSaving() override { return saving; }
    Engine::Reactive::Event<>& UserDataSaved() override { return saved; }
    Engine::Reactive::Event<> saving;
    Engine::Reactive::Event<> saved;
    std::shared_ptr<UserNs::Data::IUserProfile> Profile() const { return data->Profile(); }

    std::shared_ptr<UserNs::Data::UserData> data;
};

// One PublishEvent call. Absent parameters are stored as an empty set, so the record does not tell
// the two apart.
struct PublishedEvent {
    std::string name;
    LiveOps::EventParameters parameters;
};

// Records events and back-end writes; the player state is whatever the test hands it.
class LiveOpsService : public LiveOps::ILiveOpsService {
public:
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return true; }
    std::string_view ClassName() const override { return "LiveOpsService"; }
    Task<void> Login(const LiveOps::IPlayerIds&) override { return Engine::Tasks::CompletedTask(); }
    Task<void> RefreshConfigurations() override { return Engine::Tasks::CompletedTask(); }
    Task<void> RefreshBattlefieldConfigurations() override { return Engine::Tasks::CompletedTask(); }
    int GetConfigVersion() const override { return 0; }
    bool IsNewUser() const override { return false; }
    // The four configuration lookups answer null whatever is asked, unless a derived fake
    // overrides them; a test that needs records has to supply them another way.
    LiveOps::ConfigurationRecord GetConfiguration(std::type_index, int) const override { return nullptr; }
    LiveOps::ConfigurationRecord GetConfiguration(std::string_view, int) const override { return nullptr; }
    LiveOps::ConfigurationRecordList GetConfigurationCollection(std::type_index) const override { return nullptr; }
    LiveOps::ConfigurationRecordList GetConfigurationCollection(std::string_view) const override { return nullptr; }
    std::shared_ptr<LiveOps::IPlayerData> GetPlayer() const override { return player; }
    std::string GetPlayerId() const override { return playerId; }
    void WritePlayerDataToBackend() override {
        ++backendWrites;
        // An empty std::function throws when called, hence the check. The hook sees backendWrites
        // already raised: 1 during the first write.
        if (onWrite) onWrite();
    }
    void PublishEvent(const std::string& eventName, const std::optional<LiveOps::EventParameters>& data) override {
        events.push_back({eventName, data.value_or(LiveOps::EventParameters{})});
    }
    void DeleteUser() override {}
    bool IsTester() const override { return false; }

    std::vector<PublishedEvent> events;
    std::shared_ptr<LiveOps::IPlayerData> player;
    std::string playerId = "player-1";
    int backendWrites = 0;
    std::function<void()> onWrite;  // runs after each write is counted
};

// The device store in memory; counts writes per key.
class DataService final : public DeviceData::IDataService {
public:
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "DeviceDataService"; }
    void EraseFiles() override { documents.clear(); }
    // The file calls keep nothing: a write reports a default result and a read finds no document.
    // WriteDocument and FindDocument are the pair that shares storage.
    DeviceData::DataWriteResult WriteJsonToFile(const std::string&, const DeviceData::JsonDocument&) override {
        return {};
    }
    std::optional<DeviceData::JsonDocument> ReadJsonFromFile(const std::string&) override { return std::nullopt; }
    // Replaces the earlier document and raises the count: two writes under one key leave one
    // document and writes[key] at 2. The flag is ignored here and in FindDocument, so it does not
    // separate keys.
    DeviceData::DataWriteResult WriteDocument(const std::string& key, DeviceData::JsonDocument doc, bool) override {
        documents[key] = std::move(doc);
        ++writes[key];
        return {};
    }
    // Points into the map. The address stays valid while the key exists, but a later WriteDocument
    // changes the content behind it, and EraseFiles ends it. A key that was not written gives
    // null.
    const DeviceData::JsonDocument* FindDocument(const std::string& key, bool) const override {
        const auto it = documents.find(key);
        return it == documents.end() ? nullptr : &it->second;
    }
    void ReportConversionFailure(const std::string&, bool, bool, const std::string&) override {}

    std::map<std::string, DeviceData::JsonDocument> documents;
    std::map<std::string, int> writes;
};

// Hands out whatever records the test sets; GainStars and the configuration reload only count
// (a reload fails when refreshFails holds).
class StubLevelService final : public QuorvexGames::Ramfold::Services::LevelStars::ILevelService {
public:
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "LevelService"; }
    Engine::Reactive::Event<>& LevelUp() override { return levelUp; }
    Engine::Reactive::Event<>& ConfigurationsUpdated() override { return configurationsUpdated; }
    // The amount is noted and nothing else changes: the level stays 1, progress stays {0, 0} and
    // no event is raised, so a test simulates a level-up by raising levelUp.
    Task<void> GainStars(int experience) override {
        gainedStars.push_back(experience);
        return Engine::Tasks::CompletedTask();
    }
    std::pair<int, int> GetCurrentStarsProgress() override { return {0, 0}; }
    int GetCurrentLevelId() const override { return 1; }
    std::shared_ptr<Configs::ISheepConfig> GetSheepConfig() const override { return sheep; }
    std::shared_ptr<Configs::IBoardConfig> GetBoardConfig() const override { return board; }
    std::shared_ptr<Configs::IBotConfig> GetBotConfig() const override { return nullptr; }
    std::shared_ptr<Configs::IWinRewardsConfig> GetWinRewardsConfig() const override { return winRewards; }
    std::shared_ptr<Configs::IWinStarsConfig> GetWinStarsPercentage() const override { return winStars; }
    std::shared_ptr<Configs::ILevelUpRewardsConfig> GetLevelUpRewardsConfig() const override { return nullptr; }
    std::shared_ptr<Configs::ILevelUpRewardsConfig> GetPreviousLevelUpRewardsConfig() const override {
        return previousLevelUpRewards;
    }
    std::shared_ptr<Configs::IBattleFieldLayoutConfig> GetBattleFieldConfig() const override { return nullptr; }
    std::shared_ptr<Configs::IBoostersConfig> GetBoostersConfig() const override { return boostersConfig; }
    Task<void> RefreshFullConfigurations() override {
        // Counted before the outcome is decided, so refreshes includes failed reloads.
        ++refreshes;
        if (refreshFails) return FailedRefresh();
        return Engine::Tasks::CompletedTask();
    }
    // The unreachable co_return is what makes this a coroutine. Without it the throw would leave
    // RefreshFullConfigurations directly and the caller would get no task to await.
    static Task<void> FailedRefresh() {
        throw std::runtime_error("a record could not be read");
        co_return;
    }

    Engine::Reactive::Event<> levelUp;
    Engine::Reactive::Event<> configurationsUpdated;
    // These records start as null. The getters read the field at call time, so a test can swap a
    // record between two calls.
    std::shared_ptr<Configs::ISheepConfig> sheep;
    std::shared_ptr<Configs::IWinRewardsConfig> winRewards;
    std::shared_ptr<Configs::IWinStarsConfig> winStars;
    std::shared_ptr<Configs::ILevelUpRewardsConfig> previousLevelUpRewards;
    std::shared_ptr<Configs::IBoostersConfig> boostersConfig;
    std::shared_ptr<Configs::IBoardConfig> board;
    std::vector<int> gainedStars;
    int refreshes = 0;
    bool refreshFails = false;
};

}  // namespace ProgressionFakes

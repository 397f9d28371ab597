/*
 * Supplies the fakes, recorders and fixture that let a test start a real UserService over
 * controlled inputs. UserServiceFixture::Create joins three sources: a CountingStore over a
 * temporary folder, a FakeConfigService for configuration values and a RecordingLiveOps for the
 * account state. A test prepares these first, with StoreRecord for the device record and BackEnd
 * for the player state, then calls Start, which advances the frame loop until start-up should be
 * done. Afterwards it inspects the profile, the recorded sends, the configuration requests and the
 * write counter. The config and live-ops fakes persist across starts within one test, while the
 * store is replaced.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/IAppFeatureConfig.h"
#include "game/Services/Configs/Interfaces/INewPlayerConfig.h"
#include "game/Services/DeviceData/DeviceDataService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/LiveOps/PlayerData.h"
#include "game/Services/User/UserService.h"
#include "tests/engine/StorageTempDir.h"

namespace UserServiceTesting {

namespace Configs = QuorvexGames::Ramfold::Services::Configs;
namespace LiveOps = QuorvexGames::Ramfold::Services::LiveOps;
namespace DeviceData = QuorvexGames::Ramfold::Services::DeviceData;
namespace User = QuorvexGames::Ramfold::Services::User;
using Engine::Tasks::Task;

// The tests rely on these exact values: 300 coins, a flock limit of 12 and 10 sheep become the
// wallets of a new profile. Changing one here means changing the expectations too.
class FakeNewPlayerConfig final : public Configs::INewPlayerConfig {
public:
    const std::string& PlayerId() const override { return _playerId; }
    void SetPlayerId(std::string playerId) override { _playerId = std::move(playerId); }
    int Level() const override { return 4; }
    int MaxFlockSize() const override { return 12; }
    int SheepCount() const override { return 10; }
    int FirstBoosterAmount() const override { return 2; }
    int Stars() const override { return 0; }
    std::int64_t Coins() const override { return 300; }
    int AdsLimit() const override { return 3; }

private:
    std::string _playerId = "from-config";
};

class FakeAppFeatureConfig final : public Configs::IAppFeatureConfig {
public:
    explicit FakeAppFeatureConfig(bool tutorial) : _tutorial(tutorial) {}
    bool IsTutorialActive() const override { return _tutorial; }

private:
    bool _tutorial;
};

// Hands out small configuration objects; the app-feature answer can be late or fail.
class FakeConfigService final : public Configs::IConfigService {
public:
    bool HasNewPlayerConfig = true;
    bool TutorialActive = true;
    int FeatureDelayMs = 0;
    bool FailFeature = false;
    // Holds the asked-for types in call order, including requests that end in null or an
    // exception, because the type is pushed before the answer is chosen.
    std::vector<std::type_index> Requests;

    Task<void> InitializeAsync() override { co_return; }
    std::string_view ClassName() const override { return "FakeConfigService"; }
    bool IsNeedCheckInternet() const override { return false; }
    Task<bool> RefreshConfigurations() override { co_return true; }
    Task<bool> RefreshBattlefieldConfigurations() override { co_return true; }

    Task<std::shared_ptr<void>> GetConfigObject(std::type_index type, int level) override {
        (void)level;
        Requests.push_back(type);
        if (type == std::type_index(typeid(Configs::IAppFeatureConfig))) {
            // With a delay of zero there is no wait at all, so the answer is ready at once. With
            // 500 the coroutine stays suspended until the loop's clock has moved that far.
            if (FeatureDelayMs > 0) {
                auto wait = Engine::Tasks::Delay(FeatureDelayMs);
                co_await std::move(wait);
            }
            // The failure comes after the delay, so a test can combine both settings and get a
            // late error.
            if (FailFeature) throw std::runtime_error("app features unreachable");
            // The object is converted to its interface pointer before it becomes shared_ptr<void>.
            // A void pointer forgets its type, so whoever casts it back must use the same
            // interface type that was stored.
            co_return std::shared_ptr<Configs::IAppFeatureConfig>(std::make_shared<FakeAppFeatureConfig>(TutorialActive));
        }
        if (type == std::type_index(typeid(Configs::INewPlayerConfig)) && HasNewPlayerConfig)
            co_return std::shared_ptr<Configs::INewPlayerConfig>(std::make_shared<FakeNewPlayerConfig>());
        // Null stands for "no such configuration": an unknown type, or the new player's values
        // when HasNewPlayerConfig is false.
        co_return nullptr;
    }
};

// Records the whole player state at every send.
class RecordingLiveOps final : public LiveOps::ILiveOpsService {
public:
    // Null until a test sets it, which is how a session without a player state is played out.
    std::shared_ptr<LiveOps::PlayerData> Player;
    std::string PlayerId = "liveops-42";
    bool NewUser = false;
    std::vector<nlohmann::json> Sent;

    Task<void> InitializeAsync() override { co_return; }
    std::string_view ClassName() const override { return "RecordingLiveOps"; }
    bool IsNeedCheckInternet() const override { return true; }
    Task<void> Login(const LiveOps::IPlayerIds&) override { co_return; }
    Task<void> RefreshConfigurations() override { co_return; }
    Task<void> RefreshBattlefieldConfigurations() override { co_return; }
    int GetConfigVersion() const override { return 0; }
    bool IsNewUser() const override { return NewUser; }
    LiveOps::ConfigurationRecord GetConfiguration(std::type_index, int) const override { return nullptr; }
    LiveOps::ConfigurationRecord GetConfiguration(std::string_view, int) const override { return nullptr; }
    LiveOps::ConfigurationRecordList GetConfigurationCollection(std::type_index) const override { return nullptr; }
    LiveOps::ConfigurationRecordList GetConfigurationCollection(std::string_view) const override { return nullptr; }
    std::shared_ptr<LiveOps::IPlayerData> GetPlayer() const override { return Player; }
    std::string GetPlayerId() const override { return PlayerId; }
    // ToJson takes a copy of the values at this moment, so later changes to the player leave
    // earlier entries alone. Player is dereferenced here and must be set before anything sends.
    void WritePlayerDataToBackend() override { Sent.push_back(Player->ToJson()); }
    void PublishEvent(const std::string&, const std::optional<LiveOps::EventParameters>&) override {}
    void DeleteUser() override {}
    bool IsTester() const override { return false; }
};

// A back-end state as the session start leaves it.
inline std::shared_ptr<LiveOps::PlayerData> BackEnd(const nlohmann::json& j) {
    // The state is a separate object built from the JSON, so changes made by the service do not
    // reach the document the test still holds.
    auto player = LiveOps::PlayerData::FromJson(j);
    player->Init(false);
    return player;
}

// Forwards to a real store and counts the writes of the user record.
class CountingStore final : public DeviceData::IDataService {
public:
    explicit CountingStore(std::filesystem::path folder) : _inner(std::move(folder)) {
        // Throwing here stops the test at once when the folder cannot be used, instead of letting
        // it continue with a store that failed to initialize.
        if (!_inner.Initialize()) throw std::runtime_error("store folder unusable");
    }
    int UserDataWrites = 0;

    Task<void> InitializeAsync() override { co_return; }
    std::string_view ClassName() const override { return "CountingStore"; }
    bool IsNeedCheckInternet() const override { return false; }
    void EraseFiles() override { _inner.EraseFiles(); }
    DeviceData::DataWriteResult WriteJsonToFile(const std::string& f, const DeviceData::JsonDocument& d) override {
        return _inner.WriteJsonToFile(f, d);
    }
    std::optional<DeviceData::JsonDocument> ReadJsonFromFile(const std::string& f) override {
        return _inner.ReadJsonFromFile(f);
    }
    DeviceData::DataWriteResult WriteDocument(const std::string& key, DeviceData::JsonDocument doc,
                                              bool primitive) override {
        // The count goes up before the write is attempted, so it measures attempts, not successes.
        // Writes through WriteJsonToFile are not counted.
        if (key == "UserData") ++UserDataWrites;
        return _inner.WriteDocument(key, std::move(doc), primitive);
    }
    const DeviceData::JsonDocument* FindDocument(const std::string& key, bool primitive) const override {
        return _inner.FindDocument(key, primitive);
    }
    void ReportConversionFailure(const std::string& key, bool inMemory, bool primitive,
                                 const std::string& message) override {
        _inner.ReportConversionFailure(key, inMemory, primitive, message);
    }

private:
    DeviceData::DeviceDataService _inner;
};

// A data folder, a manual clock, the fakes, and a way to start a user service over them.
class UserServiceFixture : public ::testing::Test {
protected:
    UserServiceFixture() : _current(_loop) {
        // The switch is global to the process, so the old value is kept and put back in the
        // destructor; otherwise one test's setting would leak into the next. It is turned on
        // because several tests search the log text.
        _savedEnableLogs = QuorvexGames::Ramfold::DebugManager::EnableLogs;
        QuorvexGames::Ramfold::DebugManager::EnableLogs = true;
    }
    ~UserServiceFixture() override { QuorvexGames::Ramfold::DebugManager::EnableLogs = _savedEnableLogs; }

    std::filesystem::path Folder() const { return _dir.Path() / "DeviceData"; }
    std::filesystem::path RecordFile() const { return Folder() / "UserData"; }

    // A record as an earlier run left it on the device.
    void StoreRecord(const nlohmann::ordered_json& record) {
        // Runs before Create in the tests, when the data folder may not exist yet.
        std::filesystem::create_directories(Folder());
        // Writes the file directly and not through the store, so preparing a record leaves
        // UserDataWrites at zero.
        StorageTesting::WriteRaw(RecordFile(), record.dump());
    }
    nlohmann::json OnDisk() const { return nlohmann::json::parse(StorageTesting::ReadRaw(RecordFile())); }

    // Creates the store and the service and runs the start-up as far as the clock allows.
    std::shared_ptr<User::UserService> Create() {
        // Each call gets a fresh store whose counter starts at zero. After a second call, _store
        // refers to the newer one.
        _store = std::make_shared<CountingStore>(Folder());
        return std::make_shared<User::UserService>(_store, _configs, _liveOps);
    }
    std::shared_ptr<User::UserService> Start() {
        auto service = Create();
        auto step = service->InitializeAsync();
        // Two frames are enough when FeatureDelayMs is zero. A test that delays the answer has to
        // use Create and move the clock itself.
        _loop.AdvanceFrames(2);
        // EXPECT is used because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(step.IsCompletedSuccessfully());
        if (step.IsFaulted()) {
            try {
                // Asking a faulted task for its result rethrows the stored exception, which puts
                // its message into the test report.
                step.Result();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
        return service;
    }
    std::shared_ptr<QuorvexGames::Ramfold::Services::User::Data::UserProfile> Profile(const User::UserService& s) {
        // A null or differently typed data object makes the cast null, so the caller gets null and
        // should check it before reading fields.
        auto data = std::dynamic_pointer_cast<QuorvexGames::Ramfold::Services::User::Data::UserData>(s.GetData());
        return data ? data->GetUserProfile() : nullptr;
    }

    StorageTesting::TempDir _dir;
    // Must stay declared before _current, which is built from it. Members are destroyed in reverse
    // order, so the loop also outlives the scope that makes it current.
    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current;
    Engine::Log::Capture _log;
    std::shared_ptr<FakeConfigService> _configs = std::make_shared<FakeConfigService>();
    std::shared_ptr<RecordingLiveOps> _liveOps = std::make_shared<RecordingLiveOps>();
    // Null until Create or Start has run.
    std::shared_ptr<CountingStore> _store;

private:
    bool _savedEnableLogs = false;
};

// The smallest record a device holds, with some progress.
inline nlohmann::ordered_json DeviceRecord() {
    // The numbers differ from those in ProgressedBackEnd, for example 777 coins against 5000000000
    // and level 5 against 8, so an assertion shows which source won. The played and won counters
    // are absent; tests that need them add them. The ordered type keeps the members in the written
    // order when dumped.
    return nlohmann::ordered_json::parse(R"({"_lastExitTimeTicks":0,"_profile":{
        "UserId":"device-user","Level":5,"BotLevel":1,"LevelStarsMinimum":0,
        "Name":{"Value":"Shepherd","HasValue":true},
        "TotalStars":{"_limitJson":-1,"_valueJson":40},
        "LevelStars":{"_limitJson":-1,"_valueJson":30},
        "Coins":{"_limitJson":-1,"_valueJson":777},
        "AdsLobby":{"_limitJson":3,"_valueJson":2},
        "Energy":{"_timerLeft":0.0,"_limitJson":14,"_valueJson":9},
        "BoosterSlotData":{"BoosterSlots":[{"_id":0,"_isOpen":true},{"_id":1,"_isOpen":false},{"_id":2,"_isOpen":false}]},
        "BoosterItemData":{"BoosterItems":[{"_id":1,"_amount":2}]},
        "Tutorial":{"_tutorialStepId":9,"_tutorialVersion":null,"_isFeatureActive":false}},
        "_settings":{"_volumeSfx":0.0,"_volumeMusic":-80.0},"_isNewUser":false})");
}

}  // namespace UserServiceTesting

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Device/Clock.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "game/Services/Configs/Interfaces/INewPlayerConfig.h"
#include "game/Services/User/Data/UserData.h"
#include "game/Services/User/IUserService.h"

namespace ClockTests {

// The two public fields are the adjustable starting values. Set them before the config is passed
// to UserData, as WithRecord does.
class NewPlayerConfig final : public QuorvexGames::Ramfold::Services::Configs::INewPlayerConfig {
public:
    int sheep = 5;
    int maxFlock = 10;
    const std::string& PlayerId() const override { return _id; }
    void SetPlayerId(std::string id) override { _id = std::move(id); }
    int Level() const override { return 1; }
    int MaxFlockSize() const override { return maxFlock; }
    int SheepCount() const override { return sheep; }
    int FirstBoosterAmount() const override { return 0; }
    int Stars() const override { return 0; }
    std::int64_t Coins() const override { return 100; }
    int AdsLimit() const override { return 3; }

private:
    std::string _id = "player";
};

// A user service over an in-memory record; records flushes and what happened around them.
class FakeUserService final : public QuorvexGames::Ramfold::Services::User::IUserService {
public:
    std::shared_ptr<QuorvexGames::Ramfold::Services::User::Data::UserData> data;
    // Not owned and optional. A test can point it at a list shared with other recorders to see the
    // order of events; the list must outlive the service.
    std::vector<std::string>* journal = nullptr;
    int flushes = 0;
    // Stays -1 until a flush happens with a record present, which separates no flush from a
    // flushed time of 0.
    std::int64_t flushedExitTicks = -1;

    // A service created directly has a null record, so tests that read user data start here.
    static std::shared_ptr<FakeUserService> WithRecord(int sheep = 5, int maxFlock = 10) {
        auto s = std::make_shared<FakeUserService>();
        NewPlayerConfig config;
        config.sheep = sheep;
        config.maxFlock = maxFlock;
        s->data = std::make_shared<QuorvexGames::Ramfold::Services::User::Data::UserData>(config);
        return s;
    }

    bool IsNeedCheckInternet() const override { return true; }
    std::string_view ClassName() const override { return "UserService"; }
    Engine::Tasks::Task<void> InitializeAsync() override { co_return; }
    std::shared_ptr<QuorvexGames::Ramfold::Services::User::Data::IUserData> GetData() const override { return data; }
    bool FlushUserData() override {
        ++flushes;
        // Copied at the moment of the flush, so a test can tell whether the exit time was written
        // before saving or only afterwards. The saving and saved events are not raised here.
        if (data) flushedExitTicks = data->LastExitTimeTicks();
        if (journal) journal->push_back("flush");
        return true;
    }
    void ResetUserData() override {}
    Engine::Reactive::Event<>& UserDataSaving() override { return saving; }
    Engine::Reactive::Event<>& UserDataSaved() override { return saved; }
    Engine::Reactive::Event<> saving;
    Engine::Reactive::Event<> saved;
};

// A manual frame loop, a pinned device clock and quiet logs.
struct ClockFixtureBase {
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Device::ScopedClockForTests clock{Engine::Device::Clock::FromLocal(2024, 3, 10, 12, 0, 0)};
    Engine::Log::Capture log;
};

}  // namespace ClockTests

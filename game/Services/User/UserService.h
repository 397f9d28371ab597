#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/Tasks/Task.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/DeviceData/IDataService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/User/Data/UserData.h"
#include "game/Services/User/IUserService.h"
#include "game/Services/User/UserDataAutoSave.h"

namespace QuorvexGames::Ramfold::Services::User {

// Loads or creates the user record at start-up, completes it against the back end, and writes it
// to the device on pause and quit and shortly after every change of the player's progress or of
// the pending rewards. A write that fails is tried again at the next of these.
// Main thread only.
class UserService final : public IUserService {
public:
    UserService(std::shared_ptr<DeviceData::IDataService> dataService,
                std::shared_ptr<Configs::IConfigService> configService,
                std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService);
    ~UserService() override;
    UserService(const UserService&) = delete;
    UserService& operator=(const UserService&) = delete;

    // Fails when the record cannot be loaded, created or completed; nothing is written then.
    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return true; }
    std::string_view ClassName() const override { return "UserService"; }

    std::shared_ptr<Data::IUserData> GetData() const override { return _userData; }
    bool FlushUserData() override;
    void ResetUserData() override;
    Engine::Reactive::Event<>& UserDataSaving() override { return _userDataSaving; }
    Engine::Reactive::Event<>& UserDataSaved() override { return _userDataSaved; }

    bool IsInitialized() const { return _initialized; }

private:
    bool Write();
    void WatchProgress();

    const std::string _userDataKey = "UserData";
    std::shared_ptr<DeviceData::IDataService> _dataService;
    std::shared_ptr<Configs::IConfigService> _configService;
    std::shared_ptr<LiveOps::ILiveOpsService> _liveOpsService;
    std::shared_ptr<Data::UserData> _userData;
    bool _initialized = false;
    // Set by ResetUserData: nothing more is written this run.
    bool _erased = false;
    Engine::Reactive::Event<> _userDataSaving;
    Engine::Reactive::Event<> _userDataSaved;
    UserDataAutoSave _autoSave;
    // After _autoSave: their handlers use it.
    std::vector<Engine::Reactive::Event<>::Subscription> _progressEvents;
    // A start-up still waiting when the service goes checks this before going on.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuorvexGames::Ramfold::Services::User

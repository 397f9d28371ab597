/*
 * Brings the saved user record into memory, or creates one from the new-player configuration,
 * completes it and then keeps it written to the device. InitializeAsync has to succeed first:
 * until it sets _initialized, flushing, resetting and writing do nothing. Afterwards progress
 * events arm the auto-save, and both its timer and FlushUserData end in Write. ResetUserData
 * erases the files and shuts Write off for the rest of the run.
 */
#include "game/Services/User/UserService.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Interfaces/INewPlayerConfig.h"

namespace QuorvexGames::Ramfold::Services::User {

namespace {
constexpr const char* TAG = "[UserService] : ";
}

// The auto-save drops Write's result, so a failed automatic write shows only in the log.
UserService::UserService(std::shared_ptr<DeviceData::IDataService> dataService,
                         std::shared_ptr<Configs::IConfigService> configService,
                         std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService)
    : _dataService(std::move(dataService)),
      _configService(std::move(configService)),
      _liveOpsService(std::move(liveOpsService)),
      _autoSave([this] { Write(); }) {}

UserService::~UserService() = default;

Engine::Tasks::Task<void> UserService::InitializeAsync() {
    // This copy lives in the coroutine's frame and can be checked even when the service is gone.
    // Each co_await below is followed by that check before any member is touched again.
    const std::weak_ptr<bool> alive = _alive;
    // The null default marks a device without a saved record and leads into the new-player branch.
    auto data = _dataService->ReadData<std::shared_ptr<Data::UserData>>(_userDataKey, nullptr);
    if (!data) {
        auto request = _configService->GetConfig<Configs::INewPlayerConfig>(0);
        auto config = co_await std::move(request);
        if (alive.expired()) throw Engine::Tasks::OperationCanceledException();
        if (!config) {
            DebugManager::WriteError(std::string(TAG) + "no new-player configuration; the user record cannot be created");
            throw std::runtime_error("the user record cannot be created without the new-player configuration");
        }
        // The record is built from the configuration, so the player id has to be in it before the
        // constructor runs.
        if (_liveOpsService) config->SetPlayerId(_liveOpsService->GetPlayerId());
        data = std::make_shared<Data::UserData>(*config);
    }
    // GetData returns the record from here on, while Init may still be completing it; Write stays
    // closed until _initialized is set.
    _userData = data;

    // Awaited, so that a record the back end or the configuration could not complete never sits
    // behind a finished step, and nothing half-completed is written over the device's copy.
    std::exception_ptr failure;
    try {
        auto completion = data->Init(_liveOpsService, _configService);
        co_await std::move(completion);
    } catch (const Engine::Tasks::OperationCanceledException&) {
        // Cancellation passes through unchanged, so it is not logged or reported as a failed
        // record.
        throw;
    } catch (...) {
        // The error is only stored here, because the service's survival must be checked before the
        // failure is handled.
        failure = std::current_exception();
    }
    if (alive.expired()) throw Engine::Tasks::OperationCanceledException();
    if (failure) {
        std::string reason = "unknown error";
        // Rethrowing is the way to reach the stored exception's message; one not derived from
        // std::exception keeps "unknown error".
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
        }
        DebugManager::WriteError(std::string(TAG) + "the user record could not be completed: " + reason);
        throw std::runtime_error("the user record could not be completed: " + reason);
    }

    // Subscribing after Init keeps changes made while completing the record from arming a write.
    WatchProgress();
    _initialized = true;
}

// Uses the profile and its parts without null checks, so it may run only once Init has filled them
// in.
void UserService::WatchProgress() {
    const auto profile = _userData->GetUserProfile();
    const auto request = [this] { _autoSave.Request(); };
    _progressEvents.push_back(profile->Coins()->OnChange().Subscribe(request));
    _progressEvents.push_back(profile->Energy()->OnChange().Subscribe(request));
    _progressEvents.push_back(profile->TotalStars()->OnChange().Subscribe(request));
    _progressEvents.push_back(profile->LevelStars()->OnChange().Subscribe(request));
    _progressEvents.push_back(profile->LevelChanged().Subscribe(request));
    _progressEvents.push_back(profile->BoosterSlotData()->BoosterSlotsChanged().Subscribe(request));
    _progressEvents.push_back(profile->BoosterItemData()->BoosterItemChanged().Subscribe(request));
    _progressEvents.push_back(profile->Tutorial()->TutorialStepIdChanged().Subscribe(request));
    // A won match's coins wait as a pending reward until the menu applies them.
    _progressEvents.push_back(profile->RewardsChanged().Subscribe(request));
}

bool UserService::FlushUserData() {
    if (!_initialized) return true;
    // The write below covers whatever change armed the timer, so leaving it armed would store the
    // same record twice.
    _autoSave.Cancel();
    return Write();
}

void UserService::ResetUserData() {
    if (!_initialized) return;
    // An armed write, or any later one of this run (a pause, the quit), would bring the erased
    // record back: the record in memory is the old player's until the next start makes a new one.
    _autoSave.Cancel();
    _erased = true;
    _dataService->EraseFiles();
    DebugManager::WriteLog(std::string(TAG) + "the user record was erased; the next start makes a new player.");
}

bool UserService::Write() {
    // True here means there was nothing to write, so callers do not take an early or erased state
    // for a failure.
    if (!_initialized || !_userData || _erased) return true;
    // Handlers run before WriteData is called, so what they put into the record goes out with this
    // write.
    _userDataSaving.Raise();
    const auto result = _dataService->WriteData(_userDataKey, _userData);
    if (!result) {
        DebugManager::WriteError(std::string(TAG) + "writing the user record failed: " + result.Error);
        return false;
    }
    _userDataSaved.Raise();
    return true;
}

}  // namespace QuorvexGames::Ramfold::Services::User

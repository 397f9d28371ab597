#pragma once

#include <memory>
#include <string>

#include "engine/Reactive/Event.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/Services/DeviceData/DeviceDataService.h"
#include "game/Services/UILoader/IUILoader.h"

namespace QuorvexGames::Ramfold::Services::DeviceData {

// Tells the player, once a run, in the dialog popup, that progress cannot be saved: on the first
// write of the device store that fails (a full storage above all). The store keeps trying at
// every later save, so nothing is asked of the player but to make room. Main thread only.
class SaveFailureNotice {
public:
    static constexpr const char* SOURCE = "SaveFailure";
    static constexpr const char* HEADER_TEXT = "Progress not saved";
    static constexpr const char* NO_SPACE_TEXT =
        "Your device is out of storage space, so your progress cannot be saved. Free some space: the game keeps "
        "trying.";
    static constexpr const char* OTHER_TEXT =
        "Your progress cannot be saved on this device right now. The game keeps trying.";
    static constexpr const char* ACCEPT_TEXT = "OK";

    SaveFailureNotice(std::shared_ptr<DeviceDataService> dataService, std::shared_ptr<UILoader::IUILoader> uiLoader);
    ~SaveFailureNotice();
    SaveFailureNotice(const SaveFailureNotice&) = delete;
    SaveFailureNotice& operator=(const SaveFailureNotice&) = delete;

    // True once the dialog was put on screen.
    bool Told() const { return _told; }

private:
    void OnSaveFailed(const DataWriteResult& result);
    // Waits for a frame and for the dialog to be free (another dialog's callbacks must not be lost).
    Engine::Tasks::Task<void> ShowWhenFree(bool noSpace);

    std::shared_ptr<DeviceDataService> _dataService;
    std::shared_ptr<UILoader::IUILoader> _uiLoader;
    Engine::Reactive::Event<const DataWriteResult&>::Subscription _saveFailed;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
    bool _pending = false;
    bool _told = false;
};

}  // namespace QuorvexGames::Ramfold::Services::DeviceData

/*
 * Opens the cheats popup after a quick series of taps on the menu's panel. Construct passes the
 * services to the base and starts Initialize without waiting for it; once the base is ready, that
 * creates the tap detector and listens to the view. A tap only sets a flag, which the detector
 * collects on its next frame, and the detector calls ShowPopup when enough have come in time.
 */
#include "dev/MVC_UI/ComponentPanels/CheatsPanel/CheatsPanelController.h"

#include <exception>
#include <string>

#include "dev/MVC_UI/Popups/Cheats/CheatsController.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel {

void CheatsPanelController::Construct(std::shared_ptr<Services::Audio::IAudioService> audioService,
                                      std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                                      std::shared_ptr<Services::User::IUserService> dataService,
                                      std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                                      std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener) {
    BaseComponentController::Construct(std::move(audioService), std::move(uiLoader), std::move(dataService),
                                       std::move(analytics), std::move(userDataEventListener));
    Engine::Tasks::Forget(Initialize());
}

Engine::Tasks::Task<void> CheatsPanelController::Initialize() {
    // Taken before the first wait, because the controller may be destroyed while the coroutine is
    // suspended.
    const std::weak_ptr<const void> life = Life();
    try {
        auto init = InitializeAsync();
        co_await std::move(init);
    } catch (const std::exception& e) {
        DebugManager::WriteError(std::string("[CheatsPanelController] : ") + e.what());
        co_return;
    }
    // The order matters: _disposed is a member and may be read only once life shows that the
    // object still exists.
    if (life.expired() || _disposed) co_return;
    auto* loop = Engine::Loop::FrameLoop::Current();
    if (loop == nullptr) {
        DebugManager::WriteError("[CheatsPanelController] : no frame loop; the cheats cannot be opened.");
        co_return;
    }
    _detector = std::make_unique<CheatsTapDetector>(
        *loop, _clicksToShowPopup, _clickingDuration,
        [this] {
            // Reading also clears the flag, so one tap is counted once, and two taps between
            // frames count as one.
            const bool tapped = _click;
            _click = false;
            return tapped;
        },
        [this] { ShowPopup(); });
    if (CheatsPanelView* view = View()) _clickSubscription = view->ClickCheats.Subscribe([this] { ClickCheats(); });
}

void CheatsPanelController::ClickCheats() { _click = true; }

void CheatsPanelController::ShowPopup() {
    if (!_uiLoader) return;
    _uiLoader->ShowPopup<Popups::Cheats::CheatsController>("");
}

Engine::Tasks::Task<std::shared_ptr<CheatsPanelModel>> CheatsPanelController::CreateModelAsync() {
    co_return std::make_shared<CheatsPanelModel>();
}

void CheatsPanelController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Both the subscription and the detector hold callbacks that use this object, so they go
    // before the base is disposed.
    _clickSubscription.Dispose();
    _detector.reset();
    BaseComponentController::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel

#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/DI/SignalBus.h"
#include "engine/Reactive/Event.h"
#include "engine/Tasks/Cancellation.h"
#include "game/MVC_UI/Base/BasePopupController.h"
#include "game/MVC_UI/Popups/NoInternet/NoInternetModel.h"
#include "game/MVC_UI/Popups/NoInternet/NoInternetView.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/SceneLoader/ISceneLoader.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// Opens by itself when the network is lost and offers a retry. A retry that
// finds the network back outside the bootstrap scene also brings the back end
// up to date: starts the live-ops client if it has no player, reloads the
// configuration and sends the player state.
//
// One retry runs at a time; a press meanwhile is refused. The spinner a retry
// raises always comes down: when the retry fails, when the main-scene
// re-synchronisation fails, and when the network is lost again while it waits
// on it. That re-synchronisation is not abandoned then: the next retry waits for
// it rather than starting a second live-ops start-up.
class NoInternetController : public BasePopupController<NoInternetModel, NoInternetView> {
public:
    static constexpr std::string_view RETRY_CLICK = "retry_connection";
    static constexpr std::string_view RETRY_FINISHED_CLICK = "exit_retry_connection";

    NoInternetController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                         std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                         std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                         std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                         std::shared_ptr<Services::InternetChecker::IInternetChecker> internetChecker,
                         std::shared_ptr<Services::LiveOps::ILiveOpsService> liveOpsService,
                         std::shared_ptr<Services::SceneLoader::ISceneLoader> sceneLoader,
                         std::shared_ptr<Engine::DI::SignalBus> signalBus,
                         std::shared_ptr<Services::LevelStars::ILevelService> levelService);
    // The boot's HideAllScreens must not hide a lost network from the player.
    bool IsKeptOnHideAll() const override { return true; }
    ~NoInternetController() override;

    Engine::Tasks::Task<void> InitializeAsync() override;
    void Show(const std::string& source) override;
    void Hide() override;
    void Dispose() override;

    bool IsRetryRunning() const { return _state->retryRunning; }

protected:
    Engine::Tasks::Task<std::shared_ptr<NoInternetModel>> CreateModelAsync() override;
    Engine::Tasks::Task<NoInternetView*> CreateViewAsync() override;

    void OnInternetStatusChanged(bool isAvailable);
    void OnRetryBtnClicked();
    void SendImpressionAnalyticEvent(const std::string& source);
    void SendClickAnalyticEvent(std::string_view clickedObject);
    void SendPopupClosedAnalyticEvent(double elapsedTotalSeconds);

private:
    // Shared with running retries, which may outlive the controller.
    struct State {
        bool alive = true;
        bool retryRunning = false;
    };
    // The main-scene re-synchronisation of one successful retry.
    struct Resync {
        bool done = false;
        std::exception_ptr error;
    };

    Engine::Tasks::Task<void> RetryAsync();
    static Engine::Tasks::Task<void> ResyncAsync(std::shared_ptr<Services::LiveOps::ILiveOpsService> liveOps,
                                                 std::shared_ptr<Services::LevelStars::ILevelService> levels,
                                                 std::shared_ptr<Resync> resync);
    void FireBlocker(bool isBlocked);
    void Unsubscribe();

    std::shared_ptr<Services::InternetChecker::IInternetChecker> _internetChecker;
    std::shared_ptr<Services::LiveOps::ILiveOpsService> _liveOpsService;
    std::shared_ptr<Services::SceneLoader::ISceneLoader> _sceneLoader;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;

    // Cancels the pause of a running retry.
    std::unique_ptr<Engine::Tasks::CancellationTokenSource> _cancellationTokenSource;
    // Cancelled on disposal: ends every wait of a running retry.
    Engine::Tasks::CancellationTokenSource _lifetime;
    // Unscaled frame-loop time of the first showing since the last hide.
    std::optional<double> _stopwatch;
    std::shared_ptr<State> _state = std::make_shared<State>();
    std::shared_ptr<Resync> _resync;
    Engine::Reactive::Event<bool>::Subscription _internetSubscription;
    Engine::Reactive::Event<>::Subscription _retrySubscription;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups

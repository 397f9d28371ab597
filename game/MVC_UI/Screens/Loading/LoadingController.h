#pragma once

#include <memory>
#include <string>

#include "engine/Reactive/Event.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/MVC_UI/Base/BaseUIController.h"
#include "game/MVC_UI/Screens/Loading/LoadingModel.h"
#include "game/MVC_UI/Screens/Loading/LoadingView.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Loading {

// The loading screen: shows the larger of a fake progress, which creeps up to
// _fakeLoadingThreshold while the network is available, and the loading
// sequence's real progress; the value never goes back. The fake progress runs
// only while the screen is shown, one run at a time. Main thread only.
class LoadingController : public BaseUIController<LoadingModel, LoadingView> {
public:
    // Progress added per cycle.
    static constexpr float _loadingInterval = 0.01F;
    // A cycle lasts _fakeLoadingtime x _loadingInterval ms.
    static constexpr int _fakeLoadingtime = 8000;
    static constexpr float _fakeLoadingThreshold = 0.92F;

    LoadingController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                      std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                      std::shared_ptr<Services::SceneLoader::LoadingSequenceLauncher> sequenceLoadLauncher,
                      std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                      std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                      std::shared_ptr<Services::InternetChecker::IInternetChecker> internetChecker);
    ~LoadingController() override;

    // Starts full when source is "Loading_Screen", else empty (never below
    // what the bar already shows), follows the launcher and runs the fake progress.
    void Show(const std::string& source) override;
    // Stops following the launcher and stops the fake progress. A bar still catching up
    // with a finished load is let fill first (at most the view's ease), so the player
    // sees the load end.
    void Hide() override;
    void Dispose() override;

    void SequenceLoadingProgressUpdated(float progress);

protected:
    Engine::Tasks::Task<std::shared_ptr<LoadingModel>> CreateModelAsync() override;
    Engine::Tasks::Task<LoadingView*> CreateViewAsync() override;

private:
    // Raises the model to progress (never lowers it), then clamps it to [0, 1].
    void UpdateLoadingProgressModel(float progress);
    Engine::Tasks::Task<void> RunFakeProgress(Engine::Tasks::CancellationToken token);
    void StopFakeProgress();
    Engine::Tasks::Task<void> HideWhenFull(Engine::Tasks::CancellationToken token);
    void StopPendingHide();
    bool IsBelowThreshold() const;

    std::shared_ptr<Services::SceneLoader::LoadingSequenceLauncher> _sequenceLoadLauncher;
    std::shared_ptr<Services::InternetChecker::IInternetChecker> _internetChecker;
    // Made on every show; cancelled on hide, on the next show and on disposal,
    // which ends the fake progress run it was handed to.
    std::unique_ptr<Engine::Tasks::CancellationTokenSource> _cancellationTokenSource;
    // The wait of a hide that lets the bar fill; cancelled by a show and on disposal.
    std::unique_ptr<Engine::Tasks::CancellationTokenSource> _pendingHide;
    Engine::Reactive::Event<float>::Subscription _sequenceProgressSubscription;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Loading

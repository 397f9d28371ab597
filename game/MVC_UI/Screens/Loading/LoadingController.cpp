#include "game/MVC_UI/Screens/Loading/LoadingController.h"

#include <stdexcept>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/FloatUtils.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Loading {

namespace {
constexpr int FAKE_CYCLE_MS =
    static_cast<int>(LoadingController::_fakeLoadingtime * LoadingController::_loadingInterval + 0.5F);
}  // namespace

LoadingController::LoadingController(
    Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
    std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
    std::shared_ptr<Services::SceneLoader::LoadingSequenceLauncher> sequenceLoadLauncher,
    std::shared_ptr<Services::Analytics::IAnalytics> analytics,
    std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
    std::shared_ptr<Services::InternetChecker::IInternetChecker> internetChecker)
    : BaseUIController(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                       std::move(userDataEventListener), Services::Analytics::ContextScreen::Loading_Screen),
      _sequenceLoadLauncher(std::move(sequenceLoadLauncher)),
      _internetChecker(std::move(internetChecker)) {
    if (!_sequenceLoadLauncher || !_internetChecker) {
        throw std::invalid_argument("LoadingController needs the loading sequence launcher and the internet checker");
    }
}

// A run still waiting would otherwise resume into a freed controller.
LoadingController::~LoadingController() {
    StopFakeProgress();
    StopPendingHide();
}

Engine::Tasks::Task<std::shared_ptr<LoadingModel>> LoadingController::CreateModelAsync() {
    co_return std::make_shared<LoadingModel>();
}

Engine::Tasks::Task<LoadingView*> LoadingController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    LoadingView* view = co_await std::move(load);
    co_return view;
}

void LoadingController::Show(const std::string& source) {
    StopPendingHide();
    BaseUIController::Show(source);
    LoadingView* view = View();
    // Not initialised yet: there is no model to draw.
    if (view == nullptr || !Model()) return;

    StopFakeProgress();
    _cancellationTokenSource = std::make_unique<Engine::Tasks::CancellationTokenSource>();

    const bool full = source == Services::Analytics::ContextScreenName(Services::Analytics::ContextScreen::Loading_Screen);
    UpdateLoadingProgressModel(full ? 1.0F : 0.0F);
    // Shown again, the bar starts where the model stands rather than falling back.
    view->SetSliderProgressImmediate(Model()->LoadingProgress());

    _sequenceProgressSubscription = _sequenceLoadLauncher->SequenceLoadingProgress().Subscribe(
        [this](float progress) { SequenceLoadingProgressUpdated(progress); });

    auto run = RunFakeProgress(_cancellationTokenSource->Token());
    Engine::Tasks::Forget(std::move(run));
}

void LoadingController::Hide() {
    _sequenceProgressSubscription.Dispose();
    StopFakeProgress();
    LoadingView* view = View();
    const bool catchingUp = view != nullptr && Model() && view->GetNode().ActiveInHierarchy() &&
                            Model()->LoadingProgress() >= 1.0F && view->SliderValue() < 1.0F;
    if (!catchingUp) {
        StopPendingHide();
        BaseUIController::Hide();
        return;
    }
    if (_pendingHide) return;
    _pendingHide = std::make_unique<Engine::Tasks::CancellationTokenSource>();
    Engine::Tasks::Forget(HideWhenFull(_pendingHide->Token()));
}

Engine::Tasks::Task<void> LoadingController::HideWhenFull(Engine::Tasks::CancellationToken token) {
    try {
        // The ease runs on the view's frames; one frame more lets its last value show.
        auto wait = Engine::Tasks::Delay(static_cast<int>(LoadingView::EASE_SECONDS * 1000.0F) + 20, token);
        co_await std::move(wait);
    } catch (const Engine::Tasks::OperationCanceledException&) {
        co_return;
    }
    _pendingHide.reset();
    BaseUIController::Hide();
}

void LoadingController::StopPendingHide() {
    if (_pendingHide) _pendingHide->Cancel();
    _pendingHide.reset();
}

void LoadingController::Dispose() {
    StopPendingHide();
    BaseUIController::Dispose();
    _sequenceProgressSubscription.Dispose();
    StopFakeProgress();
}

void LoadingController::SequenceLoadingProgressUpdated(float progress) { UpdateLoadingProgressModel(progress); }

void LoadingController::UpdateLoadingProgressModel(float progress) {
    const auto& model = Model();
    if (!model) return;
    const float current = model->LoadingProgress();
    // Written so that a NaN never replaces the value held.
    model->SetLoadingProgress(progress > current ? progress : current);
    float value = model->LoadingProgress();
    if (value < 0.0F) value = 0.0F;
    if (value > 1.0F) value = 1.0F;
    model->SetLoadingProgress(value);
}

bool LoadingController::IsBelowThreshold() const {
    const auto& model = Model();
    if (!model) return false;
    const float progress = model->LoadingProgress();
    // A sum of 92 steps of 0.01 lands a hair under 0.92 in single precision.
    return progress < _fakeLoadingThreshold &&
           !CoreUtilities::FloatUtils::IsFloatsEqual(progress, _fakeLoadingThreshold);
}

// The token is the run's own: once it is cancelled the run ends at its next
// wait without touching the controller, which may be gone by then.
Engine::Tasks::Task<void> LoadingController::RunFakeProgress(Engine::Tasks::CancellationToken token) {
    auto checker = _internetChecker;
    while (IsBelowThreshold()) {
        try {
            auto online = Engine::Tasks::WaitUntil([checker] { return checker->IsAvailable(); }, token);
            co_await std::move(online);
            auto cycle = Engine::Tasks::Delay(FAKE_CYCLE_MS, token, Engine::Loop::TimeBase::Scaled);
            co_await std::move(cycle);
        } catch (const Engine::Tasks::OperationCanceledException&) {
            co_return;
        } catch (const std::exception& e) {
            // A failed wait adds nothing: the bar never jumps ahead of the time spent.
            DebugManager::WriteError(std::string("[LoadingController] : fake progress stopped: ") + e.what());
            co_return;
        }
        // The real progress may have passed the threshold meanwhile: then the
        // run ends here rather than nudging the model (and restarting the ease).
        if (token.IsCancellationRequested() || !IsBelowThreshold()) co_return;
        UpdateLoadingProgressModel(Model()->LoadingProgress() + _loadingInterval);
    }
}

void LoadingController::StopFakeProgress() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.reset();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Loading

/*
 * Turns block and unblock signals into one popup. InitializeAsync subscribes once the base setup
 * is done. From then on a raise pushes its look on `_blocks` and shows the popup, and a lower
 * removes one entry, then hides the popup or restores the latest look that remains. Dispose and
 * the destructor both end the subscription.
 */
#include "game/MVC_UI/Popups/BlockerController.h"

#include <algorithm>

namespace QuorvexGames::Ramfold::MVC::Popups {

BlockerController::BlockerController(Engine::Scene::NodeRef canvasParent,
                                     std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                                     std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                                     std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                                     std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                                     std::shared_ptr<Engine::DI::SignalBus> signalBus)
    : BasePopupController(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                          std::move(userDataEventListener), Services::Analytics::ContextScreen::Not_Set),
      _signalBus(std::move(signalBus)) {}

// The bus outlives nothing it is told about: never leave our callback behind.
BlockerController::~BlockerController() { Unsubscribe(); }

Engine::Tasks::Task<void> BlockerController::InitializeAsync() {
    auto init = BasePopupController::InitializeAsync();
    co_await std::move(init);
    // An id of 0 means not subscribed. The check keeps a repeated InitializeAsync from adding a
    // second callback, which would count each signal twice.
    if (_signalBus && _subscription == 0) {
        _subscription = _signalBus->Subscribe<Signals::BlockerAppSignal>(
            [this](const Signals::BlockerAppSignal& signal) { OnBlockerAppSignal(signal); });
    }
}

void BlockerController::Dispose() {
    Unsubscribe();
    BasePopupController::Dispose();
}

void BlockerController::Unsubscribe() {
    if (_signalBus && _subscription != 0) _signalBus->Unsubscribe<Signals::BlockerAppSignal>(_subscription);
    // Resetting the id makes a second call harmless, as when the destructor runs after Dispose.
    _subscription = 0;
}

Engine::Tasks::Task<std::shared_ptr<BlockerModel>> BlockerController::CreateModelAsync() {
    co_return std::make_shared<BlockerModel>();
}

Engine::Tasks::Task<BlockerView*> BlockerController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    BlockerView* view = co_await std::move(load);
    co_return view;
}

void BlockerController::OnBlockerAppSignal(const Signals::BlockerAppSignal& signal) {
    if (signal.IsBlocked) {
        _blocks.push_back(signal.UIBlockerState);
        Show(std::string(Services::Analytics::ContextScreenName(_contextScreen)));
        if (Model()) Model()->UIBlockerState(signal.UIBlockerState);
        return;
    }
    // Lower the latest block of the same look; a sender that lowers with
    // another look than it raised still lowers one block.
    const auto same = std::find(_blocks.rbegin(), _blocks.rend(), signal.UIBlockerState);
    if (same != _blocks.rend()) {
        // The base() of a reverse iterator lies one past its element, so the iterator is advanced
        // first. With looks Spinner, other, Spinner and a lower of Spinner, `same` is index 2, its
        // own base() is the end, and next(same).base() is index 2, the entry to erase.
        _blocks.erase(std::next(same).base());
    } else if (!_blocks.empty()) {
        _blocks.pop_back();
    }
    // A lower with nothing raised removes nothing and arrives here too, where it just hides the
    // popup again.
    if (_blocks.empty()) {
        Hide();
        return;
    }
    if (Model()) Model()->UIBlockerState(_blocks.back());
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups

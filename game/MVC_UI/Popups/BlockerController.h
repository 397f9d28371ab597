#pragma once

#include <memory>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "game/MVC_UI/Base/BasePopupController.h"
#include "game/MVC_UI/Popups/BlockerModel.h"
#include "game/MVC_UI/Popups/BlockerView.h"
#include "game/Signals/BlockerAppSignal.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// The application-wide input blocker, driven only by BlockerAppSignal. Blocks
// are counted: input stays blocked until every block has been lowered, and the
// look is that of the latest block still raised.
class BlockerController : public BasePopupController<BlockerModel, BlockerView> {
public:
    BlockerController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                      std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                      std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                      std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                      std::shared_ptr<Engine::DI::SignalBus> signalBus);
    ~BlockerController() override;

    Engine::Tasks::Task<void> InitializeAsync() override;
    void Dispose() override;
    // A block raised during boot outlives the boot's HideAllScreens.
    bool IsKeptOnHideAll() const override { return true; }

    // Blocks raised and not yet lowered.
    std::size_t BlockCount() const { return _blocks.size(); }

protected:
    Engine::Tasks::Task<std::shared_ptr<BlockerModel>> CreateModelAsync() override;
    Engine::Tasks::Task<BlockerView*> CreateViewAsync() override;

private:
    void OnBlockerAppSignal(const Signals::BlockerAppSignal& signal);
    void Unsubscribe();

    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    Engine::DI::SignalSubscriptionId _subscription = 0;
    // The look of each raised block, oldest first.
    std::vector<Signals::UIBlockerState> _blocks;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups

#pragma once

#include <memory>

#include "game/MVC_UI/Base/BasePopupController.h"
#include "game/MVC_UI/Components/ButtonColorDatabase.h"
#include "game/MVC_UI/Popups/DefaultDialogModel.h"
#include "game/MVC_UI/Popups/DefaultDialogView.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// The dialog popup: shown through the UI loader, then handed a fresh model.
// A button hides the dialog first and then runs the model's callbacks, so a
// callback may open the next dialog; the callbacks run once per model.
class DefaultDialogController : public BasePopupController<DefaultDialogModel, DefaultDialogView> {
public:
    DefaultDialogController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                            std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                            std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                            std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                            std::shared_ptr<const Components::ButtonColorDatabase> buttonColorDatabase);

    void Show(const std::string& source) override;
    void Hide() override;

    void Accept();
    void Decline();

protected:
    Engine::Tasks::Task<std::shared_ptr<DefaultDialogModel>> CreateModelAsync() override;
    Engine::Tasks::Task<DefaultDialogView*> CreateViewAsync() override;

private:
    // Hides, then puts the same content without callbacks in place of the
    // model, so showing again without a new model cannot run them twice.
    std::shared_ptr<DefaultDialogModel> TakeModelAndHide();

    std::shared_ptr<const Components::ButtonColorDatabase> _buttonColorDatabase;
    Engine::Reactive::Event<>::Subscription _acceptHook;
    Engine::Reactive::Event<>::Subscription _declineHook;
    bool _hooked = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups

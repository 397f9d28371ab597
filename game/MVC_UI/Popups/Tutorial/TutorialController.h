#pragma once

#include <memory>

#include "engine/DI/DiContainer.h"
#include "game/MVC_UI/Base/BasePopupController.h"
#include "game/MVC_UI/Popups/Tutorial/Components/SheepMentor/MentorTemplateDatabase.h"
#include "game/MVC_UI/Popups/Tutorial/TutorialModel.h"
#include "game/MVC_UI/Popups/Tutorial/TutorialView.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial {

// The overlay every tutorial step shows its panel in. Once shown it stays:
// only its panels come and go.
class TutorialController : public BasePopupController<TutorialModel, TutorialView> {
public:
    TutorialController(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                       std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                       std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                       std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                       std::weak_ptr<Engine::DI::DiContainer> container);

    Engine::Tasks::Task<void> InitializeAsync() override;
    void Hide() override {}
    // It never takes the current-popup mark, so the popups under it still hide.
    bool IsOverlay() const override { return true; }
    Engine::Tasks::Task<void> HideCurrentTutorialStep();
    void HideAllTutorialSteps();

protected:
    Engine::Tasks::Task<std::shared_ptr<TutorialModel>> CreateModelAsync() override;
    Engine::Tasks::Task<TutorialView*> CreateViewAsync() override;

private:
    void InjectPanels(TutorialView& view, Engine::DI::DiContainer& container);

    std::weak_ptr<Engine::DI::DiContainer> _container;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial

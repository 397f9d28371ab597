#pragma once

#include <memory>

#include "engine/DI/SignalBus.h"
#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/HandController.h"
#include "game/MVC_UI/Popups/Tutorial/Components/SheepMentor/SheepMentorController.h"
#include "game/MVC_UI/Popups/Tutorial/Step/TutorialStepModel.h"
#include "game/MVC_UI/Popups/Tutorial/Step/TutorialStepView.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/ITutorialConfig.h"
#include "game/Signals/BoosterDragSignal.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Step {

// A step panel: fills its mentor and hand from the step's record and finishes
// the step on a tap to continue.
class TutorialStepController : public BaseComponentController<TutorialStepModel, TutorialStepView> {
public:
    using BaseComponentController::Construct;
    // Stores both and starts the initialisation, not awaited.
    void Construct(std::shared_ptr<Engine::DI::SignalBus> signalBus,
                   std::shared_ptr<Services::Configs::IConfigService> configService);

    void Show(const std::string& source) override;
    void Hide() override;
    void Dispose() override;
    // A model set before the step records have loaded is filled once they are there.
    void SetModel(std::shared_ptr<BaseUIModel> model) override;
    Engine::Tasks::Task<void> AnimatorWaiter();

    // Set by the template.
    Engine::Scene::ComponentRef<Components::SheepMentor::SheepMentorController> _sheepMentor;
    Engine::Scene::ComponentRef<Components::Hand::HandController> _handController;

protected:
    Engine::Tasks::Task<std::shared_ptr<TutorialStepModel>> CreateModelAsync() override;

private:
    Engine::Tasks::Task<void> Initialize();
    void FillFromRecord();
    void OnTapToContinueClicked();
    void BoosterDragSignalReceived(const Signals::BoosterDragSignal& signal);

    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::shared_ptr<Services::Configs::ITutorialConfig> _tutorialStepConfigs;
    bool _isModelWaitingForConfig = false;
    Engine::Reactive::Event<>::Subscription _tapSubscription;
    Engine::Reactive::Disposable _boosterDragSubscription;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Step

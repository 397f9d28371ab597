/*
 * Drives one tutorial step panel from parts that become ready at different times: the view, the
 * step records from the config service, and the model that names the step. Construct starts
 * Initialize without awaiting it, and SetModel may come before or after the records load, so
 * whichever is later leads to FillFromRecord. That method puts the record into the step model and
 * gives new models to the mentor and hand controllers. Booster drag signals are heard between Show
 * and Hide, and a tap on the panel fires the step-finish signal.
 */
#include "game/MVC_UI/Popups/Tutorial/Step/TutorialStepController.h"

#include "game/Signals/TutorialStepFinishSignal.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Step {

using Components::Hand::HandModel;
using Components::SheepMentor::SheepMentorModel;

void TutorialStepController::Construct(std::shared_ptr<Engine::DI::SignalBus> signalBus,
                                       std::shared_ptr<Services::Configs::IConfigService> configService) {
    _signalBus = std::move(signalBus);
    _configService = std::move(configService);
    Engine::Tasks::Forget(Initialize());
}

Engine::Tasks::Task<void> TutorialStepController::Initialize() {
    // Nobody awaits this task, so the controller can be destroyed while it is suspended. Life is
    // tested after each wait, before a member is touched again.
    const auto life = Life();
    auto base = InitializeAsync();
    co_await std::move(base);
    if (life.expired()) co_return;
    if (auto* hand = _handController.Get()) {
        auto handInit = hand->InitializeAsync();
        co_await std::move(handInit);
        if (life.expired()) co_return;
    }
    if (_configService) {
        auto load = _configService->GetConfig<Services::Configs::ITutorialConfig>(0);
        auto configs = co_await std::move(load);
        if (life.expired()) co_return;
        _tutorialStepConfigs = std::move(configs);
    }
    if (TutorialStepView* view = View()) {
        _tapSubscription = view->TapToContinueClicked.Subscribe([this] { OnTapToContinueClicked(); });
    }
    // SetModel has already run and found no records, so the fill it put off happens now. If the
    // load gave null, FillFromRecord returns without changing anything.
    if (_isModelWaitingForConfig) {
        _isModelWaitingForConfig = false;
        FillFromRecord();
    }
}

Engine::Tasks::Task<std::shared_ptr<TutorialStepModel>> TutorialStepController::CreateModelAsync() {
    co_return std::make_shared<TutorialStepModel>();
}

void TutorialStepController::Show(const std::string& source) {
    if (TutorialStepView* view = View()) view->PlayShowAnimation();
    BaseComponentController::Show(source);
    // The old subscription goes first, so a second Show without a Hide between them leaves at most
    // one, and none if the bus does not declare the signal.
    _boosterDragSubscription.Dispose();
    if (_signalBus && _signalBus->IsDeclared<Signals::BoosterDragSignal>()) {
        _boosterDragSubscription = _signalBus->SubscribeScoped<Signals::BoosterDragSignal>(
            [this](const Signals::BoosterDragSignal& signal) { BoosterDragSignalReceived(signal); });
    }
}

void TutorialStepController::Hide() {
    BaseComponentController::Hide();
    if (auto* mentor = _sheepMentor.Get()) mentor->HideMentor();
    if (auto* hand = _handController.Get()) hand->HideHand();
    _boosterDragSubscription.Dispose();
}

void TutorialStepController::Dispose() {
    _tapSubscription.Dispose();
    _boosterDragSubscription.Dispose();
    BaseComponentController::Dispose();
}

void TutorialStepController::SetModel(std::shared_ptr<BaseUIModel> model) {
    BaseComponentController::SetModel(std::move(model));
    if (!Model()) return;
    if (!_tutorialStepConfigs) {
        _isModelWaitingForConfig = true;
        return;
    }
    FillFromRecord();
}

// Without a record for the model's ID the mentor and hand keep their earlier models. Mentor data
// comes wholly from the record, but the hand's end position comes from the step model, which must
// hold it before SetModel is called.
void TutorialStepController::FillFromRecord() {
    const auto& model = Model();
    if (!model || !_tutorialStepConfigs) return;
    const auto record = _tutorialStepConfigs->GetTutorialStepById(model->ID);
    if (!record) return;
    model->Hand(record);
    model->Mentor(record);
    const auto& mentor = record->Mentor();
    const auto& hand = record->Hand();
    if (auto* mentorController = _sheepMentor.Get()) {
        mentorController->SetModel(
            std::make_shared<SheepMentorModel>(mentor.MentorId(), mentor.MentorYPosition(), mentor.MentorText()));
    }
    if (auto* handController = _handController.Get()) {
        auto handModel = std::make_shared<HandModel>();
        handModel->IsNeedShowHand(hand.IsNeedShowHand());
        handModel->IsForceAction(hand.ForceAction());
        handModel->HandAnimInterval(hand.HandAnimInterval());
        handModel->HandEndPosition = model->HandEndPosition;
        handController->SetModel(handModel);
    }
}

void TutorialStepController::OnTapToContinueClicked() {
    Signals::FireTutorialStepFinish(_signalBus.get(), Signals::TutorialStepFinishSignal([] {}, true));
}

void TutorialStepController::BoosterDragSignalReceived(const Signals::BoosterDragSignal& signal) {
    const auto& model = Model();
    // A drag that belongs to another step must not stop or restart this panel's hand.
    if (!model || signal.StepId != model->ID) return;
    auto* hand = _handController.Get();
    if (hand == nullptr) return;
    if (signal.IsDragStarted) {
        hand->StopHandDragAnimation();
    } else {
        hand->StartHandDragAnimation();
    }
}

Engine::Tasks::Task<void> TutorialStepController::AnimatorWaiter() {
    if (TutorialStepView* view = View()) {
        auto wait = view->AnimatorWaiter();
        co_await std::move(wait);
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Step

#pragma once

#include <memory>

#include "engine/Scene/Math.h"
#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/Services/Configs/Interfaces/ITutorialStep.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Step {

// One step panel's content: its id and, once the step record is read, its mentor and hand.
class TutorialStepModel : public BaseUIModel {
public:
    TutorialStepModel() = default;
    explicit TutorialStepModel(int id) : ID(id) {}

    int ID = 0;
    Engine::Scene::Vec3 HandEndPosition{};

    // Null until set; each comes from (and is kept alive by) the step record.
    const Services::Configs::ITutorialMentor* Mentor() const { return _mentor ? &_mentor->Mentor() : nullptr; }
    void Mentor(std::shared_ptr<const Services::Configs::ITutorialStep> record) {
        _mentor = std::move(record);
        ModelUpdated();
    }
    const Services::Configs::ITutorialHand* Hand() const { return _hand ? &_hand->Hand() : nullptr; }
    void Hand(std::shared_ptr<const Services::Configs::ITutorialStep> record) {
        _hand = std::move(record);
        ModelUpdated();
    }

private:
    std::shared_ptr<const Services::Configs::ITutorialStep> _mentor;
    std::shared_ptr<const Services::Configs::ITutorialStep> _hand;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Step

#pragma once

#include "engine/Scene/Math.h"
#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial {

// Which step's panel the tutorial popup shows.
class TutorialModel : public BaseUIModel {
public:
    static constexpr int HIDE_ALL_STEP_ID = -1;

    TutorialModel() = default;
    explicit TutorialModel(int stepId) : _stepId(stepId) {}

    int StepId() const { return _stepId; }
    void StepId(int stepId) {
        _stepId = stepId;
        ModelUpdated();
    }

    // Where a dragging hand ends (world space of the match camera); no notice.
    Engine::Scene::Vec3 HandEndPosition{};

private:
    int _stepId = HIDE_ALL_STEP_ID;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial

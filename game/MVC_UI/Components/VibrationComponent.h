#pragma once

#include <string>

#include "engine/Scene/Node.h"
#include "engine/UI/AnimatorComponent.h"

namespace QuorvexGames::Ramfold::MVC::Components {

// Lets a template give the heavy impact: call PlayHeavyVibration, or name it
// as a clip event of an animator on the same node.
class VibrationComponent : public Engine::Scene::Component, public Engine::UI::IAnimationEventHandler {
public:
    void PlayHeavyVibration();
    void OnAnimationEvent(const std::string& name) override;
};

}  // namespace QuorvexGames::Ramfold::MVC::Components

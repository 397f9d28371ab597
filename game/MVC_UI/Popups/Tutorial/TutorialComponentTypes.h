#pragma once

#include <memory>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/TweenManager.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial {

// The tutorial overlay's template types: "TutorialView" (its "steps": [{"stepId", "panel"}]),
// "TutorialStep" (a panel: "animator", "tapToContinue", "mentor", "hand", and what its hand
// points at, "handPointsAt", or drags from, "handDragsFrom"), "TutorialHand", "HandDraggableTweener",
// "SheepMentor" and "Mentor" (the root of a mentor template). Paths are from the component's node.
void RegisterTutorialComponents(Engine::Scene::ComponentRegistry& registry,
                                std::shared_ptr<Engine::Tween::TweenManager> tweens);

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial

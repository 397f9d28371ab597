#pragma once

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Node.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// Hands the launcher and the animations under root (inactive nodes too) their
// collaborators from the main scene's container: the reward service, the booster
// catalogue and the user service. A missing binding is a std::logic_error.
void InjectRewardAnimations(Engine::Scene::Node& root, Engine::DI::DiContainer& container);

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations

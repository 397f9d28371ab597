#pragma once

#include <memory>

#include "engine/DI/SignalBus.h"
#include "engine/UI/AnimationServices.h"
#include "game/MVC_UI/Screens/Game/Animators/MatchHudComponentTypes.h"
#include "game/Services/Audio/IAudioService.h"

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::Components {

// What the game's template components are given when a template builds them.
struct ComponentServices {
    Engine::UI::AnimationServices Animation;
    std::shared_ptr<Engine::DI::SignalBus> SignalBus;
    std::shared_ptr<Services::Audio::IAudioService> AudioService;
};

// The game's template types: AToBTool, ParticleCollisionDetector,
// ContentSizeFitterWithMaxProperty, AnimatedButton, VibrationComponent,
// ButtonStateView, UiStateCompositeView, UiStateView, UISoundActiveElement, StarSounds,
// and the reward animations.
// Node fields take paths from the component's node ("Child/Icon"), or from
// the template root with a leading '/'.
// matchHud hands the match HUD its services each time one is built (they live in the main scene).
void RegisterComponentTypes(Engine::Scene::ComponentRegistry& registry, const ComponentServices& services,
                            Screens::Game::MatchHudServicesProvider matchHud = {});
// The canvas templates' types, which need no services: CanvasSafeZoneHelper ("panel": the
// safe-area panel's path) and CanvasTemplateInitializer.
void RegisterCanvasTypes(Engine::Scene::ComponentRegistry& registry);

}  // namespace QuorvexGames::Ramfold::MVC::Components

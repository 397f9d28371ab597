/*
 * Connects the flock panel to view templates and to the service container. Registration makes the
 * two component names usable in templates and pairs each controller with the view on its own node.
 * Injection is a later, separate step: it collects the controllers under a root and calls
 * Construct on each one, which is what sets a panel to work.
 */
#include "game/MVC_UI/Screens/MainMenu/SheepEnergyFlock/SheepEnergyComponents.h"

#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Screens/MainMenu/SheepEnergyFlock/SheepEnergyController.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu {

using Engine::Scene::Node;
using Engine::Scene::TemplateContext;

void RegisterSheepEnergyComponents(Engine::Scene::ComponentRegistry& r) {
    r.Register("SheepEnergyView", [](Node& n, const nlohmann::json&, TemplateContext&) { n.AddComponent<SheepEnergyView>(); });
    r.Register("SheepEnergyController", [](Node& n, const nlohmann::json&, TemplateContext& ctx) {
        auto* controller = &n.AddComponent<SheepEnergyController>();
        // The view may be listed after the controller.
        ctx.Defer([controller, &n, &ctx] {
            auto* view = n.GetComponent<SheepEnergyView>();
            if (view == nullptr) ctx.Error(n, "SheepEnergyController needs a SheepEnergyView on its node");
            controller->SetView(view);
        });
    });
}

void InjectSheepEnergyPanels(Node& root, Engine::DI::DiContainer& container) {
    std::vector<SheepEnergyController*> panels;
    root.GetComponentsInChildren(panels, true);
    // Leaves before the container is asked for anything, so a menu without a flock panel logs no
    // error about a missing user service.
    if (panels.empty()) return;
    // The one service that is required: the flock, coin and ad-view wallets are all reached
    // through the user's profile.
    const auto users = container.TryResolve<Services::User::IUserService>();
    if (!users) {
        DebugManager::WriteError("[SheepEnergy] : the container lacks the user service; the flock panel stays idle.");
        return;
    }
    // Without the others the panel still shows the flock; what needs them logs or does nothing.
    const auto audio = container.TryResolve<Services::Audio::IAudioService>();
    const auto levels = container.TryResolve<Services::LevelStars::ILevelService>();
    const auto uiLoader = container.TryResolve<Services::UILoader::IUILoader>();
    const auto regenerator = container.TryResolve<Services::SheepRegenerator::IItemRegenerator>();
    const auto configs = container.TryResolve<Services::Configs::IConfigService>();
    const auto timer = container.TryResolve<Services::Timer::ITimerService>();
    const auto analytics = container.TryResolve<Services::Analytics::IAnalytics>();
    const auto listener = container.TryResolve<Services::User::IUserDataEventListener>();
    // The pointers are passed as copies, not moved, because the panels share them: with two
    // panels, a move would leave the second with empty services.
    for (auto* panel : panels) {
        panel->Construct(audio, users, levels, uiLoader, regenerator, configs, timer, analytics, listener);
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu

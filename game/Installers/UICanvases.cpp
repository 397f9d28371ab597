/*
 * Turns a canvas template into an active node in the scene, passing the scene camera to its
 * initializers on the way.
 */
#include "game/Installers/UICanvases.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Assets/AssetSystem.h"
#include "engine/Scene/NodeObject.h"
#include "game/Installers/Scene/CameraSceneInstaller.h"
#include "game/MVC_UI/Components/CanvasTemplateInitializer.h"

namespace QuorvexGames::Ramfold::Installers {

Engine::Scene::NodeRef InstantiateCanvas(Engine::DI::DiContainer& container, std::string_view path) {
    const auto assets = container.Resolve<Engine::Assets::AssetSystem>();
    // A failed instantiation and a result that is not a NodeObject both end as a null canvas, so
    // the single check below covers them.
    const auto instance = std::dynamic_pointer_cast<Engine::Scene::NodeObject>(
        assets->InstantiateResource(std::string(path), nullptr));
    Engine::Scene::Node* canvas = instance ? instance->GetNode() : nullptr;
    if (canvas == nullptr) throw std::logic_error("The canvas template \"" + std::string(path) + "\" cannot be made");
    // The camera is optional; with none bound, each initializer gets null.
    const auto camera = container.TryResolve<Scene::SceneCamera>();
    std::vector<MVC::Components::CanvasTemplateInitializer*> initializers;
    canvas->GetComponentsInChildren(initializers, true);
    for (auto* initializer : initializers) initializer->Init(camera ? camera->Camera.Get() : nullptr);
    // Activation follows the Init calls, so the canvas is not switched on here before its
    // initializers have their camera.
    canvas->SetActive(true);
    return canvas->Ref();
}

}  // namespace QuorvexGames::Ramfold::Installers

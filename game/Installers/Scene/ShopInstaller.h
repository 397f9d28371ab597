#pragma once

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Node.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

// The shop screen on the main scene's canvas, its templates and its reward pictures.
class ShopInstaller final : public Engine::DI::IInstaller {
public:
    explicit ShopInstaller(Engine::Scene::NodeRef canvas) : _canvas(canvas) {}
    void InstallBindings(Engine::DI::DiContainer& container) override;

private:
    Engine::Scene::NodeRef _canvas;
};

}  // namespace QuorvexGames::Ramfold::Installers::Scene

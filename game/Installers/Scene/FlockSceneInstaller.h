#pragma once

#include <string>

#include "engine/DI/DiContainer.h"

namespace QuorvexGames::Ramfold::Installers::Scene {

// The main menu's flock: the registry of live sheep, the group the sheep are built
// under, and the pooled sheep factory, whose every sheep is the sheep template with
// a container of its own.
class FlockSceneInstaller final : public Engine::DI::IInstaller {
public:
    static constexpr int SHEEP_POOL_SIZE = 15;
    static constexpr const char* SHEEP_TEMPLATE = "SheepView";

    explicit FlockSceneInstaller(std::string sheepTemplate = SHEEP_TEMPLATE) : _sheepTemplate(std::move(sheepTemplate)) {}
    void InstallBindings(Engine::DI::DiContainer& container) override;

private:
    std::string _sheepTemplate;
};

}  // namespace QuorvexGames::Ramfold::Installers::Scene

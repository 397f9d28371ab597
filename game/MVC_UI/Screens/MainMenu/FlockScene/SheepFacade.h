#pragma once

#include <memory>
#include <string>

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Math.h"
#include "engine/Scene/Node.h"
#include "engine/Scene/ViewTemplate.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepSpawnArea.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepView.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep {
class SheepStateManager;
}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {

class SheepFlockRegistry;
class SheepFacade;

using SheepFacadePool = Engine::DI::MemoryPool<SheepFacade, Engine::Scene::Vec3, Engine::DI::IMemoryPool<SheepFacade>*>;

// One pooled sheep of the menu's flock: its object, its own container (the
// state machine) and its place in the registry while it is spawned.
class SheepFacade final : public Engine::DI::IPoolable<Engine::Scene::Vec3, Engine::DI::IMemoryPool<SheepFacade>*>,
                          public std::enable_shared_from_this<SheepFacade> {
public:
    // Takes a spawn position, gives a spawned sheep.
    using Factory = Engine::DI::Factory<SheepFacade, Engine::Scene::Vec3>;

    // view may be null (no template could be built): the sheep then only keeps its state.
    SheepFacade(std::shared_ptr<SheepFlockRegistry> registry, SheepView* view);
    // Installs the per-sheep container (a child of parent) and its state machine.
    void InstallContainer(Engine::DI::DiContainer& parent);

    void OnSpawned(Engine::Scene::Vec3 position, Engine::DI::IMemoryPool<SheepFacade>* pool) override;
    void OnDespawned() override;
    // Back to the pool (which calls OnDespawned); nothing while not spawned.
    void Dispose();
    // Nothing calls it: the spawner sets the area directly.
    void Init(std::shared_ptr<const SheepSpawnArea> area) { SheepSpawnArea = std::move(area); }

    Engine::Scene::Vec3 SheepPosition() const;
    void SetSheepPosition(Engine::Scene::Vec3 position);
    bool IsSpawned() const { return _pool != nullptr; }

    SheepView* View() const { return _view.Get(); }
    Engine::Scene::Node* SheepNode() const { return _node.Get(); }
    Sheep::SheepStateManager& StateManager() const { return *_sheepStateManager; }
    const std::shared_ptr<Engine::DI::DiContainer>& Container() const { return _container; }

    // The walking states read their limits from it.
    std::shared_ptr<const FlockScene::SheepSpawnArea> SheepSpawnArea;

private:
    Engine::DI::IMemoryPool<SheepFacade>* _pool = nullptr;
    // Weak: the registry holds the spawned sheep.
    std::weak_ptr<SheepFlockRegistry> _sheepFlockRegistry;
    Engine::Scene::ComponentRef<SheepView> _view;
    Engine::Scene::NodeRef _node;
    std::shared_ptr<Sheep::SheepStateManager> _sheepStateManager;
    std::shared_ptr<Engine::DI::DiContainer> _container;
};

// Where the pooled sheep objects are built: the sheep template under the
// flock's group node, hidden until spawned.
class SheepFlockGroup {
public:
    static constexpr const char* GROUP_NAME = "SheepFlock";

    SheepFlockGroup(std::shared_ptr<const Engine::Scene::ComponentRegistry> registry,
                    Engine::Scene::ViewTemplate::Lookup lookup, std::string templateKey);
    void SetNode(Engine::Scene::Node* group);
    Engine::Scene::Node* GroupNode() const { return _node.Get(); }
    // Null (logged once) without a group node or a template.
    SheepView* BuildSheep();

private:
    std::shared_ptr<const Engine::Scene::ComponentRegistry> _registry;
    Engine::Scene::ViewTemplate::Lookup _lookup;
    std::string _templateKey;
    Engine::Scene::NodeRef _node;
    bool _reported = false;
};

// Builds one pooled sheep: its object under the group, its container, its services.
std::shared_ptr<SheepFacade> BuildPooledSheep(Engine::DI::DiContainer& container);

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene

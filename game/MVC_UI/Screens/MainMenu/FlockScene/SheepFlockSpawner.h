#pragma once

#include <memory>

#include "engine/Reactive/Disposable.h"
#include "engine/Scene/Math.h"
#include "engine/Scene/Node.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFacade.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepRandom.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepSpawnArea.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {

class SheepFlockRegistry;

// Keeps one sheep on the menu for every sheep in the flock wallet: new ones are
// placed at random, apart from the others; the oldest leave first. It only reads
// the wallet.
class SheepFlockSpawner final : public Engine::Scene::Component {
public:
    static constexpr float _defaultZPosition = 90.0F;
    static constexpr float _minSheepDistance = 5.0F;
    static constexpr int _maxSpawnAttempts = 25;
    // Rewards can take the flock past its limit, and a cheat anywhere: the menu shows at
    // most this many, however large the amount.
    static constexpr int MAX_SHOWN_SHEEP = 200;

    // Template fields: the rectangle, and the group node whose space is the flock's world.
    void SetSpawnArea(Engine::Scene::NodeRef area, Engine::Scene::NodeRef world);
    Engine::Scene::Node* FlockGroupNode() const { return _world.Get(); }

    void Construct(std::shared_ptr<Services::User::IUserService> dataService,
                   std::shared_ptr<SheepFacade::Factory> sheepFactory,
                   std::shared_ptr<SheepFlockRegistry> sheepFlockRegistry, std::shared_ptr<ISheepRandom> random);

    void SpawnSheeps();
    void UpdateSheepCount(int target);
    Engine::Scene::Vec3 GetRandomPositionWithSpacing() const;

    const std::shared_ptr<const SheepSpawnArea>& SpawnArea() const { return _sheepSpawnArea; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void SheepEnergyChanged(int amount) { UpdateSheepCount(amount); }
    bool IsValidPosition(Engine::Scene::Vec3 world) const;

    std::shared_ptr<const SheepSpawnArea> _sheepSpawnArea = std::make_shared<SheepSpawnArea>();
    Engine::Scene::NodeRef _world;
    std::shared_ptr<Services::User::IUserService> _dataService;
    std::shared_ptr<SheepFacade::Factory> _sheepFactory;
    std::shared_ptr<SheepFlockRegistry> _sheepFlockRegistry;
    std::shared_ptr<ISheepRandom> _random;
    std::unique_ptr<Engine::Reactive::CompositeDisposable> _disposable;
    std::shared_ptr<Services::User::Data::IUserProfile> _profile;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene

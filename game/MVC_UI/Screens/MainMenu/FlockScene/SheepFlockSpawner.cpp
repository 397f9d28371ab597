/*
 * Matches the number of sheep on the menu to the energy amount in the player's profile. Construct
 * finds the profile, OnEnable brings the count up to date and subscribes, and each amount
 * delivered ends in UpdateSheepCount, which creates or disposes only the difference. No count is
 * stored here: the registry's size is the count, and the sheep add and remove themselves there as
 * they are spawned and despawned.
 */
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFlockSpawner.h"

#include <algorithm>
#include <cmath>

#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFlockRegistry.h"
#include "game/Services/User/Data/IUserData.h"
#include "game/Services/User/Data/IUserProfile.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene {

using Engine::Scene::RectF;
using Engine::Scene::Vec2;
using Engine::Scene::Vec3;

// Makes a new area object, so sheep already spawned keep the one they were given.
void SheepFlockSpawner::SetSpawnArea(Engine::Scene::NodeRef area, Engine::Scene::NodeRef world) {
    _world = world;
    _sheepSpawnArea = std::make_shared<SheepSpawnArea>(std::move(area), std::move(world));
}

void SheepFlockSpawner::Construct(std::shared_ptr<Services::User::IUserService> dataService,
                                  std::shared_ptr<SheepFacade::Factory> sheepFactory,
                                  std::shared_ptr<SheepFlockRegistry> sheepFlockRegistry,
                                  std::shared_ptr<ISheepRandom> random) {
    _dataService = std::move(dataService);
    _sheepFactory = std::move(sheepFactory);
    _sheepFlockRegistry = std::move(sheepFlockRegistry);
    _random = random ? std::move(random) : std::make_shared<SheepRandom>();
    _disposable = std::make_unique<Engine::Reactive::CompositeDisposable>();
    const auto data = _dataService ? _dataService->GetData() : nullptr;
    _profile = data ? data->Profile() : nullptr;
    if (!_profile || !_profile->Energy()) {
        DebugManager::WriteError("[SheepFlockSpawner] : no player profile yet; the menu shows no flock.");
        // From here on a non-null _profile also has its Energy, which SpawnSheeps and Subscribe
        // use unchecked.
        _profile.reset();
    }
    // Set up while already shown (the menu's panels are handed their services after the view is built).
    if (IsActiveAndEnabled()) OnEnable();
}

void SheepFlockSpawner::OnEnable() {
    if (!_profile || !_sheepFactory || !_sheepFlockRegistry) return;
    SpawnSheeps();
    // Ends the previous subscription first, so enabling again leaves one callback, not two.
    if (_disposable) _disposable->Dispose();
    _disposable = std::make_unique<Engine::Reactive::CompositeDisposable>();
    Subscribe();
}

// The callback holds a raw this, so it must not outlive the component; OnDisable and OnDestroy
// dispose it.
void SheepFlockSpawner::Subscribe() {
    // Delivers the current amount at once, then every change.
    _disposable->Add(_profile->Energy()->Value()->Subscribe([this](const std::int32_t& amount) { SheepEnergyChanged(amount); }));
}

// The sheep stay registered while hidden; the next OnEnable corrects only the difference.
void SheepFlockSpawner::OnDisable() {
    if (_disposable) _disposable->Dispose();
}

void SheepFlockSpawner::OnDestroy() {
    if (_disposable) _disposable->Dispose();
}

void SheepFlockSpawner::SpawnSheeps() {
    if (_profile) UpdateSheepCount(_profile->Energy()->GetAmount());
}

// With 198 shown, an amount of 250 is clamped to 200 and adds two; with 5 shown, an amount of 3
// removes the two oldest. While the area is not valid nothing changes, and a later call has to
// catch up.
void SheepFlockSpawner::UpdateSheepCount(int target) {
    if (!_sheepSpawnArea->IsBorderValid() || !_sheepFactory || !_sheepFlockRegistry) return;
    target = std::clamp(target, 0, MAX_SHOWN_SHEEP);
    const int count = static_cast<int>(_sheepFlockRegistry->FlockSheeps().size());
    if (count < target) {
        for (int i = count; i < target; ++i) {
            const Vec3 position = GetRandomPositionWithSpacing();
            const auto sheep = _sheepFactory->Create(position);
            if (sheep) sheep->SheepSpawnArea = _sheepSpawnArea;
        }
        return;
    }
    for (int i = target; i < count; ++i) {
        const auto& sheeps = _sheepFlockRegistry->FlockSheeps();
        if (sheeps.empty()) break;
        // A copy, not a reference: Dispose erases the front entry, and a reference would then name
        // the next sheep.
        const auto oldest = sheeps.front();
        oldest->Dispose();
    }
}

bool SheepFlockSpawner::IsValidPosition(Vec3 world) const {
    for (const auto& sheep : _sheepFlockRegistry->FlockSheeps()) {
        const Vec3 other = sheep->SheepPosition();
        const float dx = world.X - other.X;
        const float dy = world.Y - other.Y;
        const float dz = world.Z - other.Z;
        // Depth counts too, and between newly placed sheep it differs as much as y: 4 apart in y
        // gives about 5.7 and passes, while 4 apart in x alone fails.
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < _minSheepDistance) return false;
    }
    const RectF rect = _sheepSpawnArea->Rect();
    const Vec2 local = _sheepSpawnArea->WorldToLocal(world.XY());
    // The left and lower edges are inside, the right and upper ones outside.
    return local.X >= rect.X && local.X < rect.X + rect.Width && local.Y >= rect.Y && local.Y < rect.Y + rect.Height;
}

Vec3 SheepFlockSpawner::GetRandomPositionWithSpacing() const {
    const RectF rect = _sheepSpawnArea->Rect();
    const float w = rect.Width;
    const float h = rect.Height;
    Vec3 candidate;
    for (int attempt = 0; attempt < _maxSpawnAttempts; ++attempt) {
        // The small second draw can leave the rectangle: at width 20, x can reach 10.5.
        // IsValidPosition turns such a point down, except on the last try, whose point is used
        // regardless.
        const float x = _random->Range(-w / 2.0F, w / 2.0F) + _random->Range(-0.5F, 0.5F);
        const float y = _random->Range(-h / 2.0F, h / 2.0F) + _random->Range(-1.0F, 1.0F);
        const Vec2 world = _sheepSpawnArea->LocalToWorld({x, y});
        // Compared with the depth it will carry, as the placed sheep carry theirs: without it the
        // depth offset alone would keep every candidate far enough from the others.
        candidate = {world.X, world.Y, world.Y + _defaultZPosition};
        if (IsValidPosition(candidate)) break;
    }
    // None valid in all the tries: the last one anyway, however crowded.
    return candidate;
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::FlockScene

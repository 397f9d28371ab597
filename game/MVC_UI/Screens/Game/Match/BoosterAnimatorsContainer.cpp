/*
 * Connects the booster service's events to the shapes of one field: selecting shows a shape,
 * dragging moves it, and cancelling hides them all. Play runs the cut for the service's active
 * booster and puts the shapes away afterwards, also when it fails. Initialize must come before
 * Play, since it supplies the service and the tile views. _running marks a cut in progress and
 * ties Play, the apply event and OnDestroy together.
 */
#include "game/MVC_UI/Screens/Game/Match/BoosterAnimatorsContainer.h"

#include <stdexcept>
#include <string>

#include "engine/Scene/SceneManager.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

namespace {
constexpr const char* LOG = "[BoosterAnimatorsContainer] : ";
}

void BoosterAnimatorsContainer::Initialize(std::shared_ptr<GamePlay::GameplayBoosterService> boosterService,
                                           std::shared_ptr<const TileViewList> tileViews) {
    // A new grid binds again: never twice to the same service.
    Unsubscribe();
    _gameplayBoosterService = std::move(boosterService);
    _tileViews = std::move(tileViews);
    if (_gameplayBoosterService) {
        // The handlers capture this, so the subscriptions must end before the component does.
        // OnDestroy sees to that.
        _select = _gameplayBoosterService->OnSelect().Subscribe(
            [this](const GamePlay::GameplayBoosterService::BoosterPtr& booster) { Activate(booster); });
        _drag = _gameplayBoosterService->OnDrag().Subscribe([this](GamePlay::Data::Vector2 p) { Drag(p); });
        _cancel = _gameplayBoosterService->OnCancel().Subscribe([this] { Cancel(); });
        _highlight = _gameplayBoosterService->OnHighlight().Subscribe(
            [this](int id, bool highlighted) { Highlight(id, highlighted); });
        // The other field's shape followed the finger too; once the booster is used it has nothing to play.
        _applied = _gameplayBoosterService->OnApply().Subscribe([this](int) {
            // While a cut runs here the shape must stay visible, and Play hides it at the end.
            if (!_running) DisableAnimators();
        });
    }
    PlaceInWorld();
    DisableAnimators();
}

// The world root is made once and reused when Initialize runs again. Without a scene the shapes
// keep their parent but still get the scale, which comes from the first live tile view, or is 1 if
// there is none.
void BoosterAnimatorsContainer::PlaceInWorld() {
    Engine::Scene::Scene* scene = GetNode().GetScene();
    if (_worldRoot.Get() == nullptr && scene != nullptr) _worldRoot = scene->CreateRoot(WORLD_ROOT_NAME, false).Ref();
    Engine::Scene::Node* root = _worldRoot.Get();
    // The shapes take the size of this grid's tiles.
    Engine::Scene::Vec3 scale{1.0F, 1.0F, 1.0F};
    if (_tileViews) {
        for (const auto& ref : *_tileViews) {
            if (const TileView* view = ref.Get()) {
                scale = view->GetNode().LocalScale();
                break;
            }
        }
    }
    for (const auto& ref : _animators) {
        BoosterAnimator* animator = ref.Get();
        if (animator == nullptr) continue;
        Engine::Scene::Node& node = animator->GetNode();
        if (root != nullptr && node.Parent() != root) node.SetParent(root);
        node.SetLocalScale(scale);
    }
}

// Sends each shape back to its empty state where it has one, hides it and returns it to its
// parent's origin. _activeAnimator keeps its value.
void BoosterAnimatorsContainer::DisableAnimators() {
    for (const auto& ref : _animators) {
        BoosterAnimator* animator = ref.Get();
        if (animator == nullptr) continue;
        if (auto* component = animator->Animator(); component != nullptr && component->Animator() != nullptr) {
            if (component->Animator()->HasState(EMPTY_STATE)) component->Animator()->Play(EMPTY_STATE);
        }
        animator->GetNode().SetActive(false);
        animator->GetNode().SetLocalPosition({0.0F, 0.0F, 0.0F});
    }
}

BoosterAnimator* BoosterAnimatorsContainer::AnimatorAt(int index, const char* what) const {
    if (index < 0 || index >= static_cast<int>(_animators.size())) {
        DebugManager::WriteError(std::string(LOG) + "There is no booster animator " + std::to_string(index) + " for " +
                                 what + "; the field has " + std::to_string(_animators.size()) + ".");
        return nullptr;
    }
    return _animators[static_cast<std::size_t>(index)].Get();
}

// A null booster changes nothing, so shapes already shown stay as they are.
void BoosterAnimatorsContainer::Activate(const GamePlay::GameplayBoosterService::BoosterPtr& booster) {
    if (!booster) return;
    DisableAnimators();
    BoosterAnimator* animator = AnimatorAt(static_cast<int>(booster->UsageType()), "usage type");
    // Stored even when null, so a drag cannot move the shape of an earlier booster.
    _activeAnimator = animator;
    if (animator != nullptr) animator->GetNode().SetActive(true);
}

void BoosterAnimatorsContainer::Drag(GamePlay::Data::Vector2 worldPoint) {
    if (BoosterAnimator* animator = _activeAnimator.Get()) animator->GetNode().SetPosition({worldPoint.x, worldPoint.y, 0.0F});
}

void BoosterAnimatorsContainer::Highlight(int boosterId, bool highlighted) {
    if (BoosterAnimator* animator = AnimatorAt(boosterId, "booster id")) animator->Highlight(highlighted);
}

// The animator may be null: the animations then skip moving and triggering. A usage type outside
// the three cases throws, which Play cleans up after and passes on.
std::shared_ptr<BoosterAnimationBase> BoosterAnimatorsContainer::MakeAnimation(
    Services::Configs::BoosterUsageType usage, Engine::UI::AnimatorComponent* animator) const {
    using Services::Configs::BoosterUsageType;
    switch (usage) {
        case BoosterUsageType::TwoInRow: return std::make_shared<TwoInRowBoosterAnimation>(animator, _tileViews, _tweens);
        case BoosterUsageType::QuadSquare: return std::make_shared<QuadSquareAnimation>(animator, _tileViews, _tweens);
        case BoosterUsageType::VerticalLine: return std::make_shared<VerticalLineAnimation>(animator, _tileViews, _tweens);
    }
    throw std::out_of_range("usageType " + std::to_string(static_cast<int>(usage)) + " has no booster animation");
}

// Gives the boosted tiles' views their new types, runs the cut and cleans up. The service and
// booster are held in locals because the component can be destroyed during the wait.
Engine::Tasks::Task<void> BoosterAnimatorsContainer::Play(GamePlay::Data::TileList boostedTiles,
                                                          GamePlay::Data::FieldDataPtr fieldData) {
    const auto service = _gameplayBoosterService;
    const auto booster = service ? service->ActiveBooster() : nullptr;
    Activate(booster);
    for (const auto& tile : boostedTiles) {
        if (!tile || !_tileViews) continue;
        for (const auto& ref : *_tileViews) {
            TileView* view = ref.Get();
            if (view != nullptr && view->Coordinates() == tile->Coordinates) {
                view->SetType(tile->TileType);
                break;
            }
        }
    }
    // Expires with this component. After the wait, members may be touched only while it has not
    // expired.
    std::weak_ptr<const void> life = Life();
    // A failed animation leaves no shape on the field, no boosted tile and no wait behind it.
    auto cleanUp = [&] {
        // The field data is shared and outlives the component, so its boosted marks are cleared in
        // either case.
        if (fieldData) {
            for (const auto& tile : fieldData->Tiles) {
                if (tile) tile->IsBoosted = false;
            }
        }
        if (!life.expired()) DisableAnimators();
    };
    try {
        // Thrown inside the try block so that a missing booster goes through the same clean-up as
        // a failed cut.
        if (!booster) throw std::logic_error("no active booster to animate");
        BoosterAnimator* animator = _activeAnimator.Get();
        const auto animation = MakeAnimation(booster->UsageType(), animator != nullptr ? animator->Animator() : nullptr);
        // Set before Apply starts, so that OnDestroy can cancel the cut and the apply event leaves
        // its shape visible.
        _running = animation;
        // Published before the cut starts, so the service has the length while it plays. A failure
        // sets it back to zero.
        if (service) service->ActiveBoosterDuration = animation->AnimationDuration();
        auto apply = animation->Apply(boostedTiles, fieldData);
        co_await std::move(apply);
    } catch (...) {
        if (service) service->ActiveBoosterDuration = 0.0F;
        cleanUp();
        if (!life.expired()) _running.reset();
        throw;
    }
    cleanUp();
    if (!life.expired()) _running.reset();
}

void BoosterAnimatorsContainer::Unsubscribe() {
    _select.Dispose();
    _drag.Dispose();
    _cancel.Dispose();
    _highlight.Dispose();
    _applied.Dispose();
}

// Unsubscribes first so no event reaches a component being torn down, then cancels the running cut
// before letting go of it. The world root is not a child of this node, so it has to be destroyed
// here, together with the shapes moved under it.
void BoosterAnimatorsContainer::OnDestroy() {
    Unsubscribe();
    if (_running) _running->Cancel();
    _running.reset();
    if (Engine::Scene::Node* root = _worldRoot.Get()) root->Destroy();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match

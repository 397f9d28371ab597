#pragma once

#include <memory>
#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Math.h"
#include "engine/Scene/Node.h"
#include "engine/Tween/TweenManager.h"
#include "game/GamePlay/Match/Boosters/GameplayBoosterService.h"
#include "game/MVC_UI/Screens/Game/Match/BoosterAnimator.h"
#include "game/MVC_UI/Screens/Game/Match/IBoosterAnimation.h"
#include "game/MVC_UI/Screens/Game/Match/IBoosterAnimatorsContainer.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// The booster shapes of one field view (content/ui/BoosterAnimatorsContainer.json,
// placed under the field's node): the dragged shape follows the finger, and
// a boosted shot plays its cut before the field draws the shot. The shapes
// are moved to a world-space root of their own so they draw with the tiles.
// Main thread only.
class BoosterAnimatorsContainer : public Engine::Scene::Component, public IBoosterAnimatorsContainer {
public:
    static constexpr const char* EMPTY_STATE = "Empty";
    static constexpr const char* WORLD_ROOT_NAME = "Booster Animators";

    // One per shape, at the index of its usage type.
    std::vector<Engine::Scene::ComponentRef<BoosterAnimator>> _animators;

    void Construct(std::shared_ptr<Engine::Tween::TweenManager> tweens) { _tweens = std::move(tweens); }

    void Initialize(std::shared_ptr<GamePlay::GameplayBoosterService> boosterService,
                    std::shared_ptr<const TileViewList> tileViews) override;
    Engine::Tasks::Task<void> Play(GamePlay::Data::TileList boostedTiles, GamePlay::Data::FieldDataPtr fieldData) override;

    void DisableAnimators();
    void Cancel() { DisableAnimators(); }
    void Activate(const GamePlay::GameplayBoosterService::BoosterPtr& booster);
    void Drag(GamePlay::Data::Vector2 worldPoint);
    void Highlight(int boosterId, bool highlighted);

    BoosterAnimator* ActiveAnimator() const { return _activeAnimator.Get(); }
    Engine::Scene::Node* WorldRoot() const { return _worldRoot.Get(); }

protected:
    void OnDestroy() override;

private:
    // The animator at index, or null with an error line naming what asked.
    BoosterAnimator* AnimatorAt(int index, const char* what) const;
    std::shared_ptr<BoosterAnimationBase> MakeAnimation(Services::Configs::BoosterUsageType usage,
                                                        Engine::UI::AnimatorComponent* animator) const;
    void PlaceInWorld();
    void Unsubscribe();

    std::shared_ptr<GamePlay::GameplayBoosterService> _gameplayBoosterService;
    std::shared_ptr<const TileViewList> _tileViews;
    std::shared_ptr<Engine::Tween::TweenManager> _tweens;
    Engine::Scene::ComponentRef<BoosterAnimator> _activeAnimator;
    Engine::Scene::NodeRef _worldRoot;
    // The animation playing now; its coroutine holds it too.
    std::shared_ptr<BoosterAnimationBase> _running;

    Engine::Reactive::Event<const GamePlay::GameplayBoosterService::BoosterPtr&>::Subscription _select;
    Engine::Reactive::Event<GamePlay::Data::Vector2>::Subscription _drag;
    Engine::Reactive::Event<>::Subscription _cancel;
    Engine::Reactive::Event<int, bool>::Subscription _highlight;
    Engine::Reactive::Event<int>::Subscription _applied;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match

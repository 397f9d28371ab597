#pragma once

#include <memory>

#include "engine/Reactive/Disposable.h"
#include "engine/Scene/Node.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/AnimatorComponent.h"
#include "game/GamePlay/Data/FieldData.h"
#include "game/MVC_UI/Screens/Game/Match/TileView.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// One booster use played over the hit tiles, drawing each when the cut reaches it.
class IBoosterAnimation {
public:
    virtual ~IBoosterAnimation() = default;
    virtual Engine::Tasks::Task<void> Apply(GamePlay::Data::TileList tiles, GamePlay::Data::FieldDataPtr fieldData) = 0;
    // Seconds the whole animation takes, published before it starts.
    virtual float AnimationDuration() const = 0;
};

// What the three animations share: the animator they drive, the field's
// tiles, and waits that end with the animation's cancellation source.
class BoosterAnimationBase : public IBoosterAnimation, public Engine::Reactive::IDisposable {
public:
    BoosterAnimationBase(Engine::UI::AnimatorComponent* animator, std::shared_ptr<const TileViewList> tileViews,
                         std::shared_ptr<Engine::Tween::TweenManager> tweens);
    ~BoosterAnimationBase() override;
    void Dispose() override;
    // Ends the waits at once: the owner is going away.
    void Cancel() { _cancellationSource.Cancel(); }

protected:
    // Seconds of the animator's clip; 0 without it.
    float ClipLength(const std::string& clip) const;
    TileView* ViewAt(GamePlay::Data::Vector2 coordinates) const;
    // The tile as hit: a revealed tile is drawn as hit first, its formation comes later.
    static void DrawTile(TileView& view, const GamePlay::Data::TileDataPtr& tile, const GamePlay::Data::FieldData& field);
    // Whole milliseconds, truncated.
    Engine::Tasks::Task<void> Wait(float seconds);
    void SetTrigger(const std::string& trigger) const;
    void MoveAnimatorTo(Engine::Scene::Vec3 world) const;
    Engine::Scene::Node* AnimatorNode() const;

    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animator;
    std::shared_ptr<const TileViewList> _tileViews;
    std::shared_ptr<Engine::Tween::TweenManager> _tweens;
    Engine::Tasks::CancellationTokenSource _cancellationSource;
};

// Two cuts, one per tile, each as long as its clip.
class TwoInRowBoosterAnimation final : public BoosterAnimationBase {
public:
    static constexpr const char* FIRST_TRIGGER = "onFirstCut";
    static constexpr const char* SECOND_TRIGGER = "onSecondCut";
    static constexpr const char* FIRST_CLIP = "Cut";
    static constexpr const char* SECOND_CLIP = "Cut2";

    using BoosterAnimationBase::BoosterAnimationBase;
    Engine::Tasks::Task<void> Apply(GamePlay::Data::TileList tiles, GamePlay::Data::FieldDataPtr fieldData) override;
    float AnimationDuration() const override;

private:
    Engine::Tasks::Task<void> Cut(GamePlay::Data::TileDataPtr tile, GamePlay::Data::FieldDataPtr fieldData,
                                  const char* trigger, const char* clip);
};

// One cut over the square; its tiles drawn one after another while it runs.
class QuadSquareAnimation final : public BoosterAnimationBase {
public:
    static constexpr const char* _startMoving = "goToCut";
    static constexpr const char* _cutClipName = "Cutting";

    using BoosterAnimationBase::BoosterAnimationBase;
    ~QuadSquareAnimation() override;
    Engine::Tasks::Task<void> Apply(GamePlay::Data::TileList tiles, GamePlay::Data::FieldDataPtr fieldData) override;
    float AnimationDuration() const override;

private:
    Engine::Tween::Sequence _hitSequence;
};

// A run up the whole column from the bottom tile, drawing each hit tile on arrival.
class VerticalLineAnimation final : public BoosterAnimationBase {
public:
    static constexpr const char* _startMoving = "startMoving";
    static constexpr const char* _cutClipName = "IdleMoving";
    static constexpr float _animationMultiplier = 3.0F;
    static constexpr float _outLengthMultiplier = 10.0F;

    using BoosterAnimationBase::BoosterAnimationBase;
    ~VerticalLineAnimation() override;
    Engine::Tasks::Task<void> Apply(GamePlay::Data::TileList tiles, GamePlay::Data::FieldDataPtr fieldData) override;
    float AnimationDuration() const override;

private:
    Engine::Tween::Sequence _hitSequence;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match

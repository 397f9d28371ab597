/*
 * Plays the cut of each booster shape over the tile views of a field. An Apply finds the views by
 * tile coordinates, moves the shape's animator node onto them, fires its trigger and waits for the
 * clip. The two-in-row cut redraws a tile after each wait, while the other two redraw from a tween
 * sequence that runs beside a single wait. Views and nodes can go away in the meantime, so delayed
 * steps hold references and look them up again.
 */
#include <algorithm>

#include "engine/Tasks/Waits.h"
#include "engine/UI/NodeTweens.h"
#include "game/CoreUtilities/AnimatorExtension.h"
#include "game/CoreUtilities/TimeUtils.h"
#include "game/MVC_UI/Screens/Game/Match/IBoosterAnimation.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

using GamePlay::Data::FieldDataPtr;
using GamePlay::Data::TileDataPtr;
using GamePlay::Data::TileList;
using GamePlay::Data::Vector2;

BoosterAnimationBase::BoosterAnimationBase(Engine::UI::AnimatorComponent* animator,
                                           std::shared_ptr<const TileViewList> tileViews,
                                           std::shared_ptr<Engine::Tween::TweenManager> tweens)
    : _animator(animator), _tileViews(std::move(tileViews)), _tweens(std::move(tweens)) {}

BoosterAnimationBase::~BoosterAnimationBase() = default;

// Waits started after this take their token from the new source.
void BoosterAnimationBase::Dispose() { _cancellationSource = Engine::Tasks::CancellationTokenSource(); }

float BoosterAnimationBase::ClipLength(const std::string& clip) const {
    return CoreUtilities::AnimatorExtension::GetAnimationLength(_animator.Get(), clip);
}

// Scans the whole list and skips views that are gone. Null means that no live view has these
// coordinates, and callers must check for it.
TileView* BoosterAnimationBase::ViewAt(Vector2 coordinates) const {
    if (!_tileViews) return nullptr;
    for (const auto& ref : *_tileViews) {
        TileView* view = ref.Get();
        if (view != nullptr && view->Coordinates() == coordinates) return view;
    }
    return nullptr;
}

// A revealed tile is drawn as a hit one. Without a draw mode the view gets the invisible drawer,
// and a null tile leaves the view as it was.
void BoosterAnimationBase::DrawTile(TileView& view, const TileDataPtr& tile, const GamePlay::Data::FieldData& field) {
    if (!tile) return;
    GamePlay::Data::TileTypePtr state = tile->TileType;
    if (GamePlay::Data::Is<GamePlay::Data::TileRevealedType>(state)) {
        state = GamePlay::Data::NewTileType<GamePlay::Data::TileHitType>();
    }
    const auto drawer = field.DrawFieldMode ? field.DrawFieldMode->GetDrawer(state, 0)
                                            : GamePlay::Data::TileDrawerType::Invisible;
    view.Draw(drawer);
}

// A negative length becomes a wait of zero. The token is taken when the wait starts.
Engine::Tasks::Task<void> BoosterAnimationBase::Wait(float seconds) {
    return Engine::Tasks::Delay(std::max(0, CoreUtilities::TimeUtils::ToMilliseconds(seconds)), _cancellationSource.Token());
}

void BoosterAnimationBase::SetTrigger(const std::string& trigger) const {
    if (auto* component = _animator.Get(); component != nullptr && component->Animator() != nullptr) {
        component->Animator()->SetTrigger(trigger);
    }
}

Engine::Scene::Node* BoosterAnimationBase::AnimatorNode() const {
    auto* component = _animator.Get();
    return component != nullptr ? &component->GetNode() : nullptr;
}

void BoosterAnimationBase::MoveAnimatorTo(Engine::Scene::Vec3 world) const {
    if (Engine::Scene::Node* node = AnimatorNode()) node->SetPosition(world);
}

// ---------------------------------------------------------------- two in a row

float TwoInRowBoosterAnimation::AnimationDuration() const { return ClipLength(FIRST_CLIP) + ClipLength(SECOND_CLIP); }

// Only the first and last tiles are cut, one after the other. A single tile gets just the first
// cut, so it is not cut twice.
Engine::Tasks::Task<void> TwoInRowBoosterAnimation::Apply(TileList tiles, FieldDataPtr fieldData) {
    if (tiles.empty()) co_return;
    auto first = Cut(tiles.front(), fieldData, FIRST_TRIGGER, FIRST_CLIP);
    co_await std::move(first);
    if (tiles.size() > 1) {
        auto second = Cut(tiles.back(), fieldData, SECOND_TRIGGER, SECOND_CLIP);
        co_await std::move(second);
    }
}

// The tile and field data are taken by value because the coroutine still needs them after its
// wait.
Engine::Tasks::Task<void> TwoInRowBoosterAnimation::Cut(TileDataPtr tile, FieldDataPtr fieldData, const char* trigger,
                                                        const char* clip) {
    if (!tile) co_return;
    TileView* view = ViewAt(tile->Coordinates);
    if (view == nullptr) co_return;
    // The raw pointer may dangle after the wait, so the view is fetched again through this
    // reference before drawing.
    Engine::Scene::ComponentRef<TileView> keep(view);
    MoveAnimatorTo(view->GetNode().Position());
    SetTrigger(trigger);
    auto wait = Wait(ClipLength(clip));
    co_await std::move(wait);
    if (TileView* alive = keep.Get(); alive != nullptr && fieldData) DrawTile(*alive, tile, *fieldData);
}

// ---------------------------------------------------------------- quad square

QuadSquareAnimation::~QuadSquareAnimation() { _hitSequence.Kill(); }

float QuadSquareAnimation::AnimationDuration() const { return ClipLength(_cutClipName); }

// Puts the shape at the middle of the found tiles and redraws them one by one while the clip runs.
Engine::Tasks::Task<void> QuadSquareAnimation::Apply(TileList tiles, FieldDataPtr fieldData) {
    const float seconds = ClipLength(_cutClipName);
    const int count = static_cast<int>(tiles.size());
    // The first tile must have a view. This also guarantees at least one pair, so the average
    // below never divides by zero.
    if (tiles.empty() || !tiles.front() || ViewAt(tiles.front()->Coordinates) == nullptr) co_return;

    struct Pair {
        TileDataPtr tile;
        Engine::Scene::ComponentRef<TileView> view;
    };
    std::vector<Pair> pairs;
    Engine::Scene::Vec3 sum{};
    for (const auto& tile : tiles) {
        TileView* view = tile ? ViewAt(tile->Coordinates) : nullptr;
        if (view == nullptr) continue;
        const auto at = view->GetNode().Position();
        sum = {sum.X + at.X, sum.Y + at.Y, sum.Z + at.Z};
        pairs.push_back({tile, view});
    }
    const float n = static_cast<float>(pairs.size());
    // The average of the view positions: views at (0, 0), (1, 0), (0, 1) and (1, 1) put the shape
    // at (0.5, 0.5).
    MoveAnimatorTo({sum.X / n, sum.Y / n, sum.Z / n});
    SetTrigger(_startMoving);

    _hitSequence.Kill();
    if (_tweens) {
        _hitSequence = _tweens->CreateSequence();
        // The clip is shared out over all tiles passed in, also those without a view. With four
        // tiles and a 2 second clip the step is 0.5, so the redraws come at 0, 0.5, 1 and 1.5
        // seconds.
        const float step = seconds / static_cast<float>(count);
        for (const auto& pair : pairs) {
            _hitSequence.AppendCallback([pair, fieldData] {
                if (TileView* view = pair.view.Get(); view != nullptr && fieldData) DrawTile(*view, pair.tile, *fieldData);
            });
            _hitSequence.AppendInterval(step);
        }
        _hitSequence.Play();
    }
    // The wait, not the sequence, decides when Apply ends, so it takes the clip's length even
    // without a tween manager.
    auto wait = Wait(seconds);
    co_await std::move(wait);
}

// ---------------------------------------------------------------- vertical line

VerticalLineAnimation::~VerticalLineAnimation() { _hitSequence.Kill(); }

float VerticalLineAnimation::AnimationDuration() const { return ClipLength(_cutClipName) * _animationMultiplier; }

// Runs the shape along one whole column, from the highest row index to row 0, then out beyond it.
// In these coordinates x is the row and y the column. The boosted tile with the highest row picks
// the column, and the boosted tiles are redrawn as the shape reaches them.
Engine::Tasks::Task<void> VerticalLineAnimation::Apply(TileList tiles, FieldDataPtr fieldData) {
    TileDataPtr start;
    for (const auto& tile : tiles) {
        if (tile && (!start || tile->Coordinates.x > start->Coordinates.x)) start = tile;
    }
    if (!start || !fieldData) co_return;
    float lastRow = 0.0F;
    for (const auto& tile : fieldData->Tiles) {
        if (tile) lastRow = std::max(lastRow, tile->Coordinates.x);
    }
    const float column = start->Coordinates.y;
    std::vector<Vector2> line;
    // Row 0 is always included, so the line has at least one cell and front and back are valid.
    for (int row = static_cast<int>(lastRow); row >= 0; --row) line.push_back({static_cast<float>(row), column});

    TileView* bottom = ViewAt(line.front());
    if (bottom == nullptr) co_return;
    MoveAnimatorTo(bottom->GetNode().Position());
    SetTrigger(_startMoving);

    const float duration = AnimationDuration();
    const float half = duration * 0.5F;
    // Half the time goes to the cells and the rest to the run out. With 2 seconds and ten rows,
    // each cell gets 0.1 seconds and the run out 1 second.
    const float gap = half / static_cast<float>(line.size());
    const float runOut = duration - half;

    _hitSequence.Kill();
    Engine::Scene::Node* mover = AnimatorNode();
    const bool animate = _tweens && mover != nullptr;
    if (animate) _hitSequence = _tweens->CreateSequence();
    auto tweens = _tweens;
    Engine::Scene::NodeRef moverRef = mover != nullptr ? mover->Ref() : Engine::Scene::NodeRef();
    // Captures the manager and a node reference instead of this, since it is called later from the
    // sequence. It dereferences the manager, so it is only used when animate is true.
    auto moveTo = [tweens, moverRef](Engine::Scene::Vec3 to, float seconds) {
        if (Engine::Scene::Node* node = moverRef.Get()) {
            Engine::UI::NodeTweens::Move(*tweens, *node, {to.X, to.Y, to.Z}, seconds).SetEase(Engine::Tween::Ease::Linear);
        }
    };
    // A cell without a view is skipped along with its interval. The shape already stands on the
    // first cell, so its first move stays in place.
    for (const Vector2& at : line) {
        TileView* view = ViewAt(at);
        if (view == nullptr || !animate) continue;
        Engine::Scene::ComponentRef<TileView> ref(view);
        _hitSequence.AppendCallback([moveTo, ref, gap] {
            if (TileView* v = ref.Get()) moveTo(v->GetNode().Position(), gap);
        });
        _hitSequence.AppendInterval(gap);
        for (const auto& tile : tiles) {
            if (tile && tile->Coordinates == at) {
                // Appended after the interval, so the tile changes once the shape has arrived, not
                // when it sets off.
                _hitSequence.AppendCallback([ref, tile, fieldData] {
                    if (TileView* v = ref.Get()) DrawTile(*v, tile, *fieldData);
                });
                break;
            }
        }
    }
    // Without a view for row 0 there is nowhere to run out from. The sequence built so far is
    // dropped unplayed, and Apply ends without waiting.
    TileView* top = ViewAt(line.back());
    if (top == nullptr) {
        _hitSequence.Kill();
        co_return;
    }
    if (animate) {
        Engine::Scene::ComponentRef<TileView> topRef(top);
        _hitSequence.AppendCallback([moveTo, topRef, runOut] {
            if (TileView* v = topRef.Get()) {
                const auto p = v->GetNode().Position();
                moveTo({p.X, p.Y + _outLengthMultiplier, p.Z}, runOut);
            }
        });
        _hitSequence.AppendInterval(runOut);
        _hitSequence.Play();
    }
    // Covers the cells and the run out together: ten gaps of 0.1 plus 1 second make the full 2.
    auto wait = Wait(duration);
    co_await std::move(wait);
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match

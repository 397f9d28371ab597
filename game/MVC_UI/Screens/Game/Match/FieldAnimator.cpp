/*
 * Turns a list of changed tiles into an ordered run of view updates on one tween sequence. Play
 * writes the new types into the views during the call itself and queues only the drawing and the
 * emotions, so a view's type can be ahead of its picture. Tiles and views are matched by
 * coordinates, through the list given to Initialize. Play and PlayCollectAnimation share
 * _hitSequence, and each ends the running one before it starts its own. Without a tween manager
 * Play applies its steps at once and the collect animation is skipped.
 */
#include "game/MVC_UI/Screens/Game/Match/FieldAnimator.h"

#include <cmath>
#include <limits>
#include <vector>

#include "game/CoreUtilities/DebugManager.h"
#include "game/GamePlay/Extensions/TileDataExtension.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {
namespace {

using namespace GamePlay::Data;
using GamePlay::Extensions::TileDataExtension;

// Null entries add nothing here, though they still count in the size of the list that callers add
// to this result.
int CountRevealed(const TileList& tiles) {
    int r = 0;
    for (const auto& tile : tiles) r += tile && Is<TileRevealedType>(tile->TileType) ? 1 : 0;
    return r;
}

}  // namespace

void FieldAnimator::Initialize(std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> gameplayTimeService,
                               std::shared_ptr<const TileViewList> tileViews) {
    _gameplayTimeService = std::move(gameplayTimeService);
    // _tileViews is kept non-null, because ViewOf dereferences it unchecked; a null list becomes
    // an empty one, in which no view is found.
    _tileViews = tileViews ? std::move(tileViews) : std::make_shared<const TileViewList>();
}

// Linear search by exact coordinates. The result is null for a null tile, for a view that is gone
// and for a tile outside the grid, so callers check it before use.
TileView* FieldAnimator::ViewOf(const TileDataPtr& tile) const {
    if (!tile) return nullptr;
    for (const auto& ref : *_tileViews) {
        TileView* view = ref.Get();
        if (view != nullptr && view->Coordinates() == tile->Coordinates) return view;
    }
    return nullptr;
}

// A revealed tile counts twice because it is drawn twice, first as hit and then as revealed. Four
// changed tiles, two of them revealed, with a gap of 0.1 give 0.1 * (4 + 2) = 0.6.
float FieldAnimator::GetDuration(const TileList& changed) const {
    if (!_gameplayTimeService) return 0.0F;
    const int n = static_cast<int>(changed.size());
    return _gameplayTimeService->HitTileAnimationGap * static_cast<float>(n + CountRevealed(changed));
}

// previous must run parallel to changed, as it is read by the same index. Boosted tiles take
// precedence over the scan of the list. If that scan skips every entry, the first one is returned,
// and it may be null.
TileDataPtr FieldAnimator::FindHitTile(const TileList& changed, const std::vector<TileTypePtr>& previous) const {
    if (changed.empty()) return nullptr;
    TileList boosted;
    for (const auto& tile : changed) {
        if (tile && tile->IsBoosted) boosted.push_back(tile);
    }
    if (!boosted.empty()) {
        // The centre is the mean of the boosted coordinates, and the tile nearest to it wins:
        // (2,1), (2,2), (2,3) average to (2,2), the middle tile. In a two by two square all four
        // are equally far from the centre, and the strict comparison keeps the first in the list.
        float cx = 0.0F, cy = 0.0F;
        for (const auto& tile : boosted) cx += tile->Coordinates.x, cy += tile->Coordinates.y;
        cx /= static_cast<float>(boosted.size());
        cy /= static_cast<float>(boosted.size());
        TileDataPtr best;
        float bestDistance = std::numeric_limits<float>::max();
        for (const auto& tile : boosted) {
            const float d = std::hypot(tile->Coordinates.x - cx, tile->Coordinates.y - cy);
            if (d < bestDistance) best = tile, bestDistance = d;
        }
        return best;
    }
    // A fence is never shot, and a revealed tile that was already found as hit is the
    // formation completed by the shot, not the shot itself.
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const auto& tile = changed[i];
        if (!tile || Is<TileFenceType>(tile->TileType)) continue;
        if (Is<TileRevealedType>(tile->TileType) && Is<TileHitType>(previous[i])) continue;
        return tile;
    }
    return changed.front();
}

void FieldAnimator::Play(const TileList& changed, const FieldData& fieldData) {
    if (!_tweens || !_gameplayTimeService) {
        DebugManager::WriteError("[FieldAnimator] : not set up; the tiles are drawn at once.");
    }
    // An earlier sequence of this field is finished first, so no tile is drawn out of order.
    if (_hitSequence.IsActive()) _hitSequence.Complete();
    // The types the views held before this shot. They have to be read before pass 1 overwrites
    // them, since FindHitTile uses them to tell a tile already hit from a new one. A tile without
    // a view still pushes a null, which keeps the indexes in line with changed.
    std::vector<TileTypePtr> previous;
    previous.reserve(changed.size());
    for (const auto& tile : changed) {
        TileView* view = ViewOf(tile);
        previous.push_back(view != nullptr ? view->TileType() : nullptr);
    }

    const int n = static_cast<int>(changed.size());
    const int r = CountRevealed(changed);
    const float gap = _gameplayTimeService ? _gameplayTimeService->HitTileAnimationGap : 0.0F;
    const float delay = _gameplayTimeService ? _gameplayTimeService->HitAnimationsDelay : 0.0F;
    // Each revealed tile weighs three here, once in n and twice more in 2 * r. Five tiles with two
    // revealed give 5 + 4 = 9, so a delay of 0.9 makes an interval of 0.1. An empty list would
    // give zero, hence the fallback to 1.
    const int divisor = n + 2 * r == 0 ? 1 : n + 2 * r;
    const float interval = delay / static_cast<float>(divisor);

    // One queued update: either a drawer or an emotion is applied, then the sequence waits for
    // after. The view is held by a ComponentRef, as it may be destroyed before its turn comes.
    struct Step {
        Engine::Scene::ComponentRef<TileView> view;
        TileDrawerType drawer = TileDrawerType::Invisible;
        bool emotion = false;
        SheepEmotionType feeling = SheepEmotionType::Aware;
        float after = 0.0F;
    };
    std::vector<Step> steps;
    const IDrawFieldMode* mode = fieldData.DrawFieldMode.get();
    auto drawerOf = [mode](const TileTypePtr& state) {
        return mode != nullptr ? mode->GetDrawer(state, 0) : TileDrawerType::Invisible;
    };
    if (mode == nullptr) DebugManager::WriteError("[FieldAnimator] : the field has no draw mode.");

    // Pass 1: everything but fences; a revealed tile is drawn as hit first.
    for (const auto& tile : changed) {
        if (!tile || Is<TileFenceType>(tile->TileType)) continue;
        TileView* view = ViewOf(tile);
        if (view == nullptr) continue;
        TileTypePtr state = tile->TileType;
        if (Is<TileRevealedType>(state)) state = NewTileType<TileHitType>();
        view->SetType(state);
        steps.push_back({view, drawerOf(state), false, {}, interval});
    }
    // Passes 2 and 3: the revealed formation, then its fence.
    for (const bool fences : {false, true}) {
        // The whole formation is queued before any part of the fence, which is why the list is
        // walked twice. A revealed tile gets its second step here, after the hit picture from pass
        // 1.
        for (const auto& tile : changed) {
            if (!tile) continue;
            const bool wanted = fences ? Is<TileFenceType>(tile->TileType) : Is<TileRevealedType>(tile->TileType);
            if (!wanted) continue;
            TileView* view = ViewOf(tile);
            if (view == nullptr) continue;
            view->SetType(tile->TileType);
            steps.push_back({view, drawerOf(tile->TileType), false, {}, interval});
        }
    }
    // The sheep still on the field react to the shot.
    if (const TileDataPtr hitTile = FindHitTile(changed, previous)) {
        // With no hit tile there is no reaction, and EmotionAnimationsDelay keeps its earlier
        // value. Otherwise a gap of 0.1 and eight sheep publish 0.8.
        int sheepCount = 0;
        for (const auto& tile : fieldData.Tiles) {
            if (!tile || !(Is<TileSheepType>(tile->TileType) || Is<TileHitType>(tile->TileType))) continue;
            ++sheepCount;
            TileView* view = ViewOf(tile);
            if (view == nullptr) continue;
            const TileDrawerType drawer = drawerOf(tile->TileType);
            const SheepEmotionType feeling = TileDataExtension::GetEmotion(tile, hitTile, static_cast<int>(drawer));
            steps.push_back({view, drawer, true, feeling, gap});
        }
        if (_gameplayTimeService) _gameplayTimeService->EmotionAnimationsDelay = gap * static_cast<float>(sheepCount);
    }

    if (!_tweens) {
        // The steps run in the same order as in the sequence, so a tile with two draws ends on its
        // last one, the revealed picture.
        for (const Step& step : steps) {
            if (TileView* view = step.view.Get()) step.emotion ? view->ApplyEmotion(step.feeling) : view->Draw(step.drawer);
        }
        return;
    }
    _hitSequence = _tweens->CreateSequence();
    for (const Step& step : steps) {
        // The step is captured by value because the steps vector is gone once Play returns, while
        // the callbacks run later.
        _hitSequence.AppendCallback([step] {
            if (TileView* view = step.view.Get()) step.emotion ? view->ApplyEmotion(step.feeling) : view->Draw(step.drawer);
        });
        _hitSequence.AppendInterval(step.after);
    }
}

// The running sequence is killed here, not completed as in Play, and this happens even when no
// collect animation can follow.
void FieldAnimator::PlayCollectAnimation(const TileList& playerTiles, int coinsPerSheep) {
    if (_hitSequence.IsActive()) _hitSequence.Kill();
    if (!_tweens) {
        DebugManager::WriteError("[FieldAnimator] : not set up; no collect animation.");
        return;
    }
    _hitSequence = _tweens->CreateSequence();
    for (const auto& tile : playerTiles) {
        if (!tile || !Is<TileSheepType>(tile->TileType)) continue;
        TileView* view = ViewOf(tile);
        if (view == nullptr) continue;
        // Amounts are set on the views right away; only the coin animations are queued, 0.2 apart,
        // so three sheep start at 0, 0.2 and 0.4.
        view->SetCoinsAmount(coinsPerSheep);
        const Engine::Scene::ComponentRef<TileView> ref(view);
        _hitSequence.AppendCallback([ref] {
            if (TileView* v = ref.Get()) v->PlayCoinAnimation();
        });
        _hitSequence.AppendInterval(0.2F);
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match

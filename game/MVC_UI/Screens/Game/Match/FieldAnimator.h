#pragma once

#include <memory>

#include "engine/Scene/Node.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenManager.h"
#include "game/GamePlay/Data/FieldData.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/MVC_UI/Screens/Game/Match/TileView.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

// The timed redraw of one field: the changed tiles one after another (found
// sheep as hit first, then the revealed formation, then its fence), then the
// reaction of every sheep left on the field; and the coin collect over the
// surviving sheep after a win. The times are published in the time service
// before Play returns, as the match engine reads them within the same shot.
// Main thread only.
class FieldAnimator : public Engine::Scene::Component {
public:
    void Construct(std::shared_ptr<Engine::Tween::TweenManager> tweens) { _tweens = std::move(tweens); }
    void Initialize(std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> gameplayTimeService,
                    std::shared_ptr<const TileViewList> tileViews);

    float GetDuration(const GamePlay::Data::TileList& changed) const;
    void Play(const GamePlay::Data::TileList& changed, const GamePlay::Data::FieldData& fieldData);
    void PlayCollectAnimation(const GamePlay::Data::TileList& playerTiles, int coinsPerSheep);

    const Engine::Tween::Sequence& HitSequence() const { return _hitSequence; }

protected:
    void OnDestroy() override { _hitSequence.Kill(); }

private:
    TileView* ViewOf(const GamePlay::Data::TileDataPtr& tile) const;
    // The shot tile of a redraw: the booster's centre for a boosted shot, else the
    // tile that was shot rather than the formation or fence it completed.
    GamePlay::Data::TileDataPtr FindHitTile(const GamePlay::Data::TileList& changed,
                                            const std::vector<GamePlay::Data::TileTypePtr>& previous) const;

    Engine::Tween::Sequence _hitSequence;
    std::shared_ptr<Engine::Tween::TweenManager> _tweens;
    std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> _gameplayTimeService;
    std::shared_ptr<const TileViewList> _tileViews = std::make_shared<const TileViewList>();
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match

#pragma once

#include <memory>
#include <vector>

#include "engine/Scene/Node.h"
#include "engine/Tasks/Task.h"
#include "game/GamePlay/Data/FieldData.h"

namespace QuorvexGames::Ramfold::GamePlay {
class GameplayBoosterService;
}

namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match {

class TileView;
using TileViewList = std::vector<Engine::Scene::ComponentRef<TileView>>;

// The booster animations of one field. A field without one skips straight to
// its field animation.
class IBoosterAnimatorsContainer {
public:
    virtual ~IBoosterAnimatorsContainer() = default;
    // Called for every new grid of the field.
    virtual void Initialize(std::shared_ptr<GamePlay::GameplayBoosterService> boosterService,
                            std::shared_ptr<const TileViewList> tileViews) = 0;
    // The animation of the active booster over the boosted tiles; ends when the
    // field may draw the shot.
    virtual Engine::Tasks::Task<void> Play(GamePlay::Data::TileList boostedTiles,
                                           GamePlay::Data::FieldDataPtr fieldData) = 0;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game::Match

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random/Random.h"
#include "game/GamePlay/Data/DebugPreGameData.h"
#include "game/GamePlay/Data/Tile.h"
#include "game/GamePlay/Data/UserFieldData.h"
#include "game/Services/Configs/Interfaces/IBattleFieldLayoutConfig.h"
#include "game/Services/Configs/Interfaces/IBoardConfig.h"
#include "game/Services/Shuffle/FormationsBuilder.h"
#include "game/Services/Shuffle/InternalShuffleData/TileInternal.h"

namespace QuorvexGames::Ramfold::Services::Shuffle {

// Hides the board's sheep formations on the level's layout so that no two
// formations touch, not even at a corner.
class Shuffle {
public:
    // The orientation generator gets a fresh seed from the platform.
    Shuffle(std::shared_ptr<const Configs::IBoardConfig> boardConfig,
            std::shared_ptr<const Configs::IBattleFieldLayoutConfig> battlefieldLayout);
    Shuffle(std::shared_ptr<const Configs::IBoardConfig> boardConfig,
            std::shared_ptr<const Configs::IBattleFieldLayoutConfig> battlefieldLayout, std::uint64_t orientationSeed);

    // Randomised placement with retries; the scored placement when it cannot fit everything.
    std::shared_ptr<GamePlay::Data::UserFieldData> DoShuffle_Old(const std::string& userID);
    // Scored placement: every formation goes to its most hemmed-in valid line, or is skipped.
    std::shared_ptr<GamePlay::Data::UserFieldData> DoShuffle(const std::string& userID);

    // One tile per cell; a missing layout is logged and replaced by the 2 x 2 debug layout.
    GamePlay::Data::TileGrid GetTilesFromArray(const GamePlay::Data::Grid2D<int>& layout) const;
    std::shared_ptr<GamePlay::Data::UserFieldData> GetEmptyField(const std::string& userID) const;

    static GamePlay::Data::TileTypePtr GetTileTypeByInt(int code);
    static GamePlay::Data::TileTypePtr GetTileTypeByEnum(InternalShuffleData::TileStatusEnum status);
    static GamePlay::Data::TileDrawerType GetTileDrawer(int code);
    static InternalShuffleData::TileStatusEnum GetStyleStatus(int code);

    // Dev builds only (configured with -DRAMFOLD_DEFAULT_ENV=Dev): a caller turns the switch on
    // here to place on the 8 x 7 debug layout. Elsewhere it is refused and stays off, so a
    // production field is always the configured one.
    void SetCheatMode(bool enabled);
    bool IsCheatMode() const { return isCheatMode; }

private:
    GamePlay::Data::Grid2D<int> CurrentLayout() const;
    FormationList PrepareFormations();
    void CreateTilesList(const GamePlay::Data::Grid2D<int>& layout);
    bool TryPlaceFormation(const FormationMatrix& formation);
    bool FindNearestTilesToFormation(const FormationMatrix& formation, InternalShuffleData::GridPosition start);
    // Indexes of the up to eight cells within _allowedDistance of the cell.
    void FindNearestTilesToTile(InternalShuffleData::GridPosition cell, std::vector<int>& nearest) const;
    // True when one of the cells holds a placed sheep.
    bool CheckNearestTiles(const std::vector<int>& nearest, std::size_t from) const;
    void CleanBorders();
    std::vector<int> GetListEmptyTiles() const;
    static int GetSheepAmountInFormation(const FormationMatrix& formation);
    int IndexOf(InternalShuffleData::GridPosition cell) const;

    std::shared_ptr<const Configs::IBoardConfig> _boardConfig;
    std::shared_ptr<const Configs::IBattleFieldLayoutConfig> _battlefieldLayout;
    FormationsBuilder _formationsBuilder;
    GamePlay::Data::DebugPreGameData _pregameDataDebug;
    // One generator for every orientation, so formations made together are oriented independently.
    Engine::RandomGenerator _orientationRandom;
    std::vector<InternalShuffleData::TileInternal> _tilerGridList;
    int _tilerRows = 0;
    int _tilerColumns = 0;
    float _allowedDistance = 1.5F;
    bool isCheatMode = false;
};

}  // namespace QuorvexGames::Ramfold::Services::Shuffle

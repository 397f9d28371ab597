#pragma once

#include <memory>

#include "game/GamePlay/Data/PreGameData.h"
#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/Services/Configs/Interfaces/ITileSpritesConfig.h"

namespace QuorvexGames::Ramfold::MVC::Screens::PreGame {

// The tile pictures and the shuffled field the pre-game screen shows.
class PreGameModel : public BaseUIModel {
public:
    // Null when the pictures could not be had: the grid is drawn plain.
    const std::shared_ptr<const Services::Configs::ITileSpritesConfig>& TileSpritesData() const { return _tileSpritesData; }
    void SetTileSpritesData(std::shared_ptr<const Services::Configs::ITileSpritesConfig> data) {
        _tileSpritesData = std::move(data);
        ModelUpdated();
    }

    // None until the first shuffle.
    const std::shared_ptr<const GamePlay::Data::PreGameData>& PreGameplayData() const { return _preGameplayData; }
    void SetPreGameplayData(std::shared_ptr<const GamePlay::Data::PreGameData> data) {
        _preGameplayData = std::move(data);
        ModelUpdated();
    }

private:
    std::shared_ptr<const Services::Configs::ITileSpritesConfig> _tileSpritesData;
    std::shared_ptr<const GamePlay::Data::PreGameData> _preGameplayData;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::PreGame

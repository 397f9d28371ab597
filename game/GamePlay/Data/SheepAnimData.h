#pragma once

#include <map>
#include <string_view>

#include "game/GamePlay/Data/SheepEmotionType.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

// Animator parameters the tile views trigger. Our animators address parameters by
// name, so the id of a parameter is its name (constant-initialised, safe from any static).
class SheepAnimData {
public:
    static constexpr std::string_view Hit = "goPartlyVisibleSheep";
    static constexpr std::string_view Hidden = "goHovered";
    static constexpr std::string_view Revealed = "goUncoverSheep";
    static constexpr std::string_view Miss = "goEmptyTile";
    static constexpr std::string_view WaterBlocker = "goWaterBlocker";
    static constexpr std::string_view RockBlocker = "goRockBlocker";

    static const std::map<SheepEmotionType, std::string_view>& EmotionTypes();
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data

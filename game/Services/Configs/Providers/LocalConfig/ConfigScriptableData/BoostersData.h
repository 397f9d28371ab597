#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Render/Sprite.h"
#include "game/Services/Configs/Interfaces/BoosterName.h"
#include "game/Services/Configs/Interfaces/BoosterUsageType.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsAsset.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// One booster of the catalogue.
struct BoosterInfo {
    int ID = 0;
    BoosterName Name = BoosterName::TrimmerStrike;
    Engine::Render::Sprite Logo;
    Engine::Render::Sprite UsageSprite;
    std::string LevelupBoosterAnimation;  // asset key of the level-up popup's animated template
    std::string Title;
    std::string Description;
    Configs::BoosterUsageType BoosterUsageType = Configs::BoosterUsageType::TwoInRow;
};

void from_json(const nlohmann::json& json, BoosterInfo& info);

// The booster catalogue.
class BoostersData : public SettingsAsset {
public:
    static constexpr std::string_view ASSET_KEY = "BoostersData";

    const std::vector<BoosterInfo>& Booster() const { return _booster; }

    // First entry with the id or name; null when there is none. Owned by the catalogue.
    const BoosterInfo* GetBoosterByID(int id) const;
    const BoosterInfo* GetBoosterByName(BoosterName name) const;
    // The entry's name as text ("TrimmerStrike", ...); none when no entry has the id.
    std::optional<std::string> GetBoosterNameByID(int id) const;
    // Callers pass catalogue ids only; another id is logged and answers TrimmerStrike.
    BoosterName GetBoosterEnumNameByID(int id) const;

    friend void from_json(const nlohmann::json& json, BoostersData& data);

private:
    std::vector<BoosterInfo> _booster;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData

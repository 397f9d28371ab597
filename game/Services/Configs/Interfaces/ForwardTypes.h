#pragma once

// Types the configuration interfaces only name: the field grid and tile
// drawers of the match engine, pictures of the platform layer and the settings
// asset parts of the local provider. Their owners define them.

namespace Engine::Render {
struct Sprite;
}  // namespace Engine::Render

namespace QuorvexGames::Ramfold::GamePlay::Data {
template <class T>
class Grid2D;
enum class TileDrawerType : int;
}  // namespace QuorvexGames::Ramfold::GamePlay::Data

namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData {
class ObjectStates;
class ObjectState;
class SettingsViewState;
}  // namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {
class TileSpriteEntry;
class LevelItem;
class LevelData;
class LevelUpProgressData;
class LevelGameplayData;
class LevelGameplayRewardsData;
class LevelUpRewardsData;
class LevelSheepEnergyData;
}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData

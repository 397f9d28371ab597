#pragma once

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// One booster slot as the level-up popup pictures it.
class LevelUpBoosterSlotData {
public:
    LevelUpBoosterSlotData(int id, bool isOpen) : Id(id), IsOpen(isOpen) {}

    int Id;
    bool IsOpen;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp

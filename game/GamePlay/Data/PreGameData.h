#pragma once

#include <memory>
#include <vector>

#include "game/GamePlay/Data/UserFieldData.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

// The pre-game fields handed to a match: the user's first, then the bot's.
class PreGameData {
public:
    const std::vector<std::shared_ptr<UserFieldData>>& UserFieldDatas() const { return _userFieldDatas; }
    void AddUser(std::shared_ptr<UserFieldData> userFieldData);

private:
    std::vector<std::shared_ptr<UserFieldData>> _userFieldDatas;
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data

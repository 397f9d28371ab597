#include "game/GamePlay/Data/PreGameData.h"

#include <utility>

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::GamePlay::Data {

void PreGameData::AddUser(std::shared_ptr<UserFieldData> userFieldData) {
    // A missing entry would become a field without owner or tiles; keep it out.
    if (!userFieldData) {
        DebugManager::WriteError("[PreGameData] : AddUser got no user field data, ignored.");
        return;
    }
    _userFieldDatas.push_back(std::move(userFieldData));
}

}  // namespace QuorvexGames::Ramfold::GamePlay::Data

#pragma once

#include <vector>

namespace QuorvexGames::Ramfold::Services::BotService {

class BotBehaviourExtension {
public:
    // Weights of 2, 3, 4 ... opening misses. The first index whose running total reaches the
    // draw wins, so the first entry also wins a draw of 0. 0 for an empty list.
    static int GetMovesToMiss(const std::vector<int>& weights);
};

}  // namespace QuorvexGames::Ramfold::Services::BotService

#include "game/Services/BotService/BotBehaviourExtension.h"

#include "engine/Random/Random.h"

namespace QuorvexGames::Ramfold::Services::BotService {

int BotBehaviourExtension::GetMovesToMiss(const std::vector<int>& weights) {
    if (weights.empty()) return 0;
    int total = 0;
    for (int weight : weights) total += weight;
    // Range gives its lower bound for an empty range, so a total of 0 draws 0.
    const int draw = Engine::Random::Range(0, total);
    int runningTotal = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        runningTotal += weights[i];
        if (runningTotal >= draw) return static_cast<int>(i) + 2;
    }
    // Only negative weights get here: plan no opening misses.
    return 0;
}

}  // namespace QuorvexGames::Ramfold::Services::BotService

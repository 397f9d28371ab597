#include "game/Services/BotService/BotBehaviourExtension.h"

#include <algorithm>
#include <limits>

#include "engine/Random/Random.h"

namespace QuorvexGames::Ramfold::Services::BotService {

int BotBehaviourExtension::GetMovesToMiss(const std::vector<int>& weights) {
    if (weights.empty()) return 0;
    // Summed in 64 bits: weights near the int limit must not wrap.
    long long total = 0;
    for (int weight : weights) total += weight;
    // Range gives its lower bound for an empty range, so a total of 0 draws 0.
    long long draw = 0;
    if (total > std::numeric_limits<int>::max()) {
        draw = static_cast<long long>(Engine::Random::Shared().NextU64() % static_cast<unsigned long long>(total));
    } else {
        draw = Engine::Random::Range(0, static_cast<int>(std::max<long long>(total, 0)));
    }
    long long runningTotal = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        runningTotal += weights[i];
        if (runningTotal >= draw) return static_cast<int>(i) + 2;
    }
    // Only negative weights get here: plan no opening misses.
    return 0;
}

}  // namespace QuorvexGames::Ramfold::Services::BotService

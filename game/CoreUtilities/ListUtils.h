#pragma once

#include <stdexcept>
#include <vector>

#include "engine/Random/Random.h"

namespace QuorvexGames::Ramfold::CoreUtilities {

class ListUtils {
public:
    // A uniformly drawn element, with the engine's shared generator. An empty
    // list is a programming error (std::out_of_range).
    template <typename T>
    static T GetRandom(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("ListUtils::GetRandom on an empty list");
        const int index = Engine::Random::Range(0, static_cast<int>(list.size()));
        return list.at(static_cast<std::size_t>(index));
    }
};

}  // namespace QuorvexGames::Ramfold::CoreUtilities

#pragma once

#include <cmath>

namespace QuorvexGames::Ramfold::CoreUtilities {

class FloatUtils {
public:
    static constexpr float TOLERANCE = 0.001F;

    // True when the values differ by strictly less than TOLERANCE.
    static bool IsFloatsEqual(float first, float second) { return std::fabs(first - second) < TOLERANCE; }
};

}  // namespace QuorvexGames::Ramfold::CoreUtilities

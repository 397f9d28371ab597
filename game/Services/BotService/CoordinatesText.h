#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "game/GamePlay/Data/Vector2.h"

namespace QuorvexGames::Ramfold::Services::BotService {

// Whole coordinates print without a fraction, as "2", not "2.000000".
inline std::string CoordinateText(float value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e9F) {
        return std::to_string(static_cast<long long>(value));
    }
    std::ostringstream text;
    text << value;
    return text.str();
}

// "(X: {row}, Y: {column}),"
inline std::string CoordinatesText(const GamePlay::Data::Vector2& coordinates) {
    return "(X: " + CoordinateText(coordinates.x) + ", Y: " + CoordinateText(coordinates.y) + "),";
}

}  // namespace QuorvexGames::Ramfold::Services::BotService

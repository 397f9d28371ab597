#pragma once

#include <array>

#include "game/GamePlay/Data/Vector2.h"

namespace QuorvexGames::Ramfold::GamePlay::Extensions {

// A screen rectangle: its minimum corner and its size.
struct ScreenRect {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// World corners of a UI element: bottom-left, top-left, top-right, bottom-right.
using WorldCorners = std::array<Data::Vector2, 4>;

class MatchFieldExtension {
public:
    // Strictly inside: points on the edge belong to no tile.
    static bool IsInsideTile(const ScreenRect& rect, const Data::Vector2& screenPoint);
    static bool IsInsideUIRect(const WorldCorners& corners, const Data::Vector2& worldPoint);
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Extensions

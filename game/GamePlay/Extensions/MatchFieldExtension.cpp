/*
 * Tests whether a point lies within a rectangle, given either as a corner with a size or as four
 * corners.
 */
#include "game/GamePlay/Extensions/MatchFieldExtension.h"

namespace QuorvexGames::Ramfold::GamePlay::Extensions {

bool MatchFieldExtension::IsInsideTile(const ScreenRect& rect, const Data::Vector2& screenPoint) {
    // With xMin 10 and width 20, both x = 10 and x = 30 are outside.
    return screenPoint.x > rect.xMin && screenPoint.x < rect.xMin + rect.width && screenPoint.y > rect.yMin &&
           screenPoint.y < rect.yMin + rect.height;
}

bool MatchFieldExtension::IsInsideUIRect(const WorldCorners& corners, const Data::Vector2& worldPoint) {
    // Three corners are enough only while the sides run parallel to the axes.
    const Data::Vector2& bottomLeft = corners[0];
    const Data::Vector2& topLeft = corners[1];
    const Data::Vector2& bottomRight = corners[3];
    return worldPoint.x > bottomLeft.x && worldPoint.x < bottomRight.x && worldPoint.y > bottomLeft.y &&
           worldPoint.y < topLeft.y;
}

}  // namespace QuorvexGames::Ramfold::GamePlay::Extensions

/*
 * Runs one table of points through a screen rectangle and through four world corners and expects
 * the same verdict from both, with points on an edge counted as outside.
 */
#include <gtest/gtest.h>

#include "game/GamePlay/Extensions/MatchFieldExtension.h"

namespace {

using QuorvexGames::Ramfold::GamePlay::Data::Vector2;
using namespace QuorvexGames::Ramfold::GamePlay::Extensions;

TEST(MatchFieldExtensionTest, PointsMustLieStrictlyInside) {
    // Read as position and size, x spans 10 to 110 and y 20 to 70, the same box as the corners.
    const ScreenRect rect{10, 20, 100, 50};
    const WorldCorners corners{{{10, 20}, {10, 70}, {110, 70}, {110, 20}}};
    const std::pair<Vector2, bool> points[] = {
        {{60, 45}, true},   {{10, 45}, false}, {{110, 45}, false}, {{60, 20}, false},
        {{60, 70}, false},  {{9, 45}, false},  {{60, 71}, false},  {{10.5f, 20.5f}, true},
    };
    for (const auto& [point, inside] : points) {
        EXPECT_EQ(MatchFieldExtension::IsInsideTile(rect, point), inside) << point.x << "," << point.y;
        EXPECT_EQ(MatchFieldExtension::IsInsideUIRect(corners, point), inside) << point.x << "," << point.y;
    }
}

}  // namespace

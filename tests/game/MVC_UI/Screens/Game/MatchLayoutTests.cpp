#include <gtest/gtest.h>

#include "game/MVC_UI/Screens/Game/Match/MatchField.h"
#include "game/MVC_UI/Screens/Game/Match/SheepMover.h"
#include "game/MVC_UI/Screens/Game/Match/TileView.h"

namespace {

using QuorvexGames::Ramfold::MVC::Screens::Game::Match::MatchField;
using QuorvexGames::Ramfold::MVC::Screens::Game::Match::SheepMover;
using QuorvexGames::Ramfold::MVC::Screens::Game::Match::TileView;

TEST(MatchFieldLayout, TileSizeFollowsTheTileCountAndCentresTheGrid) {
    struct Case {
        float w, h, columns, rows;
        int tiles;
        float size;
    };
    // 7 x 9 area: the smaller side is 7, the multiplier steps with the tile count.
    for (const Case& c : {Case{7, 9, 4, 4, 16, 1.3F}, Case{7, 9, 5, 5, 25, 1.2F}, Case{7, 9, 5, 4, 17, 1.2F},
                          Case{7, 9, 6, 5, 26, 1.1F}, Case{7, 9, 6, 6, 36, 1.1F}, Case{7, 9, 5, 8, 40, 1.0F},
                          Case{7, 7, 5, 8, 40, 0.875F}}) {
        const auto layout = MatchField::ComputeLayout({0, 0, c.w, c.h}, {c.columns, c.rows}, c.tiles, 1.0F);
        EXPECT_NEAR(layout.TileSize, c.size, 1e-5) << c.columns << "x" << c.rows;
    }
    // 40 tiles in a 7-wide area whose grid fits: one unit, view scale 0.8.
    EXPECT_NEAR(MatchField::ComputeLayout({0, 0, 7, 9}, {5, 5}, 40, 1.0F).TileSize, 1.0F, 1e-5);
    EXPECT_NEAR(1.0F / TileView::NATIVE_SIZE, 0.8F, 1e-6);

    // The 5 x 5 example: first centre 1.1 right of the left edge, 2.1 below the top.
    const auto five = MatchField::ComputeLayout({10, 20, 7, 9}, {5, 5}, 25, 1.0F);
    EXPECT_NEAR(five.StartCorner.X - 10.0F, 1.1F, 1e-5);
    EXPECT_NEAR(29.0F - five.StartCorner.Y, 2.1F, 1e-5);
    EXPECT_NEAR(4 * five.TileSize, 4.8F, 1e-5);
}

// 8 x 8 and the largest layout of the tuning content (9 columns, 11 rows) stay inside the area.
TEST(MatchFieldLayout, LargeGridsFitInsideTheSpawnArea) {
    struct Case {
        float columns, rows;
        int tiles;
    };
    for (const Case& c : {Case{8, 8, 64}, Case{8, 7, 56}, Case{9, 11, 99}, Case{11, 9, 99}}) {
        const float w = 5.125F, h = 4.48F;
        const auto layout = MatchField::ComputeLayout({-2.5F, -2.0F, w, h}, {c.columns, c.rows}, c.tiles, 1.0F);
        const float t = layout.TileSize;
        const float left = layout.StartCorner.X - t / 2;
        const float right = layout.StartCorner.X + (c.columns - 0.5F) * t;
        const float top = layout.StartCorner.Y + t / 2;
        const float bottom = layout.StartCorner.Y - (c.rows - 0.5F) * t;
        EXPECT_GE(left, -2.5F - 1e-4) << c.columns << "x" << c.rows;
        EXPECT_LE(right, -2.5F + w + 1e-4) << c.columns << "x" << c.rows;
        EXPECT_LE(top, -2.0F + h + 1e-4) << c.columns << "x" << c.rows;
        EXPECT_GE(bottom, -2.0F - 1e-4) << c.columns << "x" << c.rows;
        // Centred.
        EXPECT_NEAR((left + right) / 2, -2.5F + w / 2, 1e-4);
        EXPECT_NEAR((top + bottom) / 2, -2.0F + h / 2, 1e-4);
    }
}

TEST(SheepMoverArc, TheArcFlattensCloseBelowTheTopPanel) {
    struct Case {
        float screenY;  // pixels, y up, on the reference screen
        float multiplier, time;
    };
    const float panel = 1920.0F - 600.0F;
    for (const Case& c : {Case{panel - 200.0F, 200.0F / 950.0F, 0.7F}, Case{panel - 1000.0F, 1.0F, 1.0F},
                          Case{panel - 855.0F, 0.9F, 0.9F}, Case{panel + 100.0F, 0.0F, 0.7F}}) {
        const auto [m, time] = SheepMover::ArcScaling({1080.0F, 1920.0F}, c.screenY);
        EXPECT_NEAR(m, c.multiplier, 1e-5) << c.screenY;
        EXPECT_NEAR(time, c.time, 1e-5) << c.screenY;
    }
    // Half the reference size: the same places in screen shares give the same arc.
    const auto [m, time] = SheepMover::ArcScaling({540.0F, 960.0F}, (panel - 200.0F) / 2.0F);
    EXPECT_NEAR(m, 200.0F / 950.0F, 1e-5);
    EXPECT_NEAR(time, 0.7F, 1e-5);
}

}  // namespace

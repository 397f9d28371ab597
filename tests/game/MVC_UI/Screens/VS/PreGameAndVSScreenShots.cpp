/*
 * Walks the pre-game and versus screens through one search at two portrait sizes and saves a PNG
 * at four stages.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/MVC_UI/ScreenShots.h"
#include "tests/game/MVC_UI/Screens/PreGame/PreGameFixture.h"

namespace PreGameTests {
namespace {

// A failed ASSERT returns from this helper alone, so the second size still runs.
void Shoot(int width, int height) {
    PreGameScreens s({static_cast<float>(width), static_cast<float>(height)});
    ASSERT_TRUE(s.initialized && s.ready);
    RamfoldTests::ScreenShots shots(s.scenes, {width, height}, "/tmp/shots-pregame");
    ASSERT_TRUE(shots.Ready());
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    s.ui->ShowScreen<PreGameUI::PreGameScreenController>("Main_Menu");
    s.Frames(5);
    EXPECT_TRUE(shots.Write("pregame-" + size + ".png"));
    s.Click(s.PreView()->ReadyButton());
    s.Frames(40);
    EXPECT_TRUE(shots.Write("vs-search-" + size + ".png"));
    ASSERT_TRUE(s.UntilMatchStart());
    // The find animation lasts 1.6 s, about 96 frames: 20 frames in shows its start, and 60 more,
    // 80 in all, still precede its end.
    s.Frames(20);
    EXPECT_TRUE(shots.Write("vs-found-" + size + ".png"));
    s.Frames(60);
    EXPECT_TRUE(shots.Write("vs-end-" + size + ".png"));
}

}  // namespace

TEST(PreGameAndVSScreenShots, DISABLED_WritesBothScreens) {
    Shoot(1080, 1920);
    Shoot(540, 960);
}

}  // namespace PreGameTests

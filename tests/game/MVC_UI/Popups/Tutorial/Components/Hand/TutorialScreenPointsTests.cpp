#include <gtest/gtest.h>

#include "engine/Loop/FrameLoop.h"
#include "engine/Scene/Camera.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Scene/SpriteRenderer.h"
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/TutorialScreenPoints.h"

namespace {

namespace Hand = QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand;

// The hand's opening over a field tile, a world-space object: it must cover the tile's sprite,
// or the tile under the hand cannot be tapped through the shield around it.
TEST(TutorialScreenPoints, AWorldObjectIsAsLargeOnScreenAsTheSpriteItShows) {
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Scene::SceneManager scenes{&loop};
    scenes.SetScreenSize({1080.0F, 1920.0F});
    auto* scene = scenes.CreateScene("Test");
    auto& camera = scene->CreateRoot("Main Camera").AddComponent<Engine::Scene::Camera>();
    scenes.SetMainCamera(&camera);

    auto& tile = scene->CreateRoot("Tile");
    tile.SetPosition({1.0F, -2.0F, 0.0F});
    tile.CreateChild("Background").AddComponent<Engine::Scene::SpriteRenderer>().Size = {1.25F, 1.25F};
    auto& bare = scene->CreateRoot("Bare");
    bare.SetPosition({1.0F, -2.0F, 0.0F});

    const auto low = camera.WorldToScreenPoint({1.0F - 0.625F, -2.0F - 0.625F, 0.0F}).XY();
    const auto high = camera.WorldToScreenPoint({1.0F + 0.625F, -2.0F + 0.625F, 0.0F}).XY();
    const auto rect = Hand::ScreenRect(tile);
    EXPECT_NEAR(rect.Width, std::abs(high.X - low.X), 0.5F);
    EXPECT_NEAR(rect.Height, std::abs(high.Y - low.Y), 0.5F);
    EXPECT_GT(rect.Width, 100.0F);
    const auto centre = camera.WorldToScreenPoint({1.0F, -2.0F, 0.0F}).XY();
    EXPECT_NEAR(rect.Center().X, centre.X, 0.5F);
    EXPECT_NEAR(rect.Center().Y, centre.Y, 0.5F);

    // Without a sprite it stays a point.
    const auto point = Hand::ScreenRect(bare);
    EXPECT_EQ(point.Width, 0.0F);
    EXPECT_NEAR(point.X, centre.X, 0.5F);
}

}  // namespace

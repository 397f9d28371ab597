#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/GamePlay/Data/TileTypes.h"
#include "game/Installers/UICanvases.h"
#include "game/Services/UILoader/UILoader.h"
#include "tests/game/MVC_UI/Screens/PreGame/PreGameFixture.h"

namespace PreGameTests {
namespace {

using QuorvexGames::Ramfold::GamePlay::Data::NewTileType;
using QuorvexGames::Ramfold::GamePlay::Data::Tile;
using QuorvexGames::Ramfold::GamePlay::Data::TileDrawerType;
using QuorvexGames::Ramfold::GamePlay::Data::TileGrid;
namespace Data = QuorvexGames::Ramfold::GamePlay::Data;


TileGrid EmptyGrid(int rows, int columns) {
    return TileGrid(rows, columns, Tile{NewTileType<Data::TileEmptyType>(), TileDrawerType::Hidden});
}

const Engine::UI::Image* ImageOf(const Engine::Scene::NodeRef& ref) {
    const Engine::Scene::Node* node = ref.Get();
    return node != nullptr ? node->GetComponent<Engine::UI::Image>() : nullptr;
}

}  // namespace

// The grid is centred in the field rectangle with the multiplier of its cell count.
TEST(PreGameLayout, CellsAreCentredAndScaledByTheirCount) {
    PreGameScreens s;
    ASSERT_TRUE(s.initialized && s.ready);
    auto* view = s.PreView();
    // A 600 x 600 field, whatever the template stretches it to.
    view->GameplayFieldParent()->SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    view->GameplayFieldParent()->SetSizeDelta({600.0F, 600.0F});

    view->PlaceTiles(nullptr);  // a multiplier only changes when a grid is placed
    struct Case {
        int rows, columns;
        float multiplier;
    };
    for (const Case& c : std::vector<Case>{{4, 4, 1.3F}, {5, 5, 1.2F}, {2, 13, 1.1F}, {3, 13, 1.1F}, {5, 8, 1.0F}, {8, 7, 1.0F}}) {
        const TileGrid grid = EmptyGrid(c.rows, c.columns);
        view->PlaceTiles(&grid);
        EXPECT_FLOAT_EQ(view->SizeMultiplier(), c.multiplier) << c.rows << " x " << c.columns;
        EXPECT_EQ(view->TilesInScene().size(), static_cast<std::size_t>(c.rows * c.columns));
    }

    const TileGrid four = EmptyGrid(4, 4);
    view->PlaceTiles(&four);
    const auto cells = view->CalculateFieldGrid(4, 4);
    EXPECT_NEAR(cells[0][0].size.X, 120.9F, 1e-3F);
    EXPECT_NEAR(cells[0][0].placeCoordinates.X, 118.65F, 1e-3F);
    EXPECT_NEAR(cells[0][0].placeCoordinates.Y, -118.65F, 1e-3F);
    EXPECT_NEAR(cells[3][3].placeCoordinates.X, 481.35F, 1e-3F);
    EXPECT_NEAR(cells[3][3].placeCoordinates.Y, -481.35F, 1e-3F);
    // The placed tiles carry those cells, anchored at the field's top-left corner.
    const Engine::Scene::Node* last = view->TilesInScene().back().Get();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Parent(), view->GameplayFieldParent());
    EXPECT_NEAR(last->AnchoredPosition().X, 481.35F, 1e-3F);
    EXPECT_NEAR(last->SizeDelta().Y, 120.9F, 1e-3F);
    EXPECT_EQ(last->AnchorMin().X, 0.0F);
    EXPECT_EQ(last->AnchorMin().Y, 1.0F);

    // A missing grid removes the old tiles.
    view->PlaceTiles(nullptr);
    EXPECT_TRUE(view->TilesInScene().empty());
}

// The largest layouts of the content (11 rows of 9, and 9 of 11) fit the field frame of the
// real template on a small phone: no row reaches up into the hint or down under the slot panel.
TEST(PreGameLayout, LargestLayoutsSitBetweenTheHintAndTheSlotPanel) {
    PreGameScreens s({540.0F, 960.0F});
    ASSERT_TRUE(s.initialized && s.ready);
    auto* view = s.PreView();
    const Engine::Scene::Node& root = view->GetNode();
    const auto hint = root.Find("Hint")->WorldRect();
    const auto slots = root.Find("BoosterSlots")->WorldRect();
    const auto frame = root.Find("FieldPanel")->WorldRect();
    for (const auto& [rows, columns] : std::vector<std::pair<int, int>>{{11, 9}, {9, 11}, {6, 5}}) {
        const TileGrid grid = EmptyGrid(rows, columns);
        view->PlaceTiles(&grid);
        s.Frame();
        const auto& tiles = view->TilesInScene();
        ASSERT_EQ(tiles.size(), static_cast<std::size_t>(rows * columns));
        const auto first = tiles.front().Get()->WorldRect();
        const auto last = tiles.back().Get()->WorldRect();
        const std::string at = std::to_string(rows) + " x " + std::to_string(columns);
        EXPECT_LT(first.YMax(), hint.Y) << at;      // y up: the top row below the hint
        EXPECT_GT(last.Y, slots.YMax()) << at;      // the bottom row above the slot panel
        EXPECT_GT(first.X, frame.X) << at;
        EXPECT_LT(last.XMax(), frame.XMax()) << at;
        EXPECT_NEAR(first.Width, first.Height, 1e-3F) << at;
        // Centred in the frame.
        EXPECT_NEAR((first.X + last.XMax()) / 2, frame.Center().X, 0.5F) << at;
    }
    // A small layout keeps the cells its count gives (5 x 6: 93 x 1.1).
    EXPECT_NEAR(view->CalculateFieldGrid(6, 5)[0][0].size.X, 102.3F, 1e-3F);
}

// Layout cells without a tile get none, blockers their own picture, sheep the open one.
TEST(PreGameLayout, EachKindOfCellGetsItsPicture) {
    PreGameScreens s;
    ASSERT_TRUE(s.initialized && s.ready);
    TileGrid grid = EmptyGrid(2, 3);
    grid.At(0, 0) = Tile{NewTileType<Data::TileInvisibleType>(), TileDrawerType::Invisible};
    grid.At(0, 1) = Tile{NewTileType<Data::TileBlockedType>(), TileDrawerType::WaterBlocked};
    grid.At(0, 2) = Tile{NewTileType<Data::TileBlockedType>(), TileDrawerType::RockBlocked};
    grid.At(1, 0) = Tile{NewTileType<Data::TileSheepType>(), TileDrawerType::Hidden};
    s.PreView()->PlaceTiles(&grid);

    const auto& tiles = s.PreView()->TilesInScene();
    ASSERT_EQ(tiles.size(), 5U);
    EXPECT_EQ(ImageOf(tiles[0])->SpriteKey, "tiles/tile_water");
    EXPECT_EQ(ImageOf(tiles[1])->SpriteKey, "tiles/tile_rock");
    EXPECT_EQ(ImageOf(tiles[2])->SpriteKey, "tiles/tile_open");
    EXPECT_TRUE(tiles[2].Get()->Find("Sheep")->ActiveSelf());
    EXPECT_EQ(ImageOf(tiles[3])->SpriteKey, "tiles/tile_grass");
    EXPECT_FALSE(tiles[3].Get()->Find("Sheep")->ActiveSelf());
}

// Without the tile pictures the screen still starts and draws the field plainly.
TEST(PreGameLayout, MissingTilePicturesGiveAPlainGridAndAnErrorLine) {
    PreGameScreens plain;
    ASSERT_TRUE(plain.initialized && plain.ready);
    auto configs = std::make_shared<NoTileSpritesConfig>(plain.scene->Resolve<Services::Configs::IConfigService>());
    // A screen of its own, on a canvas and a UI loader of its own, beside the game's.
    const auto canvas = QuorvexGames::Ramfold::Installers::InstantiateCanvas(*plain.scene, "UI/UICanvasCamera");
    PreGameUI::PreGameScreenController screen(canvas, std::make_shared<Services::UILoader::UILoader>(),
                                              plain.scene->Resolve<Services::AssetLoader::IAssetLoader>(),
                                              std::make_shared<RamfoldTests::NullAnalytics>(), plain.listener, configs,
                                              plain.levels, plain.user, plain.bus, plain.match);
    auto init = screen.InitializeAsync();
    for (int i = 0; i < 30 && !init.IsCompleted(); ++i) plain.Frame();
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_TRUE(plain.log.Contains("no tile sprites configuration"));
    screen.Show("Main_Menu");
    ASSERT_NE(screen.View(), nullptr);
    const auto& tiles = screen.View()->TilesInScene();
    ASSERT_FALSE(tiles.empty());
    for (const auto& tile : tiles) EXPECT_EQ(ImageOf(tile)->SpriteKey, "tiles/tile_grass");
    screen.Dispose();
}

// The first showing shuffles; showing again keeps the field; every Shuffle makes a new one.
TEST(PreGameScreen, ShowShufflesOnceAndShuffleMakesANewField) {
    PreGameScreens s;
    ASSERT_TRUE(s.initialized && s.ready);
    s.ui->ShowScreen<PreGameUI::PreGameScreenController>("Main_Menu");
    const auto first = s.preGame->CurrentPreGameData();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->UserFieldDatas().size(), 1U);
    EXPECT_EQ(first->UserFieldDatas()[0]->UserId(), s.Profile()->UserId().value_or("?"));
    int sheep = 0;
    const auto& grid = first->UserFieldDatas()[0]->GameplayGrid();
    for (int i = 0; i < grid.Rows(); ++i)
        for (int j = 0; j < grid.Columns(); ++j) sheep += Data::Is<Data::TileSheepType>(grid.At(i, j).TileType) ? 1 : 0;
    EXPECT_EQ(sheep, s.MatchSheep());
    EXPECT_FALSE(s.PreView()->TilesInScene().empty());

    s.preGame->Hide();
    s.preGame->Show("Main_Menu");
    EXPECT_EQ(s.preGame->CurrentPreGameData(), first);

    s.Click(s.PreView()->ShuffleButton());
    EXPECT_NE(s.preGame->CurrentPreGameData(), first);
    EXPECT_EQ(s.Clicks(), (std::vector<std::string>{"shuffle@pregame"}));
    // The impression of each showing.
    int impressions = 0;
    impressions += PreGameScreens::Impressions("Pregame");
    EXPECT_EQ(impressions, 2);
}

// Back without any tutorial: the click, the back event, the permission request and the main menu.
TEST(PreGameScreen, BackWorksWithoutATutorial) {
    PreGameScreens s;
    ASSERT_TRUE(s.initialized && s.ready);
    s.ui->ShowScreen<PreGameUI::PreGameScreenController>("Main_Menu");
    s.Click(s.PreView()->BackButton());
    EXPECT_EQ(s.Clicks(), (std::vector<std::string>{"back@pregame"}));
    EXPECT_EQ(PreGameScreens::Sent("BackButtonClicked"), 1);
    EXPECT_EQ(s.permissionRequests, 1);
    EXPECT_TRUE(s.MenuShown());
    EXPECT_FALSE(s.preGame->IsFinishRequestPending());
}

// Shuffle during step 12 finishes it with the id advanced and starts the next step; Ready during
// step 13 finishes it advanced and opens the versus screen once the tutorial answers.
TEST(PreGameScreen, TutorialStepsOfShuffleAndReady) {
    PreGameScreens s;
    ASSERT_TRUE(s.initialized && s.ready);
    ManualTutorial tutorial(*s.bus, *s.scene);
    tutorial.step = 12;
    s.ui->ShowScreen<PreGameUI::PreGameScreenController>("Main_Menu");
    EXPECT_EQ(tutorial.starts, 1);
    EXPECT_EQ(s.preGame->CurrentStepId(), 12);

    s.Click(s.PreView()->ShuffleButton());
    ASSERT_EQ(tutorial.finishes.size(), 1U);
    EXPECT_TRUE(tutorial.finishes[0].IsNeedToIncreaseStepId);
    tutorial.step = 13;
    tutorial.finishes[0].RunOnFinishedEvent();
    EXPECT_EQ(tutorial.starts, 2);
    EXPECT_EQ(s.preGame->CurrentStepId(), 13);

    // A second shuffle outside step 12 asks nothing.
    s.Click(s.PreView()->ShuffleButton());
    EXPECT_EQ(tutorial.finishes.size(), 1U);

    s.Click(s.PreView()->ReadyButton());
    s.Click(s.PreView()->ReadyButton());  // before the answer: nothing more
    ASSERT_EQ(tutorial.finishes.size(), 2U);
    EXPECT_TRUE(tutorial.finishes[1].IsNeedToIncreaseStepId);
    EXPECT_FALSE(s.VsShown());
    tutorial.finishes[1].RunOnFinishedEvent();
    EXPECT_TRUE(s.VsShown());
    EXPECT_FALSE(s.PreGameShown());
    // Leaving the screen forgot its step.
    EXPECT_EQ(s.preGame->CurrentStepId(), 0);
    EXPECT_EQ(s.Clicks(), (std::vector<std::string>{"shuffle@pregame", "shuffle@pregame", "ready@pregame", "ready@pregame"}));
    // A late second answer to the same request does nothing.
    tutorial.finishes[1].RunOnFinishedEvent();
    EXPECT_TRUE(s.VsShown());
}

// Ready, then Back before the tutorial answered Ready: only Back acts, whichever answer comes first.
TEST(PreGameScreen, ReadyThenBackWhileTheAnswerIsPendingRunsOnlyBack) {
    PreGameScreens s;
    ASSERT_TRUE(s.initialized && s.ready);
    ManualTutorial tutorial(*s.bus, *s.scene);
    tutorial.step = 13;
    s.ui->ShowScreen<PreGameUI::PreGameScreenController>("Main_Menu");
    s.Click(s.PreView()->ReadyButton());
    s.Click(s.PreView()->BackButton());
    ASSERT_EQ(tutorial.finishes.size(), 2U);
    EXPECT_TRUE(tutorial.finishes[0].IsNeedToIncreaseStepId);
    EXPECT_FALSE(tutorial.finishes[1].IsNeedToIncreaseStepId);
    EXPECT_EQ(s.permissionRequests, 1);

    tutorial.finishes[0].RunOnFinishedEvent();  // Ready's answer, superseded
    EXPECT_FALSE(s.VsShown());
    EXPECT_FALSE(s.MenuShown());
    EXPECT_TRUE(s.preGame->IsFinishRequestPending());
    tutorial.finishes[1].RunOnFinishedEvent();
    EXPECT_TRUE(s.MenuShown());
    EXPECT_FALSE(s.VsShown());
    EXPECT_FALSE(s.preGame->IsFinishRequestPending());
}

// A configuration change reshuffles at once, also while the screen is hidden.
TEST(PreGameScreen, ConfigurationChangeReshufflesWhileHidden) {
    PreGameScreens s;
    ASSERT_TRUE(s.initialized && s.ready);
    s.ui->ShowScreen<PreGameUI::PreGameScreenController>("Main_Menu");
    const auto first = s.preGame->CurrentPreGameData();
    s.preGame->Hide();
    s.levels->ConfigurationsUpdated().Raise();
    ASSERT_NE(s.preGame->CurrentPreGameData(), nullptr);
    EXPECT_NE(s.preGame->CurrentPreGameData(), first);
}

// Leaving the screen forgets its step: back on it after the tutorial, Ready asks for no advance.
TEST(PreGameScreen, LeavingTheScreenForgetsItsTutorialStep) {
    PreGameScreens s;
    ASSERT_TRUE(s.initialized && s.ready);
    ManualTutorial tutorial(*s.bus, *s.scene);
    tutorial.step = 13;
    s.ui->ShowScreen<PreGameUI::PreGameScreenController>("Main_Menu");
    s.Click(s.PreView()->BackButton());
    ASSERT_EQ(tutorial.finishes.size(), 1U);
    tutorial.finishes[0].RunOnFinishedEvent();
    s.preGame->Hide();  // the main menu hides it once it exists

    tutorial.step = -1;  // the tutorial is over: it starts no step
    s.ui->ShowScreen<PreGameUI::PreGameScreenController>("Main_Menu");
    s.Click(s.PreView()->ReadyButton());
    ASSERT_EQ(tutorial.finishes.size(), 2U);
    EXPECT_FALSE(tutorial.finishes[1].IsNeedToIncreaseStepId);
}

}  // namespace PreGameTests

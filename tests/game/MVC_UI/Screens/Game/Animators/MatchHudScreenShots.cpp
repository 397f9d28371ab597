/*
 * Drives the match HUD through one scripted match and saves a picture at each chosen moment, once
 * for each of two screen sizes. The fixture adds a painted field behind the HUD and registers its
 * tiles as the match's tile views. The test then sets match values and raises events by hand, lets
 * some time pass so animations reach a presentable pose, and writes the image. Each picture builds
 * on the state left by the previous one, so the order of the script matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Device/SafeArea.h"
#include "tests/game/MVC_UI/ScreenShots.h"
#include "tests/game/MVC_UI/Screens/Game/Animators/MatchHudFixture.h"

// For a person to look at, not a check:
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='MatchHudScreenShots.*'
// writes the match HUD over a stand-in field into $RAMFOLD_SHOTS_DIR (default /tmp/ramfold-hud).
namespace {

using namespace RamfoldTests::Hud;

constexpr int COLUMNS = 8;
constexpr int ROWS = 7;
// Spacing from one tile centre to the next, in canvas units. Eight columns give 8 * 118 + 40 = 984
// for the frame, which fits a canvas 1080 wide.
constexpr float TILE = 118.0F;

struct MatchHudScreenShots : MatchHudFixture {
    // The match background and a field of tiles under the HUD; the tiles are the field's tile views.
    void Backdrop() {
        auto& back = panel->CreateChild("Backdrop");
        back.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        back.SetSizeDelta({0.0F, 0.0F});
        auto& sky = back.CreateChild("Background");
        sky.SetSizeDelta({1080.0F, 2400.0F});
        sky.AddComponent<Engine::UI::Image>().SpriteKey = "match/background";
        auto& frame = back.CreateChild("Frame");
        frame.SetSizeDelta({COLUMNS * TILE + 40.0F, ROWS * TILE + 40.0F});
        frame.SetAnchoredPosition({0.0F, -60.0F});
        auto& frameImage = frame.AddComponent<Engine::UI::Image>();
        frameImage.SpriteKey = "match/field_frame";
        frameImage.Type = Engine::UI::ImageType::Sliced;
        std::string picture;
        // Seven lines of eight dots, the text form MakeField takes.
        for (int r = 0; r < ROWS; ++r) picture += std::string(COLUMNS, '.') + "\n";
        auto field = RamfoldTests::MakeField(picture, match->UserId());
        for (const auto& tile : field->Tiles) {
            // The coordinates hold the row in x and the column in y, so they are swapped relative
            // to screen axes.
            const int row = static_cast<int>(tile->Coordinates.x);
            const int column = static_cast<int>(tile->Coordinates.y);
            auto& view = frame.CreateChild("Tile");
            view.SetSizeDelta({TILE - 6.0F, TILE - 6.0F});
            // Centres the grid on the frame, with row 0 at the top. Row 0, column 0 lands at ((0 -
            // 3.5) * 118, (3 - 0) * 118) = (-413, 354).
            view.SetAnchoredPosition({(column - (COLUMNS - 1) / 2.0F) * TILE, ((ROWS - 1) / 2.0F - row) * TILE});
            // A fixed scatter that gives the same picture in every run. Row 0 opens columns 0 and
            // 7, and row 1 opens column 4, because 3 + 4 = 7.
            const bool open = (row * 3 + column) % 7 == 0;
            view.AddComponent<Engine::UI::Image>().SpriteKey = open ? "tiles/tile_miss" : "tiles/tile_hovered";
            auto handle = std::make_shared<QuorvexGames::Ramfold::MVC::Screens::Game::Match::TileView::Transform>(view.Ref());
            // The same handle is kept in the fixture's list and set on the tile, so both refer to
            // one view.
            tileViews.push_back(handle);
            tile->TileTransform = handle;
        }
        // Leaves this field as the single entry, replacing whatever the fixture had put there.
        match->FieldDatas().clear();
        match->FieldDatas().push_back(field);
    }
    void Step(MatchState state) {
        // Passing through Switch makes the target state arrive as a change even when the match is
        // already in it.
        match->GameState().SetValue(MatchState::Switch);
        match->GameState().SetValue(state);
    }
};

TEST(MatchHudScreenShots, DISABLED_MainStates) {
    for (const Engine::Render::SizeI size : {Engine::Render::SizeI{540, 960}, Engine::Render::SizeI{1080, 1920}}) {
        // A fresh fixture for each size, so the second run does not start from the finished match
        // of the first.
        MatchHudScreenShots f;
        RamfoldTests::ScreenShots shots(f.scenes, size, "/tmp/ramfold-hud");
        ASSERT_TRUE(shots.Ready());
        shots.Draw();
        Engine::Device::SetScreen(size);
        // Gives names such as hud_winner_540x960.png, which keeps the two sizes apart in one
        // directory.
        const std::string suffix = "_" + std::to_string(size.Width) + "x" + std::to_string(size.Height) + ".png";
        const auto shoot = [&](const std::string& name) { EXPECT_TRUE(shots.Write("hud_" + name + suffix)); };

        // The field and its tile handles must exist before the HUD is built on top of them.
        f.Backdrop();
        f.Build();
        auto bot = std::make_shared<QuorvexGames::Ramfold::Player::Player>();
        auto avatar = std::make_shared<Engine::Render::Texture>();
        avatar->Id = "avatars/goat";
        bot->SetAvatar(avatar);
        f.factory->provider->opponent = bot;
        shoot("before_match");

        f.match->MaxSheeps().SetValue(7);
        f.match->OpponentMaxSheeps().SetValue(7);
        f.match->OwnSheeps().SetValue(7);
        f.match->OpponentSheeps().SetValue(7);
        f.match->GameState().SetValue(MatchState::Match);
        f.UserMoves();
        f.match->InitFirstPlayer(f.match->UserId());
        f.match->PrepareCallout(3);
        f.Seconds(0.6);
        shoot("pre_game");
        f.match->GameState().SetValue(MatchState::ShowCallout);
        f.Seconds(0.6);
        shoot("start_callout");
        f.Seconds(1.2);

        // The user's turn, 12 of 30 seconds left, two sheep found on each side.
        f.match->MoveTimeLeft().SetValue(30);
        f.Step(MatchState::ExtraMove);
        f.Seconds(0.5);
        f.match->OwnSheeps().SetValue(5);
        f.match->OpponentSheeps().SetValue(4);
        f.match->MoveTimeLeft().SetValue(12);
        f.Seconds(1.2);
        shoot("your_turn");

        f.BotMoves();
        f.match->MoveTimeLeft().SetValue(30);
        f.Step(MatchState::Move);
        f.Seconds(1.0);
        f.match->MoveTimeLeft().SetValue(21);
        f.Seconds(1.2);
        shoot("bot_turn");

        f.match->OwnSheeps().SetValue(4);
        f.match->MoveTimeLeft().SetValue(30);
        f.Step(MatchState::ExtraMove);
        f.Seconds(0.4);
        shoot("extra_turn");
        f.Seconds(1.0);

        QuorvexGames::Ramfold::GamePlay::Data::GameOverData won;
        won.IsWinner = true;
        f.match->SetGameOverData(won);
        f.match->OpponentSheeps().SetValue(0);
        f.match->StartEndGameCallout().Raise();
        f.Seconds(1.0);
        shoot("winner");
        f.Seconds(0.6);
        // Raised by hand, because in this script no match state is running to follow the winner
        // callout with the field change.
        f.match->EndGameCalloutChangeField().Raise();
        f.Seconds(1.1);
        shoot("winner_field_change");
        // The message is evaluated only when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(f.log.Errors().empty()) << f.log.Errors().front();
    }
}

}  // namespace

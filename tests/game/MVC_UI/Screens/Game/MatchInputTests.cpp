/*
 * Sends pointer events, booster drags and turn changes into a match on two small fields and checks
 * what comes out of it. Taps and releases end up as calls recorded by the provider, while booster
 * previews arrive through the match service and show as frames on the opponent's tiles. Where a
 * test needs a tile that is already shot, it raises the shot result on the provider itself. Slides
 * take time, so the tests step frames to stand before, within or after one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/GamePlay/Data/MatchPauseReason.h"
#include "game/MVC_UI/Screens/Game/Match/ITileOverlayHighlight.h"
#include "tests/game/MVC_UI/Screens/Game/FieldsFixture.h"

namespace {

using namespace FieldsTests;
using Play::Data::MatchState;
using Play::Data::Vector2;
using Kind = Engine::Platform::PointerSample::Kind;
using QuorvexGames::Ramfold::Services::Configs::BoosterUsageType;

const std::string USER_FIELD =
    "SS..\n"
    "....\n"
    "...S\n";
// Columns 1 and 2 hold no sheep in any row. The tests below tap, drag over and shoot tiles in
// these columns and count on them being empty at the start.
const std::string BOT_FIELD =
    "S...\n"
    "S...\n"
    "...S\n";

// Every test starts on the user's move, with the opponent field slid into view, and collects each
// booster preview in order.
class MatchInput : public FieldsFixture, public ::testing::Test {
protected:
    void SetUp() override {
        StartMatch(USER_FIELD, BOT_FIELD);
        // A fatal failure here skips the test body, which would otherwise tap while the wrong side
        // is to move.
        ASSERT_EQ(service->ActivePlayerId(), USER);
        selections = service->BoosterSelectedTiles().Subscribe(
            [this](const Play::MatchService::Coordinates& at) { previews.push_back(at); });
    }
    // A reference to the provider's own list, so clearing it between steps leaves just the shots
    // of the next step.
    std::vector<MatchFakes::ShotCall>& Shots() { return Provider()->shots; }

    std::vector<Play::MatchService::Coordinates> previews;
    // Declared after previews and therefore destroyed before it, so the list outlives the handle
    // whose callback appends to it.
    Engine::Reactive::Event<const Play::MatchService::Coordinates&>::Subscription selections;
};

// Each condition that must hold for a tap to become a shot, broken one at a time.
TEST_F(MatchInput, ATapShootsOnlyWhenEveryGateIsOpen) {
    struct Case {
        const char* name;
        std::function<void()> close;
        std::function<void()> open;
    };
    // All cases share one match, so each open step has to undo its close step, or the gate would
    // stay shut for the cases after it. The switching case reopens with ExtraMove, which shows
    // that this state accepts taps too.
    const std::vector<Case> cases{
        {"booster animation playing", [&] { dragFacade->IsActive = false; }, [&] { dragFacade->IsActive = true; }},
        {"match paused", [&] { service->SetPaused(Play::Data::MatchPauseReason::Settings, true); },
         [&] { service->SetPaused(Play::Data::MatchPauseReason::Settings, false); }},
        {"turns switching",
         [&] { service->GameState().SetValue(MatchState::Switch); },
         [&] { service->GameState().SetValue(MatchState::ExtraMove); }},
        {"fields sliding",
         [&] {
             // The slide has to be still running at the blocked tap and finished after the 35
             // frames of the open step.
             times->TransitionDelay = 0.5F;
             Controller()->PlayerChanged(USER);
         },
         [&] { Frames(35); }},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shots().clear();
        // A different empty tile for each case: rows 0 to 3 give (0, 1), (1, 1), (2, 1) and (0,
        // 2).
        MatchUI::TileView* tile = OpponentTile(row % 3, 1 + row / 3);
        ++row;
        c.close();
        // The centre is worked out after the gate closes, and again after it opens, because a
        // slide moves the tile between the two taps.
        Tap(CentreOf(tile));
        EXPECT_TRUE(Shots().empty());
        c.open();
        Tap(CentreOf(tile));
        // Exactly one shot also proves that the blocked tap was dropped and not kept for later.
        ASSERT_EQ(Shots().size(), 1U);
        // The shot names the owner of the field being hit, not the player who shoots.
        EXPECT_EQ(Shots()[0].playerId, BOT);
        EXPECT_EQ(Shots()[0].coordinates, (std::vector<Vector2>{tile->Coordinates()}));
        EXPECT_FALSE(Shots()[0].isBoosted);
    }
}

TEST_F(MatchInput, OnlyTheReleaseCountsAndOnlyOverAnEmptyTile) {
    // Pressed on one tile, moved, released on another: the release's tile is shot.
    Pointer(Kind::Down, CentreOf(OpponentTile(0, 1)));
    Pointer(Kind::Move, CentreOf(OpponentTile(0, 2)));
    EXPECT_TRUE(Shots().empty());
    Pointer(Kind::Up, CentreOf(OpponentTile(1, 2)));
    ASSERT_EQ(Shots().size(), 1U);
    EXPECT_EQ(Shots()[0].coordinates, (std::vector<Vector2>{{1, 2}}));

    // Released outside every tile, or on a tile already shot: nothing.
    Shots().clear();
    // Five units above the top row is clear of the grid.
    Tap(CentreOf(OpponentTile(0, 0)) + Engine::Scene::Vec2{0.0F, 5.0F});
    // This result turns (1, 2) into a miss tile, so the next tap meets a tile that is no longer
    // empty.
    Provider()->Raise<Flow::ShotResult>(BOT, std::vector<Flow::ShotResultTile>{{{1, 2}, Play::Data::NewTileType<Play::Data::TileMissType>()}});
    Tap(CentreOf(OpponentTile(1, 2)));
    EXPECT_TRUE(Shots().empty());
}

TEST_F(MatchInput, ABoosterDragPreviewsEachNewTileAndShootsItsShapeOnRelease) {
    boosters->ActivateBooster(BoosterUsageType::TwoInRow, 0);
    ASSERT_TRUE(boosters->ActiveBooster());
    // Neither the start of the drag nor the press on (2, 0) may preview: the count below expects
    // one preview after the moves.
    dragFacade->StartDrag(CentreOf(OpponentTile(2, 0)));
    Pointer(Kind::Down, CentreOf(OpponentTile(2, 0)));
    Pointer(Kind::Move, CentreOf(OpponentTile(1, 1)));
    Pointer(Kind::Move, CentreOf(OpponentTile(1, 1)) + Engine::Scene::Vec2{0.05F, 0.05F});
    ASSERT_EQ(previews.size(), 1U) << "moves within one tile preview it once";
    // The shape grows to the right from the tile under the pointer, so (1, 1) brings (1, 2) with
    // it.
    EXPECT_EQ(previews[0], (std::vector<Vector2>{{1, 1}, {1, 2}}));
    EXPECT_TRUE(OpponentTile(1, 2)->BoostedSelection()->ActiveSelf());
    EXPECT_FALSE(OpponentTile(1, 2)->BlockedSelection()->ActiveSelf());
    // Off the field the frames go; back on the same tile it previews again.
    Pointer(Kind::Move, CentreOf(OpponentTile(2, 0)) + Engine::Scene::Vec2{0.0F, -1.5F});
    ASSERT_GE(previews.size(), 2U);
    EXPECT_TRUE(previews[1].empty());
    EXPECT_FALSE(OpponentTile(1, 2)->BoostedSelection()->ActiveSelf());
    // The same tile as before the pointer left. It previews again, so leaving the field must also
    // forget the last previewed tile.
    Pointer(Kind::Move, CentreOf(OpponentTile(1, 1)));
    EXPECT_EQ(previews.back(), (std::vector<Vector2>{{1, 1}, {1, 2}}));
    Pointer(Kind::Up, CentreOf(OpponentTile(1, 1)));
    ASSERT_EQ(Shots().size(), 1U);
    EXPECT_TRUE(Shots()[0].isBoosted);
    EXPECT_EQ(Shots()[0].coordinates, (std::vector<Vector2>{{1, 1}, {1, 2}}));
    EXPECT_TRUE(previews.back().empty()) << "the preview is cleared after the use";
    EXPECT_FALSE(boosters->ActiveBooster());
}

TEST_F(MatchInput, ABoosterReleasedOffTheFieldOrOverNothingToShootIsCancelled) {
    int cancels = 0;
    auto cancelled = boosters->OnCancel().Subscribe([&] { ++cancels; });
    boosters->ActivateBooster(BoosterUsageType::TwoInRow, 0);
    Pointer(Kind::Down, CentreOf(OpponentTile(2, 0)));
    Pointer(Kind::Up, CentreOf(OpponentTile(0, 0)) + Engine::Scene::Vec2{0.0F, 5.0F});
    EXPECT_TRUE(Shots().empty());
    EXPECT_FALSE(boosters->ActiveBooster());
    EXPECT_EQ(cancels, 1);

    // A vertical line over a column whose tiles are all shot.
    Provider()->Raise<Flow::ShotResult>(BOT, std::vector<Flow::ShotResultTile>{
                                                 {{0, 2}, Play::Data::NewTileType<Play::Data::TileMissType>()},
                                                 {{1, 2}, Play::Data::NewTileType<Play::Data::TileMissType>()},
                                                 {{2, 2}, Play::Data::NewTileType<Play::Data::TileMissType>()}});
    // Lets the three misses be drawn before the next booster starts.
    Frames(30);
    boosters->ActivateBooster(BoosterUsageType::VerticalLine, 2);
    ASSERT_TRUE(boosters->ActiveBooster());
    // The release is over a tile this time, but the line covers (0, 2), (1, 2) and (2, 2), all
    // misses, so there is nothing to shoot and the booster is cancelled.
    Pointer(Kind::Down, CentreOf(OpponentTile(1, 2)));
    Pointer(Kind::Up, CentreOf(OpponentTile(1, 2)));
    EXPECT_TRUE(Shots().empty());
    EXPECT_FALSE(boosters->ActiveBooster());
    // The counter runs on from the first part: one cancel there and one here.
    EXPECT_EQ(cancels, 2);
}

// The user's turn begins: one heavy haptic and both fields slide onto the
// opponent field over the transition; the bot's turn slides them back.
TEST_F(MatchInput, TurnChangesSlideBothFieldsTogether) {
    times->TransitionDelay = 0.25F;
    const float d = Controller()->FieldsDistance();
    // The match opens with the fields already at -d. Going to the bot's turn first brings them to
    // 0, so the user's turn has a real slide to make.
    Controller()->PlayerChanged(BOT);
    Frames(20);
    EXPECT_FLOAT_EQ(Player()->Root()->LocalPosition().X, 0.0F);
    EXPECT_FLOAT_EQ(Opponent()->Root()->LocalPosition().X, 0.0F);
    vibrator->Clear();
    Controller()->PlayerChanged(USER);
    EXPECT_EQ(vibrator->Calls().size(), 1U);
    // Seven frames fall inside the 0.25 transition and the 15 after them carry it past its end.
    // Tiles must refuse input until then.
    Frames(7);
    const float halfway = Opponent()->Root()->LocalPosition().X;
    EXPECT_LT(halfway, 0.0F);
    EXPECT_GT(halfway, -d);
    EXPECT_FLOAT_EQ(Player()->Root()->LocalPosition().X, halfway);
    EXPECT_FALSE(Opponent()->IsTilesInteractable());
    Frames(15);
    EXPECT_FLOAT_EQ(Opponent()->Root()->LocalPosition().X, -d);
    EXPECT_TRUE(Opponent()->IsTilesInteractable());
    Controller()->PlayerChanged("");
    EXPECT_FLOAT_EQ(Opponent()->Root()->LocalPosition().X, -d);
}

}  // namespace

namespace {

using namespace FieldsTests;

// Sits on a tile's node and keeps the highlight calls that reach it, in order, so a test can tell
// a tile that was never called from one that was switched off.
class RecordingHighlight final : public Engine::Scene::Component, public MatchUI::ITileOverlayHighlight {
public:
    void SetHighlighted(bool on) override { calls.push_back(on); }
    std::vector<bool> calls;
};

class MatchHighlights : public FieldsFixture, public ::testing::Test {};

// Tutorial highlights and booster frames reach the opponent field's tiles.
TEST_F(MatchHighlights, HighlightsAndFramesFollowTheMatchService) {
    StartMatch("S..\n...\n", "S..\n..S\n");
    std::vector<RecordingHighlight*> marks;
    for (const auto& ref : Opponent()->TileViews()) marks.push_back(&ref.Get()->GetNode().AddComponent<RecordingHighlight>());
    // The views are row-major with three columns, so (1, 2) is index 1 * 3 + 2 = 5, while (5, 5)
    // lies outside the 2 x 3 field.
    service->SetHighlightTiles(true, {{1, 2}, {5, 5}});
    EXPECT_EQ(marks[5]->calls, (std::vector<bool>{true}));
    EXPECT_TRUE(marks[0]->calls.empty()) << "only the listed tile; a coordinate without a tile is skipped";
    service->SetHighlightTiles(false, {});
    for (auto* m : marks) EXPECT_EQ(m->calls.back(), false) << "an empty list reaches every tile";

    // Frames: shootable on empty tiles, not shootable on the others; an empty list clears them.
    Provider()->Raise<Flow::ShotResult>(MatchFakes::BOT, std::vector<Flow::ShotResultTile>{
                                                            {{0, 1}, Play::Data::NewTileType<Play::Data::TileMissType>()}});
    Frames(20);
    // One preview mixes a missed tile with an empty one, so the frame has to be chosen per tile
    // and not for the whole shape.
    service->SetBoosterSelectedTiles({{0, 1}, {0, 2}});
    EXPECT_TRUE(OpponentTile(0, 1)->BlockedSelection()->ActiveSelf());
    EXPECT_FALSE(OpponentTile(0, 1)->BoostedSelection()->ActiveSelf());
    EXPECT_TRUE(OpponentTile(0, 2)->BoostedSelection()->ActiveSelf());
    EXPECT_FALSE(OpponentTile(1, 1)->BoostedSelection()->ActiveSelf());
    service->SetBoosterSelectedTiles({});
    EXPECT_FALSE(OpponentTile(0, 1)->BlockedSelection()->ActiveSelf());
    EXPECT_FALSE(OpponentTile(0, 2)->BoostedSelection()->ActiveSelf());
}

// The winner's callout slides back to the own field over its length in ms.
TEST_F(MatchHighlights, TheEndCalloutSlidesBackToTheOwnField) {
    StartMatch("S..\n...\n", "S..\n..S\n");
    times->CalloutFieldChangeAnimationLength = 500;
    // The user's move leaves the fields to the left of 0, which gives the callout a distance to
    // cover.
    ASSERT_LT(Opponent()->Root()->LocalPosition().X, 0.0F);
    Controller()->ChangeField();
    // 15 frames end within the 500 ms and 35 in total end after it.
    Frames(15);
    EXPECT_LT(Player()->Root()->LocalPosition().X, 0.0F);
    Frames(20);
    EXPECT_FLOAT_EQ(Player()->Root()->LocalPosition().X, 0.0F);
    EXPECT_FLOAT_EQ(Opponent()->Root()->LocalPosition().X, 0.0F);
}

}  // namespace

/*
 * Drives the two match fields with game-flow events and checks how their grids are built,
 * cancelled, reported when they fail, connected to the drag facade and placed for the starting
 * side. The shared fixture supplies a tile loader with a settable delay and template key, and a
 * count of created signals that tells when building is over. A build spreads over frames, so the
 * tests step or wait before they look at the views.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/MVC_UI/Screens/Game/Match/IBoosterAnimatorsContainer.h"
#include "tests/game/MVC_UI/Screens/Game/FieldsFixture.h"

namespace {

using namespace FieldsTests;
using QuorvexGames::Ramfold::Services::Configs::BoosterUsageType;

const std::string USER_FIELD =
    "SS..\n"
    "...S\n";
const std::string BOT_FIELD =
    "S...\n"
    "S..S\n";

class MatchFieldBuild : public FieldsFixture, public ::testing::Test {
protected:
    int FieldContainers() const {
        int count = 0;
        // A destroyed container may still be listed under the root, so it is left out of the
        // count.
        for (const auto& root : world->Root().Children()) count += root->Name() == MatchUI::MatchField::CONTAINER_NAME && !root->IsDestroyed();
        return count;
    }
};

// Cleaning while the grid is built stops the build: no tile goes under the
// destroyed container, and the next build starts from an empty list.
TEST_F(MatchFieldBuild, ACleanDuringTheBuildCancelsIt) {
    // The delay makes the build slow enough to interrupt: after five frames a field has some of
    // its 2 x 4 = 8 tiles, but not all.
    tileLoader->tileDelayFrames = 2;
    auto provider = Provider();
    provider->Raise<Flow::StartSearch>();
    provider->Raise<Flow::PlayerJoined>(RamfoldTests::MakeField(USER_FIELD, USER));
    provider->Raise<Flow::PlayerJoined>(RamfoldTests::MakeField(BOT_FIELD, BOT));
    Frames(5);
    ASSERT_GT(Player()->TileViews().size(), 0U);
    ASSERT_LT(Player()->TileViews().size(), 8U);
    service->ResetFieldState();
    // Two fields of 8 tiles at two frames each need about 32 frames, so a build that had gone on
    // would show its tiles by now.
    Frames(40);
    EXPECT_EQ(Player()->TileViews().size(), 0U);
    EXPECT_EQ(Opponent()->TileViews().size(), 0U);
    EXPECT_FALSE(Player()->Initialized());
    EXPECT_EQ(FieldContainers(), 0);
    EXPECT_EQ(createdSignals, 0);

    // The sides do not join again: their field data outlives the clean, and only the grids are
    // built anew.
    service->CreateFieldsState();
    ASSERT_TRUE(Until([this] { return createdSignals > 0; }, 200));
    EXPECT_EQ(Player()->TileViews().size(), 8U);
    EXPECT_EQ(Opponent()->TileViews().size(), 8U);
    EXPECT_EQ(FieldContainers(), 2);
}

// A tile template without its view is an error line and the match goes on.
TEST_F(MatchFieldBuild, ATileTemplateWithoutItsViewIsAnErrorAndTheMatchGoesOn) {
    tileLoader->tileKey = "TestCounterView";
    auto provider = Provider();
    provider->Raise<Flow::StartSearch>();
    provider->Raise<Flow::PlayerJoined>(RamfoldTests::MakeField(USER_FIELD, USER));
    provider->Raise<Flow::PlayerJoined>(RamfoldTests::MakeField(BOT_FIELD, BOT));
    // The created signal has to come even when a build fails, because the match waits for it
    // before it goes on.
    ASSERT_TRUE(Until([this] { return createdSignals > 0; }, 60)) << "nobody waits for ever";
    EXPECT_TRUE(log.Contains("You need to add TileView prefab to addressables"));
    EXPECT_TRUE(log.Contains("[MatchController] : the player field could not be built"));
    EXPECT_EQ(tileLoader->tileRequests, 1) << "the build stops at the first bad tile";
    provider->Raise<Flow::MatchStart>();
    provider->Raise<Flow::SetPlayer>(USER);
    provider->Raise<Flow::PrepareStart>(10);
    provider->Raise<Flow::PrepareGame>();
    provider->Raise<Flow::PlayerMove>(USER, 10);
    Frames(3);
    EXPECT_EQ(service->GameState().Value(), Play::Data::MatchState::ExtraMove);
}

// A booster animation that fails gives the input back and still draws the shot.
class ThrowingBoosterAnimators final : public Engine::Scene::Component, public MatchUI::IBoosterAnimatorsContainer {
public:
    void Initialize(std::shared_ptr<Play::GameplayBoosterService>, std::shared_ptr<const MatchUI::TileViewList>) override {
        ++initialized;
    }
    Engine::Tasks::Task<void> Play(Play::Data::TileList, Play::Data::FieldDataPtr) override {
        // Waiting a frame first makes the failure arrive through the task, after the input has
        // been switched off, instead of inside the call that starts the animation.
        co_await Engine::Tasks::NextFrame();
        throw std::runtime_error("no clip");
    }
    int initialized = 0;
};

TEST_F(MatchFieldBuild, AFailingBoosterAnimationGivesTheInputBack) {
    auto& animators = Opponent()->GetNode().AddComponent<ThrowingBoosterAnimators>();
    // Set before the match starts, so that building the opponent's grid initializes this
    // container, once.
    Opponent()->SetBoosterAnimatorsContainer(&animators, animators.Life());
    StartMatch(USER_FIELD, BOT_FIELD);
    EXPECT_EQ(animators.initialized, 1);
    int cancels = 0;
    auto cancelled = boosters->OnCancel().Subscribe([&] { ++cancels; });
    boosters->ActivateBooster(BoosterUsageType::TwoInRow, 0);
    ASSERT_TRUE(boosters->ActiveBooster());
    // The shot arrives while a booster is active, which sends it through the animation. Its two
    // tiles must still end up drawn as misses after the animation has thrown.
    Provider()->Raise<Flow::ShotResult>(BOT, std::vector<Flow::ShotResultTile>{
                                                 {{0, 1}, Play::Data::NewTileType<Play::Data::TileMissType>(), true},
                                                 {{0, 2}, Play::Data::NewTileType<Play::Data::TileMissType>(), true}});
    EXPECT_FALSE(dragFacade->IsActive) << "off while the animation plays";
    Frames(3);
    EXPECT_TRUE(dragFacade->IsActive);
    EXPECT_TRUE(log.Contains("the booster animation failed: no clip"));
    // The failure also cancels the booster, exactly once, so its listeners are told that it is
    // over.
    EXPECT_EQ(cancels, 1);
    Frames(10);
    EXPECT_EQ(OpponentTile(0, 1)->Drawer(), TileDrawerType::Miss);
    EXPECT_EQ(OpponentTile(0, 2)->Drawer(), TileDrawerType::Miss);
}

}  // namespace

namespace {

using namespace FieldsTests;

class FieldInput : public FieldsFixture, public ::testing::Test {};

// Only the drawn opponent field listens to the facade, and a clean unhooks it.
TEST_F(FieldInput, TheFacadeFeedsTheOpponentFieldFromItsFirstDrawingToItsClean) {
    EXPECT_EQ(dragFacade->DragEnd.Count(), 0U);
    StartMatch("S..\n...\n", "S..\n..S\n");
    // Both grids are built by now, so one listener and not two shows that the player's field stays
    // unhooked.
    EXPECT_EQ(dragFacade->DragStart.Count(), 1U);
    EXPECT_EQ(dragFacade->Drag.Count(), 1U);
    EXPECT_EQ(dragFacade->DragEnd.Count(), 1U);
    service->ResetFieldState();
    EXPECT_EQ(dragFacade->DragEnd.Count(), 0U);
    EXPECT_EQ(Opponent()->TileViews().size(), 0U);
}

}  // namespace

namespace {

using namespace FieldsTests;

class StartingSide : public FieldsFixture, public ::testing::Test {};

// The starting side may be known before the sides have joined and the grids exist.
TEST_F(StartingSide, ASideChosenBeforeTheGridsExistIsWhereTheyAreBuilt) {
    auto provider = Provider();
    provider->Raise<Flow::StartSearch>();
    ASSERT_FALSE(Player()->Initialized());
    // There is no grid to move yet, so the side has to be remembered and applied when the grids
    // are built.
    Controller()->SetChanged(USER);
    provider->Raise<Flow::PlayerJoined>(RamfoldTests::MakeField("S..\n...\n", USER));
    provider->Raise<Flow::PlayerJoined>(RamfoldTests::MakeField("S..\n..S\n", BOT));
    ASSERT_TRUE(Until([this] { return createdSignals > 0; }));
    const float d = Controller()->FieldsDistance();
    // With a distance of zero the two checks below would pass even if the chosen side had been
    // ignored.
    ASSERT_GT(d, 0.0F);
    // Both roots are shifted by the same -d, so the fields move together as one strip.
    EXPECT_FLOAT_EQ(Player()->Root()->LocalPosition().X, -d);
    EXPECT_FLOAT_EQ(Opponent()->Root()->LocalPosition().X, -d);
}

}  // namespace

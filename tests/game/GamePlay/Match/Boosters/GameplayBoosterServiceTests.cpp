/*
 * Drives the in-match booster service through a faked match and checks the shots, previews, stock
 * changes and cancellations that follow. All tests but the last first bring the match to the
 * user's move, then activate a booster, move or apply it at a tile, and read what the recording
 * fakes collected. A shot marks tiles as spent once its result is raised back, so a test that
 * needs spent tiles must install the answering callback before shooting. Flow events and the
 * manual clock move the turn along.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/game/GamePlay/Match/MatchWorld.h"

namespace {

using namespace MatchFakes;
using Data::MatchPauseReason;
using Data::MatchState;
using Data::Vector2;
using Usage = QuorvexGames::Ramfold::Services::Configs::BoosterUsageType;

constexpr const char* USER_FIELD =
    "SS..\n"
    "....\n"
    "....\n";
// 3 rows, 4 columns; (1, 1) and (2, 1) already missed.
constexpr const char* BOT_FIELD =
    "S...\n"
    ".x..\n"
    ".x..\n";

class GameplayBoosterServiceTest : public ::testing::Test, public MatchWorld {
protected:
    // The user's move has begun.
    void UserMove() {
        PlayUntilFirstMove(USER_FIELD, BOT_FIELD, USER);
        Provider()->Raise<GameFlow::PlayerMove>(USER, 10);
        // A failed ASSERT here leaves this helper but not the calling test, which then goes on in
        // the wrong state and may report further failures.
        ASSERT_EQ(service->GameState().Value(), MatchState::ExtraMove);
    }
    // Answers every boosted shot with its tiles, as the flow does during the call.
    void AnswerShots() {
        // The result is raised inside the shot call, so ApplyBooster returns with the field
        // already updated. Each tile is reported as a miss, and the boosted flag is passed back
        // unchanged.
        Provider()->onShot = [this](const ShotCall& shot) {
            std::vector<GameFlow::ShotResultTile> tiles;
            for (const auto& c : shot.coordinates)
                tiles.push_back({c, Data::NewTileType<Data::TileMissType>(), shot.isBoosted});
            Provider()->Raise<GameFlow::ShotResult>(shot.playerId, tiles);
        };
    }
    // Call it before UserMove, so the amounts are in the slots by the time the match starts. slot
    // indexes the vector directly and must be 0 to 2.
    void Slot(int slot, int boosterId, int amount, int cap) {
        boosterInventory->selections[slot]->TrySetBoosterToSlot(boosterId, amount, cap);
    }
};

TEST_F(GameplayBoosterServiceTest, EachShapeShootsOnlyTheShootableTilesItCovers) {
    struct Case {
        const char* name;
        Usage usage;
        Vector2 drop;
        std::vector<Vector2> shot;
    };
    // Coordinates are {row, column}. The square grows one column right and one row towards row 0:
    // a drop at {2, 2} covers {2, 2}, {2, 3}, {1, 2} and {1, 3}, while at {0, 1} the upper row
    // falls off the field and two tiles remain. The column at 1 covers three rows, but {1, 1} and
    // {2, 1} are already missed, which leaves {0, 1}. The expected order matters, since the
    // vectors are compared element by element.
    const std::vector<Case> cases = {
        {"two in a row on the last column", Usage::TwoInRow, {0, 3}, {{0, 3}}},
        {"two by two on row 0", Usage::QuadSquare, {0, 1}, {{0, 1}, {0, 2}}},
        {"two by two inside", Usage::QuadSquare, {2, 2}, {{2, 2}, {2, 3}, {1, 2}, {1, 3}}},
        {"column over missed tiles", Usage::VerticalLine, {2, 1}, {{0, 1}}},
    };
    UserMove();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing keeps index 0 for this case's shot. No answer callback is installed here, so
        // the field stays as drawn, and {0, 1} can be shot in the second case and again in the
        // last.
        Provider()->shots.clear();
        boosters->ActivateBooster(c.usage, static_cast<int>(c.usage));
        ASSERT_NE(boosters->ActiveBooster(), nullptr);
        EXPECT_EQ(boosters->ActiveBooster()->UsageType(), c.usage);
        boosters->ApplyBooster(c.drop);
        ASSERT_EQ(Provider()->shots.size(), 1u);
        EXPECT_EQ(Provider()->shots[0].coordinates, c.shot);
        EXPECT_TRUE(Provider()->shots[0].isBoosted);
        boosters->DeactivateBooster();
    }
    // A usage value with no booster shape must throw instead of giving back null.
    EXPECT_THROW(fabric->GetGameplayBoosterByUsageType(static_cast<Usage>(3), 7), std::out_of_range);
}

TEST_F(GameplayBoosterServiceTest, PreviewSkipsTheSameTileAndApplyClearsIt) {
    UserMove();
    std::vector<std::vector<Vector2>> previews;
    // The handle is kept in a local so that the subscription lasts for the whole test.
    auto sub = service->BoosterSelectedTiles().Subscribe([&](const auto& tiles) { previews.push_back(tiles); });
    boosters->ActivateBooster(Usage::TwoInRow, 0);
    boosters->MoveSelection({1, 2});
    boosters->MoveSelection({1, 2});
    boosters->MoveSelection({0, 2});
    boosters->ApplyBooster({0, 2});
    // Four calls give three entries: the repeated {1, 2} publishes nothing, and applying at {0,
    // 2}, already previewed, adds just the empty list that clears the highlight.
    EXPECT_EQ(previews, (std::vector<std::vector<Vector2>>{{{1, 2}, {1, 3}}, {{0, 2}, {0, 3}}, {}}));
}

TEST_F(GameplayBoosterServiceTest, BoostedShotConsumesTheBoosterAndCountsEachUse) {
    Slot(1, 1, 3, 5);
    UserMove();
    AnswerShots();
    ASSERT_EQ(boosters->BoosterGameStatistics.count(1), 1u);
    EXPECT_EQ(boosters->BoosterGameStatistics[1].Available, 3);
    EXPECT_EQ(boosters->BoosterGameStatistics[1].Cap, 5);
    std::vector<int> applied;
    auto sub = boosters->OnApply().Subscribe([&](int id) { applied.push_back(id); });

    // The two squares overlap on row 1: the first takes rows 2 and 1, so the second has only {0,
    // 2} and {0, 3} left to shoot. It still costs one whole booster.
    for (const Vector2 drop : {Vector2{2, 2}, Vector2{1, 2}}) {
        boosters->ActivateBooster(Usage::QuadSquare, 1);
        boosters->ApplyBooster(drop);
        boosters->DeactivateBooster();
    }
    // The fake counts removal calls per booster id, so 2 means one removal for each use.
    EXPECT_EQ(boosterInventory->removed[1], 2);
    EXPECT_EQ(applied, (std::vector<int>{1, 1}));
    EXPECT_EQ(boosters->BoosterGameStatistics[1].Used, 2);
    ASSERT_EQ(listener->reports.size(), 2u);
    EXPECT_EQ(listener->reports[0].change, -1);
    EXPECT_EQ(listener->reports[0].reason, UserNs::BalanceChangeReason::UseBooster);
    EXPECT_EQ(listener->reports[0].source, "Game");

    // Every covered tile already shot: cancelled, the inventory keeps the booster.
    int cancels = 0;
    auto onCancel = service->BoosterCancelled().Subscribe([&] { ++cancels; });
    // The two drops above have spent all four tiles under {2, 2}, so there is nothing to shoot.
    // The removal count must stay at 2.
    boosters->ActivateBooster(Usage::QuadSquare, 1);
    boosters->ApplyBooster({2, 2});
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(boosters->ActiveBooster(), nullptr);
    EXPECT_EQ(boosterInventory->removed[1], 2);
}

TEST_F(GameplayBoosterServiceTest, DragFollowsTheTurnTheMasterSwitchAndThePause) {
    UserMove();
    EXPECT_TRUE(boosters->IsDragAvailable());
    boosters->ActivateBooster(Usage::TwoInRow, 0);
    int cancels = 0;
    auto onCancel = boosters->OnCancel().Subscribe([&] { ++cancels; });

    // The bot's turn cancels the drag; it stays unavailable until the user's next move.
    Provider()->Raise<GameFlow::PlayerMove>(BOT, 10);
    // The move event alone does not finish the turn change; the manual clock has to advance before
    // the state reads Move.
    loop.AdvanceTime(400);
    EXPECT_EQ(service->GameState().Value(), MatchState::Move);
    EXPECT_EQ(boosters->ActiveBooster(), nullptr);
    // At least one, because the exact number of cancel events is not part of what is tested.
    EXPECT_GE(cancels, 1);
    EXPECT_FALSE(boosters->IsDragAvailable());
    // Activation on the wrong turn is refused quietly: no exception, just no active booster.
    boosters->ActivateBooster(Usage::TwoInRow, 0);
    EXPECT_EQ(boosters->ActiveBooster(), nullptr);
    Provider()->Raise<GameFlow::PlayerMove>(USER, 10);
    loop.AdvanceTime(400);
    EXPECT_TRUE(boosters->IsDragAvailable());

    // Settings open over a drag: the drag ends and nothing can be dragged or shot.
    boosters->ActivateBooster(Usage::TwoInRow, 0);
    service->SetPaused(MatchPauseReason::Settings, true);
    EXPECT_EQ(boosters->ActiveBooster(), nullptr);
    EXPECT_FALSE(boosters->IsDragAvailable());
    boosters->ActivateBooster(Usage::TwoInRow, 0);
    // Applying with no active booster must do nothing. The shot list was never cleared, so its
    // being empty also shows that the earlier drags fired no shot.
    boosters->ApplyBooster({2, 2});
    EXPECT_TRUE(Provider()->shots.empty());
    // Lifting the pause is enough to allow dragging again; no new move event is needed.
    service->SetPaused(MatchPauseReason::Settings, false);
    EXPECT_TRUE(boosters->IsDragAvailable());

    // Dragging was available just before, so the switch alone is what blocks this activation.
    boosters->IsServiceActive = false;
    boosters->ActivateBooster(Usage::TwoInRow, 0);
    EXPECT_EQ(boosters->ActiveBooster(), nullptr);
}

TEST_F(GameplayBoosterServiceTest, AnOrdinaryMatchAfterTheTutorialHasTheBoostersBack) {
    boosters->IsServiceActive = false;  // held by the first tutorial match
    // The flag is checked straight after the signal, without advancing the clock, so the service
    // has to react during Fire.
    bus->Fire(Signals::GameplayFlowSwitchSignal(Signals::GameplayFlowProviderType::Local));
    EXPECT_TRUE(boosters->IsServiceActive);
}

}  // namespace

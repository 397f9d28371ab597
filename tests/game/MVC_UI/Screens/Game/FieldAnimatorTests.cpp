#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/GamePlay/Data/TileTypes.h"
#include "tests/game/MVC_UI/Screens/Game/FieldsFixture.h"

namespace {

using namespace FieldsTests;
using Play::Data::NewTileType;
using Play::Data::Vector2;

const std::string USER_FIELD =
    "SS..\n"
    "....\n"
    "...S\n";
const std::string BOT_FIELD =
    "S...\n"
    "S...\n"
    "...S\n";

class FieldAnimation : public FieldsFixture, public ::testing::Test {
protected:
    void SetUp() override { StartMatch(USER_FIELD, BOT_FIELD); }

    // The bot's field answers a shot of the user.
    void Answer(std::vector<Flow::ShotResultTile> tiles) { Provider()->Raise<Flow::ShotResult>(BOT, std::move(tiles)); }

    // Steps 1 ms at a time and notes when each opponent tile changed its drawer.
    std::map<std::pair<int, int>, std::vector<std::pair<double, TileDrawerType>>> Watch(double seconds) {
        std::map<std::pair<int, int>, std::vector<std::pair<double, TileDrawerType>>> seen;
        std::map<const MatchUI::TileView*, TileDrawerType> last;
        for (const auto& ref : Opponent()->TileViews()) last[ref.Get()] = ref.Get()->Drawer();
        const double start = loop.Time();
        while (loop.Time() - start < seconds) {
            Frame(0.001);
            for (const auto& ref : Opponent()->TileViews()) {
                MatchUI::TileView* v = ref.Get();
                if (v->Drawer() != last[v]) {
                    last[v] = v->Drawer();
                    seen[{int(v->Coordinates().x), int(v->Coordinates().y)}].push_back({loop.Time() - start, v->Drawer()});
                }
            }
        }
        return seen;
    }
};

TEST_F(FieldAnimation, AMissIsDrawnAtOnceAndEverySheepReactsOneGapApart) {
    Answer({{{0, 2}, NewTileType<Play::Data::TileMissType>()}});
    EXPECT_NEAR(times->HitAnimationsDelay, 0.07F, 1e-6);
    EXPECT_NEAR(times->EmotionAnimationsDelay, 0.07F * 3, 1e-6) << "three sheep, none found";
    const auto seen = Watch(0.5);
    ASSERT_EQ(seen.count({0, 2}), 1U);
    EXPECT_LT(seen.at({0, 2}).front().first, 0.02);
    EXPECT_EQ(seen.at({0, 2}).front().second, TileDrawerType::Miss);
    EXPECT_EQ(seen.size(), 1U);
}

// One sheep revealed and five fences: the revealed tile is drawn as hit, then as
// revealed, the fences one interval apart (0.49 s over n + 2r = 8 intervals).
TEST_F(FieldAnimation, ARevealedFormationIsDrawnHitThenRevealedThenFenced) {
    std::vector<Flow::ShotResultTile> tiles{{{1, 2}, NewTileType<Play::Data::TileFenceType>()},
                                            {{1, 3}, NewTileType<Play::Data::TileFenceType>()},
                                            {{2, 2}, NewTileType<Play::Data::TileFenceType>()},
                                            {{2, 3}, NewTileType<Play::Data::TileRevealedType>()},
                                            {{0, 3}, NewTileType<Play::Data::TileFenceType>()},
                                            {{0, 2}, NewTileType<Play::Data::TileFenceType>()}};
    Answer(tiles);
    EXPECT_NEAR(times->HitAnimationsDelay, 0.49F, 1e-6);
    const double interval = 0.49 / 8;
    const auto seen = Watch(1.0);
    ASSERT_EQ(seen.at({2, 3}).size(), 2U);
    EXPECT_EQ(seen.at({2, 3})[0].second, TileDrawerType::HitOpponent);
    EXPECT_EQ(seen.at({2, 3})[1].second, TileDrawerType::RevealedOpponent);
    EXPECT_NEAR(seen.at({2, 3})[0].first, 0.0, 0.02);
    EXPECT_NEAR(seen.at({2, 3})[1].first, interval, 0.02);
    // Fences in tile order, from the third interval on.
    const std::vector<std::pair<int, int>> fences{{0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 2}};
    for (std::size_t k = 0; k < fences.size(); ++k) {
        ASSERT_EQ(seen.at(fences[k]).size(), 1U);
        EXPECT_EQ(seen.at(fences[k])[0].second, TileDrawerType::Fence);
        EXPECT_NEAR(seen.at(fences[k])[0].first, interval * static_cast<double>(k + 2), 0.01) << k;
    }
    // The revealed sheep runs off and shows no emotion afterwards.
    EXPECT_EQ(OpponentTile(2, 3)->Mover(), nullptr);
}

TEST_F(FieldAnimation, ARedrawWithoutChangesPublishesNoTime) {
    times->HitAnimationsDelay = 0.3F;
    times->EmotionAnimationsDelay = 0.2F;
    Opponent()->DrawField(service->GetActiveField());
    EXPECT_EQ(times->HitAnimationsDelay, 0.0F);
    EXPECT_NEAR(times->EmotionAnimationsDelay, 0.2F, 1e-6) << "kept when nothing changed";
    EXPECT_TRUE(Watch(0.3).empty());
}

// The sheep react to the shot tile: here the centre of a boosted column, not
// the first changed tile of the list.
TEST_F(FieldAnimation, SheepReactToTheCentreOfABoostedShot) {
    std::vector<Flow::ShotResultTile> tiles{{{0, 3}, NewTileType<Play::Data::TileMissType>(), true},
                                            {{1, 3}, NewTileType<Play::Data::TileMissType>(), true},
                                            {{2, 3}, NewTileType<Play::Data::TileHitType>(), true}};
    Answer(tiles);
    Watch(1.0);
    // Next to a miss: surprised; two rows from the first changed tile it would be happy.
    EXPECT_EQ(OpponentTile(2, 3)->SheepAnimator()->CurrentStateName(), "Surprised");
    // Far from a miss: happy.
    EXPECT_EQ(OpponentTile(0, 0)->SheepAnimator()->CurrentStateName(), "Happy");
}

// A second shot on the same field finishes the first sequence before it starts.
TEST_F(FieldAnimation, OverlappingRedrawsKeepTheDrawingOrder) {
    Answer({{{2, 3}, NewTileType<Play::Data::TileRevealedType>()}, {{2, 2}, NewTileType<Play::Data::TileFenceType>()},
            {{1, 3}, NewTileType<Play::Data::TileFenceType>()}});
    Frame(0.001);
    Answer({{{0, 1}, NewTileType<Play::Data::TileMissType>()}});
    Frame(0.001);
    EXPECT_EQ(OpponentTile(2, 3)->Drawer(), TileDrawerType::RevealedOpponent);
    EXPECT_EQ(OpponentTile(2, 2)->Drawer(), TileDrawerType::Fence);
    EXPECT_EQ(OpponentTile(1, 3)->Drawer(), TileDrawerType::Fence);
    EXPECT_EQ(OpponentTile(0, 1)->Drawer(), TileDrawerType::Miss);
}

TEST_F(FieldAnimation, TheCollectAnimationMarksOnlyTheSheepNeverFound) {
    auto field = service->FieldDatas().front();
    field->Tiles[1]->TileType = NewTileType<Play::Data::TileHitType>();  // (0, 1) found
    Controller()->PlayCoinsCallout(field, 7);
    std::vector<std::pair<double, std::string>> rewards;
    const double start = loop.Time();
    std::map<const MatchUI::TileView*, bool> done;
    while (loop.Time() - start < 1.0) {
        Frame(0.001);
        for (const auto& ref : Player()->TileViews()) {
            auto* v = ref.Get();
            if (v->SheepAnimator() && v->SheepAnimator()->CurrentStateName() == "Reward" && !done[v]) {
                done[v] = true;
                rewards.push_back({loop.Time() - start, v->CoinsText()->GetText()});
            }
        }
    }
    ASSERT_EQ(rewards.size(), 2U) << "(0, 0) and (2, 3)";
    EXPECT_NEAR(rewards[0].first, 0.0, 0.03);
    EXPECT_NEAR(rewards[1].first, 0.2, 0.03);
    EXPECT_EQ(rewards[0].second, "+7");
    EXPECT_NE(PlayerTile(0, 1)->CoinsText()->GetText(), "+7");
}

}  // namespace

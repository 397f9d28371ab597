/*
 * Checks how a finished match is summed up from the user's field and the winner's id. One test
 * covers the record without a winner, which must equal a default one. The parameterised test
 * builds a field from a picture, always owned by "user", and compares the tile counts, while the
 * members that FromUserField does not fill must keep their defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GamePlay/Data/GameOverData.h"
#include "tests/game/GamePlay/FieldPicture.h"

namespace {

using QuorvexGames::Ramfold::GamePlay::Data::GameOverData;

// Shared by a default-constructed record and one made without a winner, so both are held to the
// same values. A new member of the record needs a line here to be covered.
void ExpectDefault(const GameOverData& data) {
    EXPECT_FALSE(data.IsWinner);
    EXPECT_FALSE(data.IsLeave);
    EXPECT_EQ(data.NonSheepTilesLeft, 0);
    EXPECT_EQ(data.NonSheepTilesTotal, 0);
    EXPECT_EQ(data.SheepSurvivedAmount, 0);
    EXPECT_EQ(data.SheepTotalAmount, 0);
    EXPECT_EQ(data.BotDifficulty, "");
    EXPECT_FALSE(data.WasStartCalloutShown);
    EXPECT_EQ(data.PlayerShots, 0);
    EXPECT_EQ(data.PlayerHits, 0);
    EXPECT_FALSE(data.MatchStartedTime.has_value());
    EXPECT_EQ(data.UserTurns, 0);
}

TEST(GameOverDataTest, NoWinnerGivesTheDefaultRecordWhateverTheField) {
    ExpectDefault(GameOverData{});
    // The field is deliberately not blank: counted, it would give 2 of 3 sheep surviving and 2 of
    // 3 non-sheep tiles left, so a count made by mistake would show up.
    ExpectDefault(GameOverData::FromUserField("", *RamfoldTests::MakeField("SS.\nHx.", "user")));
}

struct CountCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    const char* picture;
    const char* winnerId;
    bool isWinner;
    // Counts only tiles that are still empty. In "S.x / H~- / #FR" that is 1, while the total is
    // 4: the empty, miss, fence and revealed tiles.
    int nonSheepLeft;
    int nonSheepTotal;
    // Counts sheep not yet hit, and the total adds the hit ones: "S.S. / .S.. / .Hx." gives 3 of
    // 4. Once a formation is revealed its tiles leave both numbers, so a field with only revealed
    // sheep gives 0 of 0.
    int sheepSurvived;
    int sheepTotal;
};

class GameOverDataCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(GameOverDataCountTest, CountsTheUsersField) {
    const CountCase& c = GetParam();
    // The winner's id decides IsWinner alone. The same picture with "bot" as winner must give the
    // same four counts, since they come from the user's field and not from the winner's.
    const GameOverData data = GameOverData::FromUserField(c.winnerId, *RamfoldTests::MakeField(c.picture, "user"));
    EXPECT_EQ(data.IsWinner, c.isWinner);
    EXPECT_EQ(data.NonSheepTilesLeft, c.nonSheepLeft);
    EXPECT_EQ(data.NonSheepTilesTotal, c.nonSheepTotal);
    EXPECT_EQ(data.SheepSurvivedAmount, c.sheepSurvived);
    EXPECT_EQ(data.SheepTotalAmount, c.sheepTotal);
    // The flow fills the rest itself.
    EXPECT_FALSE(data.IsLeave);
    EXPECT_EQ(data.BotDifficulty, "");
    EXPECT_EQ(data.PlayerShots, 0);
    EXPECT_FALSE(data.MatchStartedTime.has_value());
}

// Sheep, hit, invisible and blocked tiles leave the non-sheep total; empty, miss,
// fence and revealed tiles stay in it. Revealed tiles are not sheep in the totals.
INSTANTIATE_TEST_SUITE_P(
    Pictures, GameOverDataCountTest,
    ::testing::Values(CountCase{"EveryStateOnce", "S.x\nH~-\n#FR", "user", true, 1, 4, 1, 2},
                      CountCase{"SameFieldWhenTheBotWins", "S.x\nH~-\n#FR", "bot", false, 1, 4, 1, 2},
                      CountCase{"FirstTutorialMatch", "S.S.\n.S..\n.Hx.", "user", true, 7, 8, 3, 4},
                      CountCase{"EveryFormationRevealed", "RR.\nx.F\n-R~", "bot", false, 2, 7, 0, 0}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

}  // namespace

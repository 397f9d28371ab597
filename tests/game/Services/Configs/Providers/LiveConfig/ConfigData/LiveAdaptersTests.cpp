/*
 * Feeds hand-written records to the live config adapters and checks the values they expose,
 * without the configuration service in between. Each test loads JSON into a FakeLiveOpsService and
 * lets Acquire build an adapter and fill it for one level. It then reads the getters together with
 * MissingData, which is empty when a usable record was found and otherwise says why fallback
 * values are used. The last test sends out-of-range values through many adapters and expects a
 * bounded value plus exactly one error line for each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/AppFeatures.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/BattleFieldLayout.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/BoostersConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/BotConfigs.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/EndGameScreenColor.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LevelUpRewards.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LocalPushNotificationLiveConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/RecordHolders.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Shop.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Tutorial.h"
#include "tests/game/Services/Configs/FakeLiveOpsService.h"

using namespace QuorvexGames::Ramfold::Services::Configs;
using ConfigTesting::FakeLiveOpsService;
using Grid = QuorvexGames::Ramfold::GamePlay::Data::Grid2D<int>;

namespace {

// Builds an adapter and fills it in the same two steps for all adapter types. Some calls pass a
// temporary service and use the adapter afterwards, so an adapter must not hold on to the service.
template <class TAdapter>
std::shared_ptr<TAdapter> Acquire(const FakeLiveOpsService& service, int level) {
    auto adapter = std::make_shared<TAdapter>();
    adapter->AcquireData(service, level);
    return adapter;
}

// One layout column record: level and rows 1..9.
std::string Column(int level, std::vector<int> rows) {
    // Column(2, {1}) gives {"$type":"BattleFieldLayout","level":2,"row1":1}; rows that are not
    // passed are absent from the record, not zero.
    std::string text = R"({"$type":"BattleFieldLayout","level":)" + std::to_string(level);
    // Member names count from row1, the vector from 0.
    for (std::size_t r = 0; r < rows.size(); ++r) text += ",\"row" + std::to_string(r + 1) + "\":" + std::to_string(rows[r]);
    return text + "}";
}

// Joins the records into one JSON array. The comma goes before every record but the first, since
// JSON allows none at the end.
std::string List(const std::vector<std::string>& records) {
    std::string text = "[";
    for (std::size_t i = 0; i < records.size(); ++i) text += (i ? "," : "") + records[i];
    return text + "]";
}

// Turns the grid into nested lists, with the first index as the outer one, so expected fields can
// be written row by row.
std::vector<std::vector<int>> Cells(const Grid& grid) {
    std::vector<std::vector<int>> cells(static_cast<std::size_t>(grid.Rows()));
    for (int x = 0; x < grid.Rows(); ++x) {
        for (int y = 0; y < grid.Columns(); ++y) cells[static_cast<std::size_t>(x)].push_back(grid(x, y));
    }
    return cells;
}

// Example A (level 3, no transposition) and example B (level 5, transposed), with a level-1 field before them.
FakeLiveOpsService LayoutService() {
    FakeLiveOpsService service;
    // The two level-1 columns come first, so level 3 can be found only through the level member
    // and not by position in the list.
    std::vector<std::string> records{Column(1, {1, 1}), Column(1, {1, 1}),
                                     Column(3, {0, 0, 1, 1, 2, 1, 0, 0, 0}), Column(3, {0, 0, 1, 3, 1, 1, 0, 0, 0}),
                                     Column(3, {0, 0, 1, 1, 1, -1, 0, 0, 0})};
    // Five columns with tiles in rows 4 to 6 only, so the field is wider than it is high. The 3 in
    // column 3 and the 2 in column 5 mark cells that show whether it was turned the right way.
    for (int c = 1; c <= 5; ++c) {
        records.push_back(Column(5, {0, 0, 0, 1, c == 3 ? 3 : 1, c == 5 ? 2 : 1, 0, 0, 0}));
    }
    service.Load(List(records));
    return service;
}

}  // namespace

TEST(BattleFieldLayoutTest, TrimsToTheTilesAndPutsTheLongerSideFirst) {
    const auto service = LayoutService();
    const auto a = Acquire<BattleFieldLayout>(service, 3);
    // Rows 1, 2, 7, 8 and 9 hold no tile and are cut, leaving rows 3 to 6 of three columns. Four
    // rows against three columns is already long side first, so record columns stay columns. The
    // -1 survives because its row and column contain tiles.
    EXPECT_EQ(Cells(a->Layout()), (std::vector<std::vector<int>>{{1, 1, 1}, {1, 3, 1}, {2, 1, 1}, {1, 1, -1}}));
    const auto b = Acquire<BattleFieldLayout>(service, 5);
    // After trimming there are 3 rows and 5 columns, so the field is transposed and each record
    // column becomes a row: column 3 with 1, 3, 1 is the third row, and column 5 with 1, 1, 2 the
    // last.
    EXPECT_EQ(Cells(b->Layout()),
              (std::vector<std::vector<int>>{{1, 1, 1}, {1, 1, 1}, {1, 3, 1}, {1, 1, 1}, {1, 1, 2}}));
    EXPECT_TRUE(a->MissingData().empty());
}

TEST(BattleFieldLayoutTest, LevelsPastTheTableUseTheLastLevel) {
    const auto service = LayoutService();
    // 42 lies past the highest level in the table, 5, so both calls must give the same grid, and
    // that does not count as missing data.
    EXPECT_EQ(Acquire<BattleFieldLayout>(service, 42)->Layout(), Acquire<BattleFieldLayout>(service, 5)->Layout());
    EXPECT_TRUE(Acquire<BattleFieldLayout>(service, 42)->MissingData().empty());
}

TEST(BattleFieldLayoutTest, AMissingLevelOrKeyGivesTheSafeMeadowAndSaysSo) {
    const auto service = LayoutService();
    FakeLiveOpsService empty;
    // Three different ways to have no field: level 4 is a gap between 3 and 5, level 0 lies before
    // the table, and the last service has no records at all. Only levels past the end borrow the
    // last field.
    for (const auto& adapter : {Acquire<BattleFieldLayout>(service, 4), Acquire<BattleFieldLayout>(service, 0),
                                Acquire<BattleFieldLayout>(empty, 1)}) {
        EXPECT_FALSE(adapter->MissingData().empty());
        // Every cell of the fallback field is a plain tile, 1, with its long side first.
        EXPECT_EQ(adapter->Layout(), Grid(BattleFieldLayout::SAFE_LONG_SIDE, BattleFieldLayout::SAFE_SHORT_SIDE, 1));
    }
    EXPECT_EQ(Acquire<BattleFieldLayout>(service, 4)->MissingData(), "no \"BattleFieldLayout\" record for level 4");
}

TEST(BattleFieldLayoutTest, ALevelWithoutAnyTileGivesTheSafeMeadowAndSaysSo) {
    FakeLiveOpsService service;
    // Level 1 has a record, but 0 and -1 are not tiles, so trimming would leave nothing. The
    // message therefore blames the rows of the record instead of calling it absent.
    service.Load(List({Column(1, {0, 0, -1}), Column(2, {1})}));
    const auto layout = Acquire<BattleFieldLayout>(service, 1);
    EXPECT_EQ(layout->MissingData(), "\"BattleFieldLayout\" record for level 1, row1..row9: no tile");
    EXPECT_EQ(layout->Layout(), Grid(BattleFieldLayout::SAFE_LONG_SIDE, BattleFieldLayout::SAFE_SHORT_SIDE, 1));
}

// Columns of no level would otherwise stand for the last level and make one field of them all.
TEST(BattleFieldLayoutTest, ColumnsOfNoLevelAreLeftOutWithOneErrorLine) {
    FakeLiveOpsService service;
    // Levels 0 and -4 belong to no level. What remains is level 1 with two columns of three rows,
    // which gives a grid of 3 by 2.
    service.Load(List({Column(0, {1, 1}), Column(-4, {1, 1}), Column(1, {1, 1, 1}), Column(1, {1, 1, 1})}));
    Engine::Log::Capture log;
    const auto layout = Acquire<BattleFieldLayout>(service, 1);
    EXPECT_EQ(Cells(layout->Layout()), (std::vector<std::vector<int>>{{1, 1}, {1, 1}, {1, 1}}));
    // Two columns are dropped but share one line: it quotes the first, record 1 with level 0, and
    // adds the total of 2.
    ASSERT_EQ(log.Errors().size(), 1U);
    EXPECT_NE(log.Errors()[0].find("\"BattleFieldLayout\" record 1 (no level), level: 0 is below 1; 2 such"),
              std::string::npos)
        << log.Errors()[0];

    FakeLiveOpsService none;
    // When the filter removes every column the result is the same as having no records, in the
    // message and in the field.
    none.Load(List({Column(0, {1, 1}), Column(0, {1, 1})}));
    const auto meadow = Acquire<BattleFieldLayout>(none, 1);
    EXPECT_EQ(meadow->MissingData(), "no \"BattleFieldLayout\" records");
    EXPECT_EQ(meadow->Layout(), Grid(BattleFieldLayout::SAFE_LONG_SIDE, BattleFieldLayout::SAFE_SHORT_SIDE, 1));
}

TEST(BattleFieldLayoutTest, ALevelWiderThanTheScreensGetTheMeadow) {
    FakeLiveOpsService service;
    std::vector<std::string> columns;
    // The loop runs up to and including MAX_COLUMNS, so level 1 gets 13 columns, one more than the
    // 12 allowed.
    for (int c = 0; c <= BattleFieldLayout::MAX_COLUMNS; ++c) columns.push_back(Column(1, {1, 1, 1}));
    // A narrow second level shows that the limit counts the columns of each level and that one bad
    // level does not spoil the others.
    columns.push_back(Column(2, {1, 1, 1}));
    service.Load(List(columns));
    const auto wide = Acquire<BattleFieldLayout>(service, 1);
    EXPECT_EQ(wide->MissingData(), "\"BattleFieldLayout\" record for level 1, level: 13 columns, more than 12");
    EXPECT_EQ(wide->Layout(), Grid(BattleFieldLayout::SAFE_LONG_SIDE, BattleFieldLayout::SAFE_SHORT_SIDE, 1));
    EXPECT_TRUE(Acquire<BattleFieldLayout>(service, 2)->MissingData().empty());
}

TEST(BotLevelTest, ExactLevelThenTheLastRecordPastTheTable) {
    FakeLiveOpsService service;
    // BarNumber 3 is left out on purpose: the third record belongs to level 4, so a lookup by
    // position would give level 3 a wrong answer.
    service.Load(R"([{"$type":"botLevel","BarNumber":1,"EasyBotLimit":0.4},
                     {"$type":"botLevel","BarNumber":2,"EasyBotLimit":0.3},
                     {"$type":"botLevel","BarNumber":4,"EasyBotLimit":0.2}])");
    EXPECT_FLOAT_EQ(Acquire<BotLevel>(service, 2)->EasyBotLimit(), 0.3F);
    // 9 is past the last BarNumber, 4, so that record's 0.2 applies and nothing is reported as
    // missing.
    EXPECT_FLOAT_EQ(Acquire<BotLevel>(service, 9)->EasyBotLimit(), 0.2F);
    EXPECT_TRUE(Acquire<BotLevel>(service, 9)->MissingData().empty());
    // A gap inside the table and level 0 (no BarNumber 0) have no record: the easy bot.
    for (int level : {3, 0}) {
        const auto bot = Acquire<BotLevel>(service, level);
        EXPECT_EQ(bot->MissingData(), "no \"botLevel\" record for level " + std::to_string(level));
        EXPECT_FLOAT_EQ(bot->EasyBotLimit(), 1.0F);
    }
    // With no records at all the message leaves out the level, unlike the message for a gap.
    EXPECT_EQ(Acquire<BotLevel>(FakeLiveOpsService{}, 1)->MissingData(), "no \"botLevel\" records");
}

// BarNumber is the upper end of a band here, not an exact level: 3 and 5 use the record for 5, 6
// uses the record for 10, and 11, past both, stays with the last one.
TEST(BoostersConfigTest, BandsByUpperLevelAndTheLastBandBeyond) {
    FakeLiveOpsService service;
    service.Load(R"([{"$type":"BoostersConfig","BarNumber":5,"TrimmerStriker_Cap":1,"BladeRunner_offer_Amount":2,"Mowmentum_offer_Price":300},
                     {"$type":"BoostersConfig","BarNumber":10,"TrimmerStriker_Cap":3,"BladeRunner_offer_Amount":4,"Mowmentum_offer_Price":600}])");
    struct Case { int level; int cap; int amount; int price; };
    for (const auto& c : {Case{3, 1, 2, 300}, Case{5, 1, 2, 300}, Case{6, 3, 4, 600}, Case{11, 3, 4, 600}}) {
        const auto boosters = Acquire<BoostersConfig>(service, c.level);
        // Ids 0, 1 and 2 are TrimmerStrike, BladeRunner and MowMentum. Each is checked on a
        // different member, so a mix-up between boosters or between cap, amount and price shows.
        EXPECT_EQ(boosters->GetSlotCapByBoosterId(0), c.cap) << c.level;
        EXPECT_EQ(boosters->GetOfferAmountByBoosterId(1), c.amount) << c.level;
        EXPECT_EQ(boosters->GetOfferPriceByBoosterId(2), c.price) << c.level;
        // An id that no booster has gives 0 instead of throwing.
        EXPECT_EQ(boosters->GetSlotCapByBoosterId(7), 0);
    }
    // There are no built-in booster values, so without records the list is empty.
    EXPECT_TRUE(Acquire<BoostersConfig>(FakeLiveOpsService{}, 1)->BoostersParameters().empty());
}

TEST(RecordHoldersTest, DefaultsWithoutRecordsAndPositionalLookup) {
    const FakeLiveOpsService empty;
    // Level 3 is requested, yet the message below names level 0: this config is looked up for the
    // player and not for the requested level.
    const auto player = Acquire<NewPlayer>(empty, 3);
    // The shipped new-player settings (local/NewPlayerDataSettings.json), which answer in their place.
    EXPECT_EQ((std::vector<long long>{player->Level(), player->MaxFlockSize(), player->SheepCount(),
                                      player->FirstBoosterAmount(), player->Stars(), player->Coins(), player->AdsLimit()}),
              (std::vector<long long>{1, 15, 15, 0, 0, 500, 5}));
    EXPECT_EQ(player->MissingData(), "no \"NewPlayerData\" record for level 0");
    const auto stars = Acquire<WinStarsPercentage>(empty, 3);
    // The same 0.32 and 0.55 replace star limits that are out of range or out of order in the last
    // test.
    EXPECT_EQ(stars->FirstStarLimit(), 0.32F);
    EXPECT_EQ(stars->SecondStarLimit(), 0.55F);
    EXPECT_EQ(Acquire<Board>(empty, 3)->MissingData(), "no \"BoardConfig\" record for level 0");

    FakeLiveOpsService service;
    std::vector<std::string> sheep;
    // Each record's minutes equal its position, so the value read tells which record was chosen.
    for (int i = 1; i <= 5; ++i) sheep.push_back(R"({"$type":"SheepConfig","MinutesForSheep":)" + std::to_string(i) + "}");
    service.Load(List(sheep));
    service.playerLevel = 2;
    // Level 7 is clamped to the fifth record. Level 0 in the next line means the player's own
    // level, 2, and gives the second.
    EXPECT_EQ(Acquire<Sheep>(service, 7)->MinutesForSheep(), 5);
    EXPECT_EQ(Acquire<Sheep>(service, 0)->MinutesForSheep(), 2);
}

TEST(EndGameScreenColorTest, ColourNamesAreExact) {
    FakeLiveOpsService service;
    // Four spellings in one record: a wrong capital, a correct name, the number of a member as
    // text and a number no member has.
    service.Load(R"([{"$type":"EndGameButtonsColors","CollectColor":"Blue","OkColor":"blue","WinAdCoinColor":"4","WinAdSheepColor":"9"}])");
    const auto colors = Acquire<EndGameScreenColor>(service, 1);
    // "Blue" does not match and falls back to orange, whereas "4" is accepted as red, the member
    // with that value, and "9" is refused like an unknown name.
    EXPECT_EQ(colors->CollectColor(), ButtonColor::orange);
    EXPECT_EQ(colors->OkColor(), ButtonColor::blue);
    EXPECT_EQ(colors->WinAdCoinColor(), ButtonColor::red);
    EXPECT_EQ(colors->WinAdSheepColor(), ButtonColor::orange);
    EXPECT_FALSE(Acquire<EndGameScreenColor>(FakeLiveOpsService{}, 1)->MissingData().empty());
}

TEST(LevelUpRewardsTest, RewardColumnsAndLenientNames) {
    FakeLiveOpsService service;
    // Gift and reward names ignore letter case here, unlike colours: "giftbooster" and
    // "boostertrimmerstrike" both match. A reward name of "-" or an empty one stands for an unused
    // column.
    service.Load(R"([{"$type":"SimpleLevelUpRewardsConfig","BarNumber":1,"Type":"giftbooster","Id":"boostertrimmerstrike","Amount":3,"Id2":"Coins","Amount2":100},
                     {"$type":"SimpleLevelUpRewardsConfig","BarNumber":2,"Type":"GiftCoins","Id":"-","Id2":""},
                     {"$type":"SimpleLevelUpRewardsConfig","BarNumber":3,"Type":"","Id":"-"},
                     {"$type":"SimpleLevelUpRewardsConfig","BarNumber":4,"Type":"GiftCoins","Id":"Gems","Amount":1}])");
    const auto first = Acquire<LevelUpRewards>(service, 1);
    EXPECT_EQ(first->UnlockContentType(), UnlockContentType::GiftBooster);
    // Each record has two reward columns, Id with Amount and Id2 with Amount2, and the list keeps
    // that order.
    ASSERT_EQ(first->Rewards().size(), 2U);
    EXPECT_EQ(first->Rewards()[0]->RewardType(), RewardTypeId::BoosterTrimmerStrike);
    EXPECT_EQ(first->Rewards()[1]->RewardAmount(), 100);
    const auto second = Acquire<LevelUpRewards>(service, 2);
    // Both columns are unused, so there is no reward, while the gift kind is still read.
    EXPECT_TRUE(second->Rewards().empty());
    EXPECT_EQ(second->UnlockContentType(), UnlockContentType::GiftCoins);
    // Names that name nothing cost only themselves (the error lines are tested with the service).
    EXPECT_EQ(Acquire<LevelUpRewards>(service, 3)->UnlockContentType(), UnlockContentType::Other);
    EXPECT_TRUE(Acquire<LevelUpRewards>(service, 4)->Rewards().empty());
    // The unknown "Gems" costs its reward, but the record itself was found, so the data does not
    // count as missing.
    EXPECT_TRUE(Acquire<LevelUpRewards>(service, 4)->MissingData().empty());
    const auto none = Acquire<LevelUpRewards>(FakeLiveOpsService{}, 1);
    EXPECT_FALSE(none->MissingData().empty());
    // Without a record the list is empty and no reward is made up.
    EXPECT_TRUE(none->Rewards().empty());
}

TEST(BotTimingTest, UnknownNamesAndDuplicatesAreLeftOut) {
    FakeLiveOpsService service;
    // The second row fails on its strength, "Expert", and the third on the capital in "Boosted",
    // since move names need their exact case. One pair is left.
    service.Load(R"([{"$type":"BotEvaluationConfig","difficultyId":"Easy","moveType":"regular","minTime1":1,"maxTime1":2,"weight1":5},
                     {"$type":"BotEvaluationConfig","difficultyId":"Expert","moveType":"regular"},
                     {"$type":"BotEvaluationConfig","difficultyId":"Hard","moveType":"Boosted"}])");
    const auto timing = Acquire<BotEvaluationConfig>(service, 0);
    ASSERT_EQ(timing->BotEvaluations().size(), 1U);
    // The numbered members minTime1, maxTime1 and weight1 together form the first entry, {1, 2,
    // 5}.
    EXPECT_EQ(timing->BotEvaluations().at({Complexity::Easy, MoveType::regular})[0], (TimeRangeWeight{1, 2, 5}));

    // Loading again replaces the records of this key, so the three rows above no longer take part.
    service.Load(R"([{"$type":"BotEvaluationConfig","difficultyId":"Easy","moveType":"regular"},
                     {"$type":"BotEvaluationConfig","difficultyId":"Easy","moveType":"regular"}])");
    EXPECT_EQ(Acquire<BotEvaluationConfig>(service, 0)->BotEvaluations().size(), 1U);
    service.Load(R"([{"$type":"EasyBotInitialPhaseConfig","minRange":0,"maxRange":30},
                     {"$type":"EasyBotInitialPhaseConfig","minRange":0,"maxRange":30}])");
    // Two rows with the same range, 0 to 30, count as duplicates and give one entry.
    EXPECT_EQ(Acquire<EasyBotInitialPhaseConfig>(service, 0)->MissWeights().size(), 1U);

    const auto safe = Acquire<BotEvaluationConfig>(FakeLiveOpsService{}, 0);
    EXPECT_FALSE(safe->MissingData().empty());
    // The built-in table covers all three strengths with both move kinds, 3 times 2 pairs, so a
    // lookup by pair finds an entry.
    EXPECT_EQ(safe->BotEvaluations().size(), 6U);
}

TEST(NotificationRulesTest, SameTypeTwiceBothKeptLookupsTakeTheFirst) {
    FakeLiveOpsService service;
    // The third entry fails on its letter case and the fourth because no type has the value 0. The
    // two valid ones share a type and differ in their cooldown, which shows which one a lookup
    // returns.
    service.Load(R"([{"$type":"local_push_notification_config","NotificationType":"DailyReward","CooldownHours":20},
                     {"$type":"local_push_notification_config","NotificationType":"DailyReward","CooldownHours":5},
                     {"$type":"local_push_notification_config","NotificationType":"dailyreward"},
                     {"$type":"local_push_notification_config","NotificationType":"0"}])");
    const auto rules = Acquire<LocalPushNotificationLiveConfig>(service, 0);
    ASSERT_EQ(rules->Notifications().size(), 2U);
    // Id 2 is the value of DailyReward. The lookup hands out the very object from the list, so
    // pointers can be compared.
    EXPECT_EQ(rules->GetNotificationConfigById(2), rules->Notifications()[0]);
    EXPECT_EQ(rules->GetNotificationConfigByType(NotificationType::DailyReward)->CooldownInHours(), 20);
    // Id 1 is a known type, but no rule was loaded for it, so callers must expect null.
    EXPECT_EQ(rules->GetNotificationConfigById(1), nullptr);
}

TEST(TutorialAndFeaturesTest, StepsInRecordOrderMissingStepLogged) {
    FakeLiveOpsService service;
    // Step 1 stands before step 0 in the records, so a position in Steps() is not a step id.
    service.Load(R"([{"$type":"TutorialConfig","StepId":1,"StepName":"b","MentorYPos":0.5,"HandAnimInterval":2.0,"ForceAction":true},
                     {"$type":"TutorialConfig","StepId":0,"StepName":"a","MentorText":"Hi"},
                     {"$type":"AppFeaturesConfigs","TutorialActive":true}])");
    const auto tutorial = Acquire<Tutorial>(service, 0);
    ASSERT_EQ(tutorial->Steps().size(), 2U);
    // The list keeps the record order and is not sorted by id; GetTutorialStepById is the way to
    // find a step.
    EXPECT_EQ(tutorial->Steps()[0]->StepId(), 1);
    EXPECT_FLOAT_EQ(tutorial->GetTutorialStepById(1)->Mentor().MentorYPosition(), 0.5F);
    EXPECT_TRUE(tutorial->GetTutorialStepById(1)->Hand().ForceAction());
    EXPECT_EQ(tutorial->GetTutorialStepById(0)->Mentor().MentorText(), "Hi");
    // Starts after the lookups that succeed, so the captured line belongs to the missing step.
    Engine::Log::Capture log;
    EXPECT_EQ(tutorial->GetTutorialStepById(99), nullptr);
    EXPECT_TRUE(log.Contains("There is no tutorial step for step ID=> 99"));

    EXPECT_TRUE(Acquire<AppFeatures>(service, 0)->IsTutorialActive());
    // Without records the tutorial is off.
    EXPECT_FALSE(Acquire<AppFeatures>(FakeLiveOpsService{}, 0)->IsTutorialActive());
}

// Values past what the game can play with are held to a range where they
// enter, each with an error line naming the record, the level and the member.
TEST(HostileRecordValuesTest, AreHeldToTheirRangeWithAnErrorLine) {
    // `read` builds the adapter and returns the member under test, widened to long long so one
    // table can hold all cases; fractions are multiplied by 100 and rounded first, so 0.32 is
    // compared as 32.
    struct Case {
        const char* name;
        std::string record;
        std::function<long long(const FakeLiveOpsService&)> read;
        long long expected;
        std::string named;
    };
    constexpr const char* MAX = "2147483647";
    constexpr const char* MIN = "-2147483648";
    // Makes a list of one record from a key and ready-written JSON members.
    const auto record = [](const std::string& key, const std::string& members) {
        return "[{\"$type\":\"" + key + "\"," + members + "}]";
    };
    // Each record spoils one member and gives the others it needs valid values, because a second
    // bad member would add a second error line. Most values move to the nearest bound: -5 sheep
    // become 1, -500 coins become 0, and a cooldown at the int limit becomes 365 * 24 = 8760
    // hours. Star limits are replaced instead: 3.4e38 gives the default 0.32, and a second limit
    // of 0.2 below a first of 0.6 gives 0.55.
    const std::vector<Case> cases{
        {"negative sheep on the board", record("BoardConfig", "\"SheepAmount\":-5,\"FormationsAmount\":1,\"MaxSheepPerFormation\":1"),
         [](const auto& s) { return Acquire<Board>(s, 3)->SheepAmount(); }, 1, "\"BoardConfig\" record for level 3, SheepAmount"},
        {"formations at the int limit", record("BoardConfig", std::string("\"SheepAmount\":6,\"FormationsAmount\":") + MAX + ",\"MaxSheepPerFormation\":3"),
         [](const auto& s) { return Acquire<Board>(s, 3)->FormationsAmount(); }, 1'000'000, "FormationsAmount"},
        {"negative move time", record("GameConfigConfigsV1", "\"moveTimeLeft\":-20,\"technicalMovesLoseLimit\":3"),
         [](const auto& s) { return Acquire<GameConfig>(s, 1)->MoveTimeLeft(); }, 1, "moveTimeLeft"},
        {"move time at the int limit", record("GameConfigConfigsV1", std::string("\"moveTimeLeft\":") + MAX + ",\"technicalMovesLoseLimit\":3"),
         [](const auto& s) { return Acquire<GameConfig>(s, 1)->MoveTimeLeft(); }, GameConfig::MAX_MOVE_SECONDS, "moveTimeLeft"},
        {"negative new-player coins", record("NewPlayerData", "\"Level\":1,\"MaxFlockSize\":15,\"SheepCount\":15,\"Coins\":-500"),
         [](const auto& s) { return Acquire<NewPlayer>(s, 0)->Coins(); }, 0, "Coins"},
        {"negative flock", record("NewPlayerData", "\"Level\":1,\"MaxFlockSize\":-15,\"SheepCount\":15"),
         [](const auto& s) { return Acquire<NewPlayer>(s, 0)->MaxFlockSize(); }, 0, "MaxFlockSize"},
        {"negative level", record("NewPlayerData", "\"Level\":-3,\"MaxFlockSize\":15,\"SheepCount\":15"),
         [](const auto& s) { return Acquire<NewPlayer>(s, 0)->Level(); }, 1, "Level"},
        {"no refill interval", record("SheepConfig", "\"MinutesForSheep\":0"),
         [](const auto& s) { return Acquire<Sheep>(s, 2)->MinutesForSheep(); }, 1, "\"SheepConfig\" record for level 2, MinutesForSheep"},
        {"refill interval at the int limit", record("SheepConfig", std::string("\"MinutesForSheep\":") + MAX),
         [](const auto& s) { return Acquire<Sheep>(s, 2)->MinutesForSheep(); }, Sheep::MAX_MINUTES_FOR_SHEEP, "MinutesForSheep"},
        {"win coins at the int limit", record("WinRewardsConfig", std::string("\"CoinsAmount\":") + MAX),
         [](const auto& s) { return Acquire<WinRewards>(s, 1)->CoinsAmount(); }, 1'000'000, "CoinsAmount"},
        {"bonus per sheep at the int limit", record("WinRewardsConfig", std::string("\"BonusCoinPerSurvivingSheep\":") + MAX),
         [](const auto& s) { return Acquire<WinRewards>(s, 1)->BonusCoinPerSurvivingSheep(); }, WinRewards::MAX_BONUS_PER_SHEEP, "BonusCoinPerSurvivingSheep"},
        {"bar at the int limit", record("BarProgression", std::string("\"BarStars\":") + MAX),
         [](const auto& s) { return Acquire<LevelProgression>(s, 1)->BarStars(); }, 1'000'000, "BarStars"},
        {"negative level-up amount", record("SimpleLevelUpRewardsConfig", "\"Type\":\"GiftCoins\",\"Id\":\"Coins\",\"Amount\":-100"),
         [](const auto& s) { return Acquire<LevelUpRewards>(s, 1)->Rewards().at(0)->RewardAmount(); }, 0, "Amount"},
        {"bot weight at the int limit",
         record("BotEvaluationConfig", std::string("\"difficultyId\":\"Easy\",\"moveType\":\"regular\",\"weight1\":") + MAX),
         [](const auto& s) { return Acquire<BotEvaluationConfig>(s, 0)->BotEvaluations().at({Complexity::Easy, MoveType::regular})[0].Weight; },
         BotEvaluationConfig::MAX_WEIGHT, "\"BotEvaluationConfig\" record 1 (no level), weight1"},
        {"negative bot think time",
         record("BotEvaluationConfig", std::string("\"difficultyId\":\"Easy\",\"moveType\":\"regular\",\"minTime1\":") + MIN),
         [](const auto& s) { return Acquire<BotEvaluationConfig>(s, 0)->BotEvaluations().at({Complexity::Easy, MoveType::regular})[0].Min; },
         0, "minTime1"},
        {"easy bot miss weight at the int limit", record("EasyBotInitialPhaseConfig", std::string("\"minRange\":0,\"maxRange\":30,\"misses3\":") + MAX),
         [](const auto& s) { return Acquire<EasyBotInitialPhaseConfig>(s, 0)->MissWeights().front().second[1]; },
         EasyBotInitialPhaseConfig::MAX_WEIGHT, "misses3"},
        {"star limit far past the field", record("winstarspercentsge", "\"FirstStarLimit\":3.4e38,\"SecondStarLimit\":0.5"),
         [](const auto& s) { return std::llround(Acquire<WinStarsPercentage>(s, 2)->FirstStarLimit() * 100); }, 32,
         "\"winstarspercentsge\" record for level 2, FirstStarLimit"},
        {"second star limit below the first", record("winstarspercentsge", "\"FirstStarLimit\":0.6,\"SecondStarLimit\":0.2"),
         [](const auto& s) { return std::llround(Acquire<WinStarsPercentage>(s, 1)->SecondStarLimit() * 100); }, 55,
         "SecondStarLimit: below FirstStarLimit"},
        {"bot think time at the int limit",
         record("BotEvaluationConfig", std::string("\"difficultyId\":\"Hard\",\"moveType\":\"boosted\",\"maxTime2\":") + MAX),
         [](const auto& s) { return Acquire<BotEvaluationConfig>(s, 0)->BotEvaluations().at({Complexity::Hard, MoveType::boosted})[1].Max; },
         BotEvaluationConfig::MAX_THINK_SECONDS, "maxTime2"},
        {"negative booster offer price", record("BoostersConfig", "\"BarNumber\":9999,\"BladeRunner_offer_Price\":-400"),
         [](const auto& s) { return Acquire<BoostersConfig>(s, 3)->GetOfferPriceByBoosterId(1); }, 0,
         "\"BoostersConfig\" record for level 9999, BladeRunner_offer_Price"},
        {"reminder cooldown at the int limit",
         record("local_push_notification_config", std::string("\"NotificationType\":\"DailyReward\",\"CooldownHours\":") + MAX),
         [](const auto& s) { return Acquire<LocalPushNotificationLiveConfig>(s, 0)->Notifications().at(0)->CooldownInHours(); },
         365 * 24, "\"local_push_notification_config\" record 1 (no level), CooldownHours"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each case, so no record of an earlier one can answer.
        FakeLiveOpsService service;
        service.Load(c.record);
        // Begins after loading, so only lines written while the adapter reads the record are
        // counted.
        Engine::Log::Capture log;
        // This call does the acquiring and therefore the logging, so it has to run before the
        // errors are collected.
        EXPECT_EQ(c.read(service), c.expected);
        const auto errors = log.Errors();
        // Fatal, since front() needs an entry. Exactly one line also means that a corrected value
        // is not reported twice.
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_NE(errors.front().find(c.named), std::string::npos) << errors.front();
    }
}

/*
 * Checks how live config records are read from JSON and written back, then how the record classes
 * are registered, combined and compared. RECORD_CASES holds one sample per class and is shared by
 * the single-record, list and registration tests, some of which pick samples by position. The list
 * reader reports bad input through the log and carries on, so those tests hold a log capture while
 * they read. Typed conversion through the JSON library reports bad input by exception instead.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Log/Log.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/BotEvaluation.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/EasyBotInitialPhase.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationJson.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/GameConfigConfigs.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigAppFeatures.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBarProgression.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBattleFieldLayout.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBoard.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBoosters.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBotLevel.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigEndGameScreenColor.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigLevelUpRewards.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigLobbyHeader.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigLocalPushNotifications.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigNewUser.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigSheep.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigShopContent.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigShopHeader.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigShopSection.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigTutorial.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigWinRewards.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigWinStars.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// One record of every class, each member set and written in declaration
// order, so reading it and writing it back must give the same text.
struct RecordCase {
    // A reference is enough here, because the objects that typeid yields live until the program
    // ends.
    const std::type_info& type;
    const char* text;
};

// For a polymorphic object typeid looks up the class at run time, so a record held through a base
// pointer reports its concrete class. Callers pass the dereferenced pointer as an argument, which
// keeps the operand of typeid a plain name.
template <typename T>
const std::type_info& DynamicType(const T& object) {
    return typeid(object);
}

// The order is part of the contract. Entry i must be the class that
// FeatureConfigurationData::Configs() registers at position i, and MembersLandInTheirOwnFields
// takes entries 2, 3, 5, 6 and 11 by number. Inserting or moving an entry means updating those
// numbers and the expected table in the registration test.
const RecordCase RECORD_CASES[] = {
    {typeid(LiveConfigEndGameScreenColor),
     R"({"$type":"EndGameButtonsColors","CollectColor":"green","OkColor":"blue","LoseAdSheepColor":"red","WinAdCoinColor":"purple","WinAdSheepColor":"orange"})"},
    {typeid(LiveConfigWinRewards),
     R"({"$type":"WinRewardsConfig","BarNumber":4,"CoinsAmount":150,"BonusCoinPerSurvivingSheep":5,"SheepPerAd":3,"AdCoinsMultiplier":2,"MaxSheepAdsAllowed":7,"MaxCoinsAdsAllowed":8})"},
    {typeid(LiveConfigWinStars), R"({"$type":"winstarspercentsge","BarNumber":2,"FirstStarLimit":0.32,"SecondStarLimit":0.55})"},
    {typeid(LiveConfigLocalPushNotifications),
     R"({"$type":"local_push_notification_config","NotificationType":"DailyReward","CooldownHours":24,"DayLimit":1,"NotificationDelayHours":6})"},
    {typeid(LiveConfigNewUser),
     R"({"$type":"NewPlayerData","Level":1,"MaxFlockSize":12,"SheepCount":11,"FirstBoosterAmount":2,"Stars":3,"Coins":2500,"LobbyAdsLimit":9999})"},
    {typeid(LiveConfigBoosters),
     R"({"$type":"BoostersConfig","BarNumber":5,"TrimmerStriker_Cap":1,"BladeRunner_Cap":2,"Mowmentum_Cap":3,"TrimmerStriker_offer_Amount":4,"TrimmerStriker_offer_Price":50,"BladeRunner_offer_Amount":6,"BladeRunner_offer_Price":70,"Mowmentum_offer_Amount":8,"Mowmentum_offer_Price":90})"},
    {typeid(LiveConfigLevelUpRewards),
     R"({"$type":"SimpleLevelUpRewardsConfig","BarNumber":3,"Type":"GiftBooster","Id":"BoosterBladeRunner","Amount":2,"Id2":"Coins","Amount2":100})"},
    {typeid(LiveConfigTutorial),
     R"({"$type":"TutorialConfig","StepId":4,"StepName":"Shuffle","IsActive":true,"MentorId":2,"MentorYPos":-120.5,"MentorText":"Tap here","IsNeedShowHand":true,"HandAnimInterval":1.5,"ForceAction":false})"},
    {typeid(LiveConfigBoard),
     R"({"$type":"BoardConfig","BarNumber":1,"SheepAmount":10,"FormationsAmount":4,"MaxSheepPerFormation":4,"MaxSingleSheep":2})"},
    {typeid(LiveConfigBarProgression), R"({"$type":"BarProgression","BarNumber":2,"BarStars":9,"TotalStars":15})"},
    {typeid(LiveConfigAppFeatures), R"({"$type":"AppFeaturesConfigs","TutorialActive":true})"},
    {typeid(LiveConfigBattleFieldLayout),
     R"({"$type":"BattleFieldLayout","level":3,"row1":0,"row2":0,"row3":1,"row4":1,"row5":2,"row6":1,"row7":3,"row8":-1,"row9":0})"},
    {typeid(LiveConfigShopHeader), R"({"$type":"ShopHeaderConfig","ElementName":"Coins","ElementAction":"Open","Data":"shop"})"},
    {typeid(LiveConfigSheep),
     R"({"$type":"SheepConfig","MinutesForSheep":5,"CoinsForSheep":20,"SheepPerAd":3,"MaxAdsPerDay":6,"TimerSheepAmount":1,"PlaySheepAmount":10})"},
    {typeid(LiveConfigLobbyHeader), R"({"$type":"LobbyHeaderConfig","ElementName":"Stars","ElementAction":"Show","Data":""})"},
    {typeid(LiveConfigShopContent),
     R"({"$type":"ShopContentConfigV2","Id":7,"SectionId":1,"Level":2,"ItemName":"Coin pile","ProductId":"coins_small","ProductType":"Consumable","Availability":10,"AvailabilityPerDay":2,"Priority":3,"PriceType":"Dollar","Price":0.99,"Cooldown":30.0,"Reward1Type":"Coins","Reward1Amount":500,"Reward2Type":"-","Reward2Amount":0,"Reward3Type":"","Reward3Amount":0})"},
    {typeid(LiveConfigShopSection), R"({"$type":"ShopSectionConfigV2","Id":0,"Name":"Special","Priority":1})"},
    {typeid(GameConfigConfigs),
     R"({"$type":"GameConfigConfigsV1","moveTimeLeft":15,"technicalMovesLoseLimit":3,"levelWhenChangeBotComplexity":4})"},
    {typeid(BotEvaluation),
     R"({"$type":"BotEvaluationConfig","difficultyId":"Medium","moveType":"boosted","minTime1":1,"maxTime1":2,"weight1":50,"minTime2":2,"maxTime2":4,"weight2":30,"minTime3":4,"maxTime3":6,"weight3":20})"},
    {typeid(LiveConfigBotLevel),
     R"({"$type":"botLevel","BarNumber":6,"EasyBotLimit":0.25,"MediumBotLimit":0.5,"HardBotLimit":0.75,"SuperHardBotLimit":1.0})"},
    {typeid(EasyBotInitialPhase),
     R"({"$type":"EasyBotInitialPhaseConfig","minRange":10,"maxRange":20,"misses2":1,"misses3":2,"misses4":3,"misses5":4,"misses6":5})"},
};

TEST(FeatureConfigurationJson, EveryRecordClassReadsItsMembersAndWritesThemBackUnchanged) {
    for (const auto& recordCase : RECORD_CASES) {
        SCOPED_TRACE(recordCase.text);
        Engine::Log::Capture log;
        // This json type keeps object keys sorted by name, so the declaration order of the text is
        // already lost when the record is read. The order checked below must therefore come from
        // the record class, which is why that comparison uses ordered_json.
        const auto source = json::parse(recordCase.text);
        const auto record = FeatureConfigurationJson::ReadRecord(source);
        // A fatal check is needed because the next lines dereference the record.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(DynamicType(*record), recordCase.type);
        EXPECT_EQ(record->TypeKey(), source["$type"].get<std::string>());
        // Same text: every JSON name and type is right, "$type" leads, members keep declaration order.
        EXPECT_EQ(FeatureConfigurationJson::WriteRecord(*record).dump(), ordered_json::parse(recordCase.text).dump());
        // A clean read and write must log nothing, so a sample with a refused member fails here as
        // well.
        EXPECT_TRUE(log.Errors().empty());
    }
}

// A round trip can't show that a JSON name is bound to the wrong field, because reading and
// writing would make the same swap and still give the same text. This test compares the fields
// themselves.
TEST(FeatureConfigurationJson, MembersLandInTheirOwnFields) {
    const auto levelUp = std::dynamic_pointer_cast<LiveConfigLevelUpRewards>(
        FeatureConfigurationJson::ReadRecord(json::parse(RECORD_CASES[6].text)));
    ASSERT_NE(levelUp, nullptr);
    // The JSON names differ from the field names in this class: "BarNumber" fills LevelReached,
    // "Type" fills GiftType, "Id" fills Reward1Type and "Amount" fills Amount1.
    EXPECT_EQ(levelUp->LevelReached, 3);
    EXPECT_EQ(levelUp->GiftType, "GiftBooster");
    EXPECT_EQ(levelUp->Reward1Type, "BoosterBladeRunner");
    EXPECT_EQ(levelUp->Amount1, 2);
    EXPECT_EQ(levelUp->Reward2Type, "Coins");
    EXPECT_EQ(levelUp->Amount2, 100);

    const auto stars = std::dynamic_pointer_cast<LiveConfigWinStars>(
        FeatureConfigurationJson::ReadRecord(json::parse(RECORD_CASES[2].text)));
    ASSERT_NE(stars, nullptr);
    // The F suffix matters, since the field is a float: 0.32F widened to double is about
    // 0.31999999 and would not equal the double 0.32.
    EXPECT_EQ(stars->FirstStarLimit, 0.32F);
    EXPECT_EQ(stars->SecondStarLimit, 0.55F);

    const auto boosters = std::dynamic_pointer_cast<LiveConfigBoosters>(
        FeatureConfigurationJson::ReadRecord(json::parse(RECORD_CASES[5].text)));
    ASSERT_NE(boosters, nullptr);
    EXPECT_EQ(boosters->MowmentumCap, 3);
    EXPECT_EQ(boosters->TrimmerStrikerOfferPrice, 50);
    EXPECT_EQ(boosters->BladeRunnerOfferAmount, 6);

    const auto notification = std::dynamic_pointer_cast<LiveConfigLocalPushNotifications>(
        FeatureConfigurationJson::ReadRecord(json::parse(RECORD_CASES[3].text)));
    ASSERT_NE(notification, nullptr);
    // The same sample has a NotificationDelayHours of 6, so reading the wrong hours member would
    // show up here.
    EXPECT_EQ(notification->CooldownInHours, 24);

    const auto layout = std::dynamic_pointer_cast<LiveConfigBattleFieldLayout>(
        FeatureConfigurationJson::ReadRecord(json::parse(RECORD_CASES[11].text)));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->Level, 3);
    // GetArray returns row1 to row9 in that order, and the -1 of row8 must come through unchanged
    // at index 7.
    EXPECT_EQ(layout->GetArray(), (std::array<int, 9>{0, 0, 1, 1, 2, 1, 3, -1, 0}));
}

TEST(FeatureConfigurationJson, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // One capture spans both reads, so the check at the end proves that neither unknown nor
    // missing members are logged as errors.
    Engine::Log::Capture log;
    // Member names of the class are not its JSON names and count as unknown.
    const auto record = std::dynamic_pointer_cast<LiveConfigLevelUpRewards>(FeatureConfigurationJson::ReadRecord(json::parse(
        R"({"LevelReached":9,"GiftType":"GiftCoins","Reward1Type":"Coins","Amount1":5,"Id2":"Sheep","$type":"SimpleLevelUpRewardsConfig"})")));
    ASSERT_NE(record, nullptr);
    // The text holds "LevelReached":9, but the JSON name of this field is "BarNumber", so the 9 is
    // ignored and the default 0 stays.
    EXPECT_EQ(record->LevelReached, 0);
    EXPECT_EQ(record->GiftType, "");
    EXPECT_EQ(record->Reward1Type, "");
    EXPECT_EQ(record->Amount1, 0);
    // "Id2" is the one real JSON name among the members given, and it is still read after the
    // unknown ones and before a "$type" that comes last.
    EXPECT_EQ(record->Reward2Type, "Sheep");

    const auto tutorial = std::dynamic_pointer_cast<LiveConfigTutorial>(
        FeatureConfigurationJson::ReadRecord(json::parse(R"({"$type":"TutorialConfig"})")));
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->StepId, 0);
    EXPECT_FALSE(tutorial->IsActive);
    EXPECT_EQ(tutorial->MentorYPos, 0.0F);
    EXPECT_EQ(tutorial->StepName, "");
    EXPECT_TRUE(log.Errors().empty());
}

TEST(FeatureConfigurationJson, UnreadableRecordsAreLoggedAndSkippedWithoutHidingTheRest) {
    struct BadCase {
        const char* record;
        const char* logged;
    };
    // The values sit close to what is allowed. A type name must match in case; 4294967296 is 2^32
    // and would become 0 if it were cut to 32 bits; 10.5 has a fraction, while a whole 5.0 is
    // accepted in a later test; 1e300 fits a double but not a float. A null is refused for a
    // number, though a text member accepts it.
    const BadCase cases[] = {
        {R"({"$type":"NoSuchConfig","BarNumber":1})", "unknown $type \"NoSuchConfig\""},
        {R"({"$type":"boardconfig","BarNumber":1})", "unknown $type \"boardconfig\""},
        {R"({"BarNumber":1,"SheepAmount":10})", "record without a $type"},
        {R"({"$type":9})", "record without a $type"},
        {R"(["BoardConfig"])", "not a JSON object"},
        {R"({"$type":"BoardConfig","SheepAmount":"10"})", "\"SheepAmount\" is not a 32-bit integer"},
        {R"({"$type":"BoardConfig","SheepAmount":10.5})", "\"SheepAmount\" is not a 32-bit integer"},
        {R"({"$type":"BoardConfig","SheepAmount":4294967296})", "\"SheepAmount\" is not a 32-bit integer"},
        {R"({"$type":"BoardConfig","SheepAmount":null})", "\"SheepAmount\" is not a 32-bit integer"},
        {R"({"$type":"AppFeaturesConfigs","TutorialActive":1})", "\"TutorialActive\" is not a boolean"},
        {R"({"$type":"TutorialConfig","StepName":5})", "\"StepName\" is not a text"},
        {R"({"$type":"winstarspercentsge","FirstStarLimit":"0.3"})", "\"FirstStarLimit\" is not a 32-bit float"},
        {R"({"$type":"winstarspercentsge","FirstStarLimit":1e300})", "\"FirstStarLimit\" is not a 32-bit float"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.record);
        // Each case gets a fresh capture, since the count of exactly one error below would
        // otherwise include the cases before it.
        Engine::Log::Capture log;
        // The bad record stands between two good ones numbered 1 and 2, so the test sees both that
        // reading goes on after the failure and that the order of the rest is kept.
        const auto list = json::parse(std::string(R"([{"$type":"BoardConfig","BarNumber":1},)") + bad.record +
                                      R"(,{"$type":"BoardConfig","BarNumber":2}])");
        const auto records = FeatureConfigurationJson::ReadList(list);
        // The size check is fatal because the two lines after it index into the list.
        ASSERT_EQ(records.size(), 2U);
        EXPECT_EQ(std::dynamic_pointer_cast<LiveConfigBoard>(records[0])->BarNumber, 1);
        EXPECT_EQ(std::dynamic_pointer_cast<LiveConfigBoard>(records[1])->BarNumber, 2);
        ASSERT_EQ(log.Errors().size(), 1U);
        EXPECT_TRUE(log.Contains(bad.logged)) << log.Errors()[0];
        EXPECT_TRUE(log.Contains("[FeatureConfigurationData] : ")) << log.Errors()[0];
    }
}

// Differences in JSON form that lose nothing are accepted: the whole number 5.0 fills an integer,
// the integer 3 fills a float, a null text ends up empty, and an unknown member may hold a nested
// object.
TEST(FeatureConfigurationJson, TolerantReadsOfNumbersAndTexts) {
    const auto record = std::dynamic_pointer_cast<LiveConfigTutorial>(FeatureConfigurationJson::ReadRecord(
        json::parse(R"({"StepId":5.0,"MentorYPos":3,"StepName":null,"$type":"TutorialConfig","Extra":{"x":1}})")));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->StepId, 5);
    EXPECT_EQ(record->MentorYPos, 3.0F);
    EXPECT_EQ(record->StepName, "");
}

TEST(FeatureConfigurationJson, ListsThatAreNotListsGiveNothing) {
    // The inputs are a lone record without its array, a list cut off in the middle, no text at all
    // and a JSON null. Each must give an empty result and one logged error, not an exception.
    for (const char* text : {R"({"$type":"BoardConfig"})", "[{\"$type\":", "", "null"}) {
        SCOPED_TRACE(text);
        Engine::Log::Capture log;
        // ReadList is also called with parsed json in this file, and a plain character pointer
        // could convert to that as well, so the explicit string_view selects the form that parses
        // text.
        EXPECT_TRUE(FeatureConfigurationJson::ReadList(std::string_view(text)).empty());
        EXPECT_EQ(log.Errors().size(), 1U);
    }
    // An empty array is a proper list that happens to hold nothing, unlike the inputs above.
    EXPECT_TRUE(FeatureConfigurationJson::ReadList(std::string_view("[]")).empty());
}

TEST(FeatureConfigurationJson, ListRoundTripKeepsOrderClassesAndValues) {
    std::string text = "[";
    for (const auto& recordCase : RECORD_CASES) text += std::string(recordCase.text) + ",";
    // This overwrites the comma left after the last record with the closing bracket. It relies on
    // the table having entries; with none it would replace the opening bracket.
    text.back() = ']';

    const auto records = FeatureConfigurationJson::ReadList(std::string_view(text));
    ASSERT_EQ(records.size(), std::size(RECORD_CASES));
    const auto written = FeatureConfigurationJson::WriteList(records);
    EXPECT_EQ(written.dump(), ordered_json::parse(text).dump());

    // Going through text turns the ordered result back into plain json and also proves that the
    // written form can be parsed again.
    const auto again = FeatureConfigurationJson::ReadList(json::parse(written.dump()));
    ASSERT_EQ(again.size(), records.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(DynamicType(*again[i]), RECORD_CASES[i].type);
        // The records are compared by their written JSON, which covers every member that gets
        // written without needing an equality operator on each class.
        EXPECT_EQ(FeatureConfigurationJson::WriteRecord(*again[i]), FeatureConfigurationJson::WriteRecord(*records[i]));
    }
}

TEST(FeatureConfigurationJson, FloatsAreWrittenShortAndReadBackExactly) {
    // The four values cover different float forms: 0.1 and 0.32 have no exact binary value, 1e-7
    // is very small, and 3.4e38 lies just under the float maximum of about 3.4028e38, so it must
    // not be refused as too large when read back.
    LiveConfigBotLevel record;
    record.EasyBotLimit = 0.1F;
    record.MediumBotLimit = 0.32F;
    record.HardBotLimit = 1e-7F;
    record.SuperHardBotLimit = 3.4e38F;
    const auto text = FeatureConfigurationJson::WriteRecord(record).dump();
    // The comma in the searched text ends the number, so a longer form such as 0.3199999928 or
    // 0.3200001 fails. The writer must give the short text and not the float widened to double.
    EXPECT_NE(text.find("\"MediumBotLimit\":0.32,"), std::string::npos) << text;

    const auto back = std::dynamic_pointer_cast<LiveConfigBotLevel>(FeatureConfigurationJson::ReadRecord(json::parse(text)));
    ASSERT_NE(back, nullptr);
    // Exact equality is intended: the short text has to lead back to the very same float, not to a
    // near one.
    EXPECT_EQ(back->EasyBotLimit, record.EasyBotLimit);
    EXPECT_EQ(back->MediumBotLimit, record.MediumBotLimit);
    EXPECT_EQ(back->HardBotLimit, record.HardBotLimit);
    EXPECT_EQ(back->SuperHardBotLimit, record.SuperHardBotLimit);
}

TEST(FeatureConfigurationJson, BareRecordsAreNotWrittenIntoLists) {
    Engine::Log::Capture log;
    // The bare record and the null pointer are each left out with one error, which makes the two
    // errors counted below. The valid record after them is still written, with its default value
    // false.
    FeatureConfigurationJson::Records records{std::make_shared<BareFeatureConfigurationData>(), nullptr,
                                              std::make_shared<LiveConfigAppFeatures>()};
    EXPECT_EQ(FeatureConfigurationJson::WriteList(records).dump(), R"([{"$type":"AppFeaturesConfigs","TutorialActive":false}])");
    EXPECT_EQ(log.Errors().size(), 2U);
}

TEST(FeatureConfigurationJson, TypedConversionsThroughTheJsonLibrary) {
    LiveConfigShopSection section;
    section.Id = 2;
    section.Name = "Boosters";
    section.Priority = 5;
    // The conversion to json works directly from the record and adds the "$type" member, although
    // the class has no such field set here.
    const json asJson = section;
    EXPECT_EQ(asJson.at("$type"), "ShopSectionConfigV2");
    const auto back = asJson.get<LiveConfigShopSection>();
    EXPECT_EQ(back.Id, 2);
    EXPECT_EQ(back.Name, "Boosters");
    EXPECT_EQ(back.Priority, 5);

    // The ordered type is needed to check member order, because the plain json above would sort
    // the names.
    const ordered_json ordered = section;
    EXPECT_EQ(ordered.dump(), R"({"$type":"ShopSectionConfigV2","Id":2,"Name":"Boosters","Priority":5})");
    // A typed read has no list to continue with, so a bad member throws RecordFormatError here,
    // where ReadList logs the problem and skips the record.
    EXPECT_THROW((void)json::parse(R"({"Id":"two"})").get<LiveConfigShopSection>(), RecordFormatError);
}

TEST(FeatureConfigurationData, RegistrationsFollowTheDownloadOrderWithTheirVersions) {
    struct Expected {
        const char* key;
        std::uint16_t version;
    };
    // Position, key and version are all compared, so a change to a registration must be repeated
    // here. The order must also match RECORD_CASES.
    const Expected expected[] = {
        {"EndGameButtonsColors", 1},  {"WinRewardsConfig", 1},         {"winstarspercentsge", 1},
        {"local_push_notification_config", 1}, {"NewPlayerData", 3},   {"BoostersConfig", 1},
        {"SimpleLevelUpRewardsConfig", 2}, {"TutorialConfig", 2},      {"BoardConfig", 1},
        {"BarProgression", 1},        {"AppFeaturesConfigs", 1},       {"BattleFieldLayout", 2},
        {"ShopHeaderConfig", 1},      {"SheepConfig", 2},              {"LobbyHeaderConfig", 1},
        {"ShopContentConfigV2", 3},   {"ShopSectionConfigV2", 1},      {"GameConfigConfigsV1", 1},
        {"BotEvaluationConfig", 1},   {"botLevel", 1},                 {"EasyBotInitialPhaseConfig", 1},
    };
    // Configs() has to be bound by reference: the FindConfig check below compares addresses, and
    // the entries of a copy would have different ones.
    const auto& configs = FeatureConfigurationData::Configs();
    // Both tables are indexed by the same i, so a difference in length must stop the test before
    // the loop.
    ASSERT_EQ(configs.size(), std::size(expected));
    for (std::size_t i = 0; i < configs.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(configs[i].Key, expected[i].key);
        EXPECT_EQ(configs[i].Version, expected[i].version);
        const auto created = configs[i].Create();
        // The record made by the factory must report the key it was registered under, otherwise it
        // would be written with a "$type" that leads to another class or to none.
        EXPECT_EQ(created->TypeKey(), configs[i].Key);
        EXPECT_EQ(DynamicType(*created), RECORD_CASES[i].type);
        // FindConfig must return the registered entry itself, so pointers are compared and not
        // contents.
        EXPECT_EQ(FeatureConfigurationData::FindConfig(expected[i].key), &configs[i]);
    }
    // The lookup is case-sensitive, in line with the reader, which rejects "boardconfig" as an
    // unknown type.
    EXPECT_EQ(FeatureConfigurationData::FindConfig("boardconfig"), nullptr);
}

TEST(FeatureConfigurationData, CombineCopiesOnlyBetweenRecordsOfOneClass) {
    LiveConfigBoard target;
    LiveConfigBoard source;
    source.BarNumber = 3;
    source.SheepAmount = 12;
    // Combining overwrites the target's members with those of the source, here 3 and 12 over the
    // defaults.
    target.Combine(source);
    EXPECT_EQ(target.BarNumber, 3);
    EXPECT_EQ(target.SheepAmount, 12);

    LiveConfigSheep sheep;
    BareFeatureConfigurationData bare;
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (const FeatureConfigurationData* other : {static_cast<const FeatureConfigurationData*>(&sheep),
                                                  static_cast<const FeatureConfigurationData*>(&bare)}) {
        // A try block is used instead of EXPECT_THROW so that the message can be checked too.
        // ADD_FAILURE is reached only when Combine returns normally.
        try {
            target.Combine(*other);
            ADD_FAILURE() << "combined records of different classes";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "Unable to combine two SettingsData of different types");
        }
    }
    // The refused calls must leave the target as it was, so the 12 from the first Combine is still
    // there.
    EXPECT_EQ(target.SheepAmount, 12);
    // The refusal works in both directions, and the bare class counts as a class of its own: it
    // rejects a sheep record but accepts another bare one.
    EXPECT_THROW(bare.Combine(sheep), std::logic_error);
    EXPECT_NO_THROW(bare.Combine(BareFeatureConfigurationData{}));
}

TEST(FeatureConfigurationData, CompareByLevelOnlyWithinOneClass) {
    LiveConfigWinRewards five;
    five.BarNumber = 5;
    LiveConfigWinRewards two;
    two.BarNumber = 2;
    // Within one class the result is the difference of the levels, so 5 against 2 gives 3 and the
    // reverse gives -3.
    EXPECT_EQ(five.Compare(&two), 3);
    EXPECT_EQ(two.Compare(&five), -3);

    LiveConfigLevelUpRewards levelUp;
    levelUp.LevelReached = 4;
    LiveConfigBattleFieldLayout layout;
    layout.Level = 4;
    LiveConfigBattleFieldLayout otherLayout;
    otherLayout.Level = 1;
    EXPECT_EQ(layout.Compare(&otherLayout), 3);
    // The levels are 5 and 4, yet the result is 0 because the classes differ. Zero can therefore
    // mean that there is no order between two records, not only that their levels are equal. A
    // null argument gives 0 as well.
    EXPECT_EQ(five.Compare(&levelUp), 0);
    EXPECT_EQ(levelUp.Compare(&five), 0);
    EXPECT_EQ(five.Compare(nullptr), 0);

    LiveConfigSheep sheep;
    EXPECT_EQ(sheep.Compare(&sheep), 0);

    LiveConfigBoard low;
    // The difference between the smallest and the largest int does not fit in an int, and a plain
    // subtraction would overflow. Only the sign is checked here, because the exact difference
    // can't be returned.
    low.BarNumber = std::numeric_limits<int>::min();
    LiveConfigBoard high;
    high.BarNumber = std::numeric_limits<int>::max();
    EXPECT_LT(low.Compare(&high), 0);
    EXPECT_GT(high.Compare(&low), 0);
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig

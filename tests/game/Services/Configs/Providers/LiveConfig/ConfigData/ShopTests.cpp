/*
 * Builds shops from hand-written JSON records and checks which sections and items they end up
 * listing. Item and Section each return one record as text, and Build joins the texts into an
 * array, loads it into a fake live-ops service and has a new Shop read it. SectionIds and ItemIds
 * reduce the result to id lists, so one comparison covers both content and order. The tests look
 * at sorting, dropped records, logged errors and enum values given as decimal text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Shop.h"
#include "tests/game/Services/Configs/FakeLiveOpsService.h"

using namespace QuorvexGames::Ramfold::Services::Configs;
using ConfigTesting::FakeLiveOpsService;

namespace {

// The extra text goes in just before the closing brace, so it has to start with a comma. It may
// repeat a key written earlier, and the later value wins: "Reward1Amount":5 followed by
// "Reward1Amount":-1000 is read as -1000.
std::string Item(int id, int section, int priority, const std::string& priceType, const std::string& reward1,
                 const std::string& extra = "") {
    return R"({"$type":"ShopContentConfigV2","Id":)" + std::to_string(id) + R"(,"SectionId":)" + std::to_string(section) +
           R"(,"Priority":)" + std::to_string(priority) + R"(,"ProductType":"Consumable","ProductId":"-","PriceType":")" +
           priceType + R"(","Price":100,"Reward1Type":")" + reward1 + R"(","Reward1Amount":5)" + extra + "}";
}

std::string Section(int id, int priority) {
    return R"({"$type":"ShopSectionConfigV2","Id":)" + std::to_string(id) + R"(,"Name":"S)" + std::to_string(id) +
           R"(","Priority":)" + std::to_string(priority) + "}";
}

std::vector<int> SectionIds(const Shop& shop) {
    std::vector<int> ids;
    for (const auto& section : shop.ShopSections()) ids.push_back(section->Id());
    return ids;
}

std::vector<int> ItemIds(const IShopSection& section) {
    std::vector<int> ids;
    for (const auto& item : section.ShopItems()) ids.push_back(item->Id());
    return ids;
}

std::shared_ptr<Shop> Build(const std::vector<std::string>& records) {
    // The service is destroyed when Build returns, so the tests read the shop after its source is
    // gone.
    FakeLiveOpsService service;
    std::string list = "[";
    // The comma goes before each record except the first, so an empty vector would still give the
    // valid list "[]".
    for (std::size_t i = 0; i < records.size(); ++i) list += (i ? "," : "") + records[i];
    service.Load(list + "]");
    auto shop = std::make_shared<Shop>();
    shop->AcquireData(service, 0);
    return shop;
}

}  // namespace

TEST(ShopTest, SortsSectionsAndItemsAndDropsItemsWithoutRewardsOrSection) {
    // Section 4 has the lowest priority but no item, so it must be missing rather than first. Item
    // 91 names section 9, which has no record.
    const auto shop = Build({Section(3, 3), Section(1, 1), Section(2, 2), Section(4, 0), Item(31, 3, 0, "Ads", "Stars"),
                             Item(11, 1, 2, "Coins", "Coins"), Item(12, 1, 1, "Coins", "Sheep",
                                                                    R"(,"Reward2Type":"-","Reward3Type":"BoosterMowMentum","Reward3Amount":2)"),
                             Item(21, 2, 0, "Free", "-"), Item(22, 2, 0, "Free", ""), Item(91, 9, 0, "Coins", "Coins")});
    EXPECT_EQ(SectionIds(*shop), (std::vector<int>{1, 2, 3}));
    // Item 12 has priority 1 and item 11 has priority 2, so 12 comes first although 11 was loaded
    // before it.
    EXPECT_EQ(ItemIds(*shop->ShopSections()[0]), (std::vector<int>{12, 11}));
    // A section whose only items give nothing is still listed; one with no item record at all is not.
    EXPECT_TRUE(shop->ShopSections()[1]->ShopItems().empty());
    const auto& item = *shop->ShopSections()[0]->ShopItems()[0];
    // The "-" in Reward2Type adds no reward and leaves no gap, so the third reward is found at
    // index 1.
    ASSERT_EQ(item.Rewards().size(), 2U);
    EXPECT_EQ(item.Rewards()[1]->RewardType(), RewardTypeId::BoosterMowMentum);
    EXPECT_EQ(item.Rewards()[1]->RewardAmount(), 2);
    EXPECT_EQ(item.Rewards()[1]->UnlockContentType(), UnlockContentType::UnlockBoosterSlot);
    EXPECT_EQ(item.Price().Type(), PriceType::Coins);
    EXPECT_FLOAT_EQ(item.Price().Price(), 100.0F);
}

TEST(ShopTest, ARecordThatNamesNothingIsSkippedWithAnErrorAndTheRestStays) {
    struct Case {
        std::string record;
        std::string error;
    };
    // Names must match exactly, including case, and a decimal text must belong to a defined value:
    // "3" is refused here, while "4" is accepted in the next test.
    const std::vector<Case> cases{
        {Item(2, 1, 0, "Gold", "Coins"), "[Shop] : item 2 skipped: unknown price type \"Gold\"."},
        {Item(2, 1, 0, "", "Coins"), "[Shop] : item 2 skipped: unknown price type \"\"."},
        {Item(2, 1, 0, "coins", "Coins"), "unknown price type \"coins\""},
        {Item(2, 1, 0, "3", "Coins"), "unknown price type \"3\""},
        {Item(2, 1, 0, "Coins", "Gems"), "[Shop] : item 2 skipped: unknown reward type \"Gems\"."},
        {Item(2, 1, 0, "Coins", "Coins", R"(,"ProductType":"Durable")"), "unknown product type \"Durable\""},
        {Item(2, 1, 0, "Coins", "Coins", R"(,"Reward1Amount":-1000)"), "item 2 skipped: reward amount -1000 is outside"},
        {Item(2, 1, 0, "Coins", "Coins", R"(,"Reward1Amount":2147483647)"), "reward amount 2147483647 is outside"},
        {Item(2, 1, 0, "Coins", "Coins", R"(,"Price":-100)"), "item 2 skipped: negative price"},
        {Item(2, 1, 0, "Coins", "Coins", R"(,"Price":3.4e38)"), "item 2 skipped: Price"},
        {Item(2, 1, 0, "Free", "Coins", R"(,"Cooldown":-1)"), "item 2 skipped: Cooldown -1"},
        {Item(2, 1, 0, "Free", "Coins", R"(,"Cooldown":3.4e38)"), "item 2 skipped: Cooldown"},
    };
    for (const auto& c : cases) {
        // The capture has to exist before Build runs, because the errors are logged while the shop
        // reads its data.
        Engine::Log::Capture log;
        // Item 1 is valid and shares the section with the bad record, so the section stays listed
        // and shows that only item 2 was lost.
        const auto shop = Build({Section(1, 0), Item(1, 1, 0, "Dollar", "Coins"), c.record});
        ASSERT_EQ(shop->ShopSections().size(), 1U);
        EXPECT_EQ(ItemIds(*shop->ShopSections()[0]), (std::vector<int>{1})) << c.record;
        EXPECT_TRUE(log.Contains(c.error)) << c.record;
    }
}

TEST(ShopTest, DecimalTextsOfDefinedValuesAreAccepted) {
    // The ProductType in the extra text overrides the "Consumable" that Item writes, so all three
    // enum members are read from digits.
    const auto shop = Build({Section(1, 0), Item(1, 1, 0, "4", "7", R"(,"ProductType":"1")")});
    const auto& item = *shop->ShopSections().at(0)->ShopItems().at(0);
    EXPECT_EQ(item.Price().Type(), PriceType::Free);
    EXPECT_EQ(item.Rewards()[0]->RewardType(), RewardTypeId::Sheep);
    EXPECT_EQ(item.ProductType(), Engine::Sdk::ProductType::NonConsumable);
}

// Each half of the data is useless alone: a section without items is not listed, and an item
// without its section has nowhere to go.
TEST(ShopTest, NoItemOrNoSectionRecordsGiveAnEmptyShop) {
    EXPECT_TRUE(Build({Section(1, 0)})->ShopSections().empty());
    EXPECT_TRUE(Build({Item(1, 1, 0, "Coins", "Coins")})->ShopSections().empty());
}

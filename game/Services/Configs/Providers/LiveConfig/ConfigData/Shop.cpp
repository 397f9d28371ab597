/*
 * Turns the downloaded shop item and section records into the sorted catalogue the shop serves.
 * AcquireData runs each item record through ReadItem, which checks it and converts its type
 * columns, and groups the accepted items by section id. It then builds the sections, ordering the
 * items within them and the sections themselves by priority. A bad item record costs only that
 * item, and the member list is replaced in one move at the end.
 */
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Shop.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LiveConfigText.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigShopContent.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigShopSection.h"

namespace QuorvexGames::Ramfold::Services::Configs {

namespace {

using Providers::LiveConfig::LiveConfigShopContent;
using Providers::LiveConfig::LiveConfigText;

// A year: far past any shop wait the game offers.
constexpr float MAX_COOLDOWN_SECONDS = 365.0F * 24.0F * 3600.0F;

// Only logs; the caller still has to return nullopt itself to drop the item.
void Skip(const LiveConfigShopContent& record, const std::string& reason) {
    DebugManager::WriteError("[Shop] : item " + std::to_string(record.Id) + " skipped: " + reason + ".");
}

// Null when the record cannot be offered as written.
std::optional<Shop::ShopItemValues> ReadItem(const LiveConfigShopContent& record) {
    Shop::ShopItemValues values;
    values.Id = record.Id;
    values.SectionId = record.SectionId;
    values.Level = record.Level;
    values.ItemName = record.ItemName;
    values.ProductId = record.ProductId;
    values.Availability = record.Availability;
    values.AvailabilityPerDay = record.AvailabilityPerDay;
    values.Priority = record.Priority;
    values.Cooldown = record.Cooldown;
    values.Price = record.Price;

    if (!LiveConfigText::TryParseStrict(record.ProductType, values.ProductType)) {
        Skip(record, "unknown product type \"" + record.ProductType + "\"");
        return std::nullopt;
    }
    if (!LiveConfigText::TryParseStrict(record.PriceType, values.PriceKind)) {
        Skip(record, "unknown price type \"" + record.PriceType + "\"");
        return std::nullopt;
    }
    // Holds pointers so the three type strings are not copied; they stay valid because the record
    // outlives this call.
    const std::array<std::pair<const std::string*, int>, 3> columns{{{&record.Reward1Type, record.Reward1Amount},
                                                                     {&record.Reward2Type, record.Reward2Amount},
                                                                     {&record.Reward3Type, record.Reward3Amount}}};
    // A negative price would pay the player; a negative amount would take from them.
    if (record.Price < 0.0F) {
        Skip(record, "negative price " + std::to_string(record.Price));
        return std::nullopt;
    }
    // Past these no player can take the offer, and a coin price or a cooldown's end
    // time would no longer fit what holds it.
    if (!(record.Price <= static_cast<float>(LiveConfigText::AMOUNT_LIMIT))) {
        // NaN ends up here as well: it is not below zero, so the previous check lets it through,
        // but it fails <= and the negation catches it.
        Skip(record, "Price " + std::to_string(record.Price) + " is above " +
                         std::to_string(LiveConfigText::AMOUNT_LIMIT));
        return std::nullopt;
    }
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too. The
    // upper bound is 365 * 24 * 3600 = 31536000 s, and both ends of the range pass.
    if (!(record.Cooldown >= 0.0F && record.Cooldown <= MAX_COOLDOWN_SECONDS)) {
        Skip(record, "Cooldown " + std::to_string(record.Cooldown) + " is outside 0.." +
                         std::to_string(static_cast<int>(MAX_COOLDOWN_SECONDS)) + " s");
        return std::nullopt;
    }
    for (const auto& [type, amount] : columns) {
        // Unused columns must be passed over before the parse, because a failed parse rejects the
        // whole item. Columns "-", "" and one valid type give a single reward.
        if (!Shop::ShopItem::ValidReward(*type)) continue;
        RewardTypeId rewardType{};
        if (!LiveConfigText::TryParseStrict(*type, rewardType)) {
            Skip(record, "unknown reward type \"" + *type + "\"");
            return std::nullopt;
        }
        // One bad column rejects the item together with the rewards already collected from earlier
        // columns. An amount of 0 passes.
        if (amount < 0 || amount > LiveConfigText::AMOUNT_LIMIT) {
            Skip(record, "reward amount " + std::to_string(amount) + " is outside 0.." +
                             std::to_string(LiveConfigText::AMOUNT_LIMIT));
            return std::nullopt;
        }
        values.Rewards.push_back(
            std::make_shared<const Shop::ShopReward>(UnlockContentType::UnlockBoosterSlot, rewardType, amount));
    }
    // Rewards can still be empty here when no column counted; AcquireData drops such an item.
    return values;
}

}  // namespace

void Shop::AcquireData(const LiveOps::ILiveOpsService& service, int) {
    const auto items = service.GetConfigurationCollection<LiveConfigShopContent>();
    const auto sections = service.GetConfigurationCollection<Providers::LiveConfig::LiveConfigShopSection>();
    // Both collections are needed. If either is null or empty, the method returns before touching
    // _shopSections.
    if (!items || !sections || items->empty() || sections->empty()) return;

    std::map<int, std::vector<std::shared_ptr<const IShopItem>>> itemsBySection;
    for (const auto& record : *items) {
        // Creates the section's entry before the item is checked, so a section whose items are all
        // rejected still appears with an empty list, while a section that no item record names is
        // left out.
        auto& list = itemsBySection[record->SectionId];
        auto values = ReadItem(*record);
        if (!values || values->Rewards.empty()) continue;
        list.push_back(std::make_shared<const ShopItem>(std::move(*values)));
    }

    std::vector<std::shared_ptr<const IShopSection>> shopSections;
    for (const auto& section : *sections) {
        // The lookup runs from sections to items, so items whose section id matches no section
        // record never reach the catalogue.
        const auto found = itemsBySection.find(section->Id);
        if (found == itemsBySection.end()) continue;
        // Copied rather than moved, so a second section record with the same id would still find
        // the full list.
        auto sorted = found->second;
        // Lower priority comes first, and ties keep record order: priorities 2, 1, 1 become the
        // two 1s as they were downloaded, then the 2.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
        shopSections.push_back(std::make_shared<const ShopSection>(section->Id, section->Name, section->Priority,
                                                                   std::move(sorted)));
    }
    std::stable_sort(shopSections.begin(), shopSections.end(),
                     [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
    _shopSections = std::move(shopSections);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs

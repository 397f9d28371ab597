/*
 * Describes one shop item: where it is listed, what it costs, how often it is available and up to
 * three rewards. Reading fills the fields by name and checks only their JSON types, so links such
 * as SectionId and texts such as PriceType are left for the code that uses them to check.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <string>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// One shop item.
class LiveConfigShopContent final : public FeatureConfigurationRecord<LiveConfigShopContent> {
public:
    // The "V2" is part of the key text and does not follow VERSION, which is 3. The JSON hooks
    // write the key and not the version.
    static constexpr std::string_view KEY = "ShopContentConfigV2";
    static constexpr std::uint16_t VERSION = 3;

    int Id = 0;
    int SectionId = 0;
    int Level = 0;
    std::string ItemName;
    std::string ProductId;
    std::string ProductType;
    int Availability = 0;
    int AvailabilityPerDay = 0;
    int Priority = 0;
    std::string PriceType;
    // Being a float, the price is only near its decimal value, though 4.99 is still written back
    // as 4.99.
    float Price = 0.0F;
    float Cooldown = 0.0F;
    // The rewards are numbered fields, so a type and its amount belong together by number alone.
    // An unused reward is left as an empty type with amount 0.
    std::string Reward1Type;
    int Reward1Amount = 0;
    std::string Reward2Type;
    int Reward2Amount = 0;
    std::string Reward3Type;
    int Reward3Amount = 0;

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        visit("Id", record.Id);
        visit("SectionId", record.SectionId);
        visit("Level", record.Level);
        visit("ItemName", record.ItemName);
        visit("ProductId", record.ProductId);
        visit("ProductType", record.ProductType);
        visit("Availability", record.Availability);
        visit("AvailabilityPerDay", record.AvailabilityPerDay);
        visit("Priority", record.Priority);
        visit("PriceType", record.PriceType);
        visit("Price", record.Price);
        visit("Cooldown", record.Cooldown);
        visit("Reward1Type", record.Reward1Type);
        visit("Reward1Amount", record.Reward1Amount);
        visit("Reward2Type", record.Reward2Type);
        visit("Reward2Amount", record.Reward2Amount);
        visit("Reward3Type", record.Reward3Type);
        visit("Reward3Amount", record.Reward3Amount);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig

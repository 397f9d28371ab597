#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace QuorvexGames::Ramfold::Services::Purchases {

// A paid purchase finished without its rewards, and why: what support needs for a refund.
struct UngrantedPurchase {
    std::string TransactionId;
    std::string ProductId;
    std::string Reason;
    std::int64_t TimeUnix = 0;
};

template <typename Json>
void to_json(Json& j, const UngrantedPurchase& p) {
    j = Json{{"TransactionId", p.TransactionId}, {"ProductId", p.ProductId}, {"Reason", p.Reason},
             {"TimeUnix", p.TimeUnix}};
}

template <typename Json>
void from_json(const Json& j, UngrantedPurchase& p) {
    j.at("TransactionId").get_to(p.TransactionId);
    j.at("ProductId").get_to(p.ProductId);
    p.Reason = j.value("Reason", std::string());
    p.TimeUnix = j.value("TimeUnix", std::int64_t{0});
}

}  // namespace QuorvexGames::Ramfold::Services::Purchases

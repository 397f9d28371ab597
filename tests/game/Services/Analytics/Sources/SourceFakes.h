#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/Sdk/Analytics.h"
#include "game/Services/Configs/Interfaces/IReward.h"
#include "game/Services/User/IUserDataEventListener.h"

namespace QuorvexGames::Ramfold::Services::Analytics::Testing {

// A player with values distinct enough to show which one lands where.
class PlayerListener final : public User::IUserDataEventListener {
public:
    void Initialize() override {}
    void Dispose() override {}
    // Hands out the public member itself, so a test that raises it reaches whoever subscribed
    // through the interface.
    Engine::Reactive::Event<const User::CurrencyData&>& CurrencyChanged() override { return currency; }
    Engine::Reactive::Event<int>& LevelChanged() override { return level; }
    void BalanceChanged(Configs::RewardTypeId, User::BalanceChangeReason, const std::string&) override {}
    void BoosterBalanceChanged(int, User::BalanceChangeReason, int, const std::string&) override {}
    // The one id fills both user id parameters; 150 is the coin balance, 7 the sheep and 3 the
    // level. Changing any of them changes the expected strings in both test files.
    User::CachedUserData UserData() const override { return {"u-42", 150, 7, 3}; }
    Engine::Reactive::Event<const User::CurrencyData&> currency;
    Engine::Reactive::Event<int> level;
};

class Reward final : public Configs::IReward {
public:
    Reward(Configs::RewardTypeId type, int amount) : _type(type), _amount(amount) {}
    Configs::UnlockContentType UnlockContentType() const override { return {}; }
    Configs::RewardTypeId RewardType() const override { return _type; }
    int RewardAmount() const override { return _amount; }

private:
    Configs::RewardTypeId _type;
    int _amount;
};

inline std::shared_ptr<const Configs::IReward> MakeReward(Configs::RewardTypeId type, int amount) {
    return std::make_shared<Reward>(type, amount);
}

// "key:type=value" per parameter, joined by "; ", in sending order.
inline std::string Describe(const std::vector<Engine::Sdk::AnalyticsParameter>& params) {
    std::string out;
    for (const auto& p : params) {
        if (!out.empty()) out += "; ";
        out += p.Name + ":" + std::string(Engine::Sdk::ParameterTypeName(p.Val)) + "=";
        if (const auto* s = std::get_if<std::string>(&p.Val)) out += *s;
        else if (const auto* i = std::get_if<std::int64_t>(&p.Val)) out += std::to_string(*i);
        else {
            // The last alternative: std::get throws if the parameter holds something other than a
            // double.
            const double d = std::get<double>(p.Val);
            char buffer[32];
            // %g keeps six significant digits and drops trailing zeros, so 2.0 reads "2" and 12.5
            // reads "12.5".
            std::snprintf(buffer, sizeof buffer, "%g", d);
            out += buffer;
        }
    }
    return out;
}

// Sending order, not sorted, with the balances and level as integers.
inline constexpr const char* FIREBASE_COMMON =
    "quorvex_user_id:text=u-42; kinoa_user_id:text=u-42; coins_balance:int=150; sheep_balance:int=7; "
    "player_level:int=3";

}  // namespace QuorvexGames::Ramfold::Services::Analytics::Testing

#pragma once

#include <cmath>

#include "game/Services/Timer/ClockRange.h"
#include "game/Services/User/Wallets/WalletInt.h"

namespace QuorvexGames::Ramfold::Services::User::Wallets {

// The flock: a WalletInt that also keeps the seconds left to the next refill.
class WalletRegenerateInt : public WalletInt {
public:
    using WalletInt::WalletInt;

    float GetTimeLeft() const { return _timerLeft; }
    void SetTimeLeft(float seconds) { _timerLeft = seconds; }

private:
    float _timerLeft = 0.0f;
};

// Saved as {"_timerLeft": s, "_limitJson": l, "_valueJson": v}.
template <typename Json>
void to_json(Json& j, const WalletRegenerateInt& w) {
    j = Json::object();
    j["_timerLeft"] = w.GetTimeLeft();
    Detail::ToJson(j, w);
}
template <typename Json>
void from_json(const Json& j, WalletRegenerateInt& w) {
    Detail::FromJson(j, w);
    if (!j.is_object()) return;
    if (const auto it = j.find("_timerLeft"); it != j.end()) {
        if (it->is_number() && std::fabs(it->template get<double>()) <= static_cast<double>(Timer::CLOCK_SPAN_SECONDS)) {
            w.SetTimeLeft(it->template get<float>());
        } else if (it->is_number()) {
            // Beyond any countdown; as a float it would not count down at all. It ends now.
            DebugManager::WriteError("wallet member \"_timerLeft\" is outside the clock's range: " + it->dump(), "Wallet");
        } else {
            DebugManager::WriteError("wallet member \"_timerLeft\" is not a number: " + it->dump(), "Wallet");
        }
    }
}

}  // namespace QuorvexGames::Ramfold::Services::User::Wallets

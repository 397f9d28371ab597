/*
 * Game code reports through one type that joins the event interfaces with the service start-up
 * from IInitialize. Callers may depend on the whole or on just one of the small interfaces, since
 * the same object is each of them. Beyond the joined events it adds a sheep amount event, a query
 * for default parameters and a check on whether start-up has ended. Default parameters map a name
 * to text, a 64-bit integer, a double or a bool.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "game/Services/Analytics/EventInterfaces/IAdAnalytics.h"
#include "game/Services/Analytics/EventInterfaces/IBalanceChangeAnalytics.h"
#include "game/Services/Analytics/EventInterfaces/IBoosterAnalytics.h"
#include "game/Services/Analytics/EventInterfaces/IEngagementAnalytics.h"
#include "game/Services/Analytics/EventInterfaces/IGameAnalytics.h"
#include "game/Services/Analytics/EventInterfaces/ILevelAnalytics.h"
#include "game/Services/Analytics/EventInterfaces/IMainMenuAnalytics.h"
#include "game/Services/Analytics/EventInterfaces/INoInternetAnalytics.h"
#include "game/Services/Analytics/EventInterfaces/IPregameAnalytics.h"
#include "game/Services/Analytics/EventInterfaces/ISettingsAnalytics.h"
#include "game/Services/Analytics/EventInterfaces/IShopAnalytics.h"
#include "game/Services/Analytics/EventInterfaces/ITutorialAnalytics.h"
#include "game/Services/IInitialize.h"
#include "game/Services/User/BalanceChangeReason.h"

namespace QuorvexGames::Ramfold::Services::Analytics {

// The single door for every analytics event: one application-wide instance.
class IAnalytics : public ITutorialAnalytics,
                   public IInitialize,
                   public IEngagementAnalytics,
                   public ILevelAnalytics,
                   public IShopAnalytics,
                   public IMainMenuAnalytics,
                   public ISettingsAnalytics,
                   public IPregameAnalytics,
                   public IBalanceChangeAnalytics,
                   public IAdAnalytics,
                   public IGameAnalytics,
                   public INoInternetAnalytics,
                   public IBoosterAnalytics {
public:
    using ParamValue = std::variant<std::string, std::int64_t, double, bool>;
    using DefaultParams = std::map<std::string, ParamValue>;

    // Virtual through the bases, so an owner holding only one of the event interfaces can still
    // destroy the object properly.
    ~IAnalytics() override = default;

    // Declared here and not in an event interface, so sources do not have to implement it.
    virtual void SheepAmountChanged(int currentSheep, int maxSheep, User::BalanceChangeReason updateReason,
                                    bool enrichWithDefault) = 0;
    // None: no map.
    virtual std::optional<DefaultParams> GetDefaultParams() = 0;
    // True once the start-up has run to its end.
    virtual bool IsInited() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics

/*
 * A back end has to accept the full set of event interfaces, and adds to them an asynchronous
 * start and a name for logs. The expected order is to create the source, await Init, and only then
 * deliver events. The set matches the one in IAnalytics apart from IUserInfo, which belongs to
 * sources alone. An event method added to a shared interface must therefore be implemented by both
 * the facade and each concrete source.
 */
#pragma once

#include "engine/Tasks/Task.h"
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
#include "game/Services/Analytics/EventInterfaces/IUserInfo.h"

namespace QuorvexGames::Ramfold::Services::Analytics {

// One analytics back end behind the facade; it decides which events it sends and how.
class IAnalyticSource : public ITutorialAnalytics,
                        public IShopAnalytics,
                        public ILevelAnalytics,
                        public IMainMenuAnalytics,
                        public IUserInfo,
                        public ISettingsAnalytics,
                        public IPregameAnalytics,
                        public IEngagementAnalytics,
                        public IBalanceChangeAnalytics,
                        public IAdAnalytics,
                        public IGameAnalytics,
                        public INoInternetAnalytics,
                        public IBoosterAnalytics {
public:
    // Overrides the virtual destructors of all the bases at once, so a source can be deleted
    // through a pointer to any one of them.
    ~IAnalyticSource() override = default;
    // The source's own start; the facade sends it nothing before this has ended.
    virtual Engine::Tasks::Task<void> Init() = 0;
    // Names the source in logs.
    virtual std::string_view Name() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics

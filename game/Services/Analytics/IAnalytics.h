#pragma once

#include "game/Services/Analytics/EventInterfaces/IEngagementAnalytics.h"
#include "game/Services/Analytics/EventInterfaces/INoInternetAnalytics.h"

namespace QuorvexGames::Ramfold::Services::Analytics {

// The analytics facade: one application-wide instance.
class IAnalytics : public IEngagementAnalytics, public INoInternetAnalytics {
public:
    ~IAnalytics() override = default;
    // False until the facade has built and started its sources.
    virtual bool IsInited() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics

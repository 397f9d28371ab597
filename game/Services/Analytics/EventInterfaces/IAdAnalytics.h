/*
 * Two ad events, one for the start and one for completion, both identified by the source that
 * asked for the ad.
 */
#pragma once

#include <string_view>

namespace QuorvexGames::Ramfold::Services::Analytics {

class IAdAnalytics {
public:
    virtual ~IAdAnalytics() = default;
    virtual void AdInitiated(std::string_view source, bool enrichWithDefault) = 0;
    virtual void AdCompleted(std::string_view source, bool enrichWithDefault) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics

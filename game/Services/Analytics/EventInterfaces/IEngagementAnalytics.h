/*
 * Reports what was shown or clicked and in which UI context; the flag asks the receiver to add its
 * common parameters.
 */
#pragma once

#include <string_view>

namespace QuorvexGames::Ramfold::Services::Analytics {

class IEngagementAnalytics {
public:
    virtual ~IEngagementAnalytics() = default;
    virtual void Impression(std::string_view shownObject, std::string_view context, bool enrichWithDefault) = 0;
    virtual void Click(std::string_view clickedObject, std::string_view context, bool enrichWithDefault) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics

/*
 * Reports how long the no-connection popup was open, in seconds.
 */
#pragma once

namespace QuorvexGames::Ramfold::Services::Analytics {

class INoInternetAnalytics {
public:
    virtual ~INoInternetAnalytics() = default;
    virtual void InternetPopupClosed(double durationInSeconds) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics

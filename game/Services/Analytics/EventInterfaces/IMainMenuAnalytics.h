#pragma once

namespace QuorvexGames::Ramfold::Services::Analytics {

// No events of its own yet.
class IMainMenuAnalytics {
public:
    virtual ~IMainMenuAnalytics() = default;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics

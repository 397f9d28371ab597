/*
 * Settings events: a popup being opened from some source, and a single switch with the value it
 * has after the change.
 */
#pragma once

#include <string_view>

namespace QuorvexGames::Ramfold::Services::Analytics {

class ISettingsAnalytics {
public:
    virtual ~ISettingsAnalytics() = default;
    virtual void SettingsToggled(std::string_view settingName, bool newValue, bool enrichWithDefaults) = 0;
    virtual void SettingsPopUpShown(std::string_view source, bool enrichWithDefaults) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics

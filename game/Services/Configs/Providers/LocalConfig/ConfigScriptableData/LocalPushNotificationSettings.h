/*
 * Describes when local notifications may be shown, as a list of plain rules with a type, a
 * cooldown, a daily limit and a delay. The settings object owns the list and lends it out
 * read-only, while single rules are open structs that can be copied and compared.
 */
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/Configs/Interfaces/NotificationType.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsAsset.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// One notification rule as the asset stores it.
struct PushNotificationSettings {
    // The type is qualified because the member shares its name.
    Configs::NotificationType NotificationType = Configs::NotificationType::FlockRefilled;
    int CooldownInHours = 0;
    int DayLimit = 0;
    int NotificationDelayHours = 0;

    // Compares all four fields, so two rules of one type with cooldowns of 12 and 24 hours are
    // unequal.
    bool operator==(const PushNotificationSettings&) const = default;
};

void from_json(const nlohmann::json& json, PushNotificationSettings& settings);

// Offline copy of the local-notification rules.
class LocalPushNotificationSettings : public SettingsAsset {
public:
    static constexpr std::string_view ASSET_KEY = "LocalPushNotificationSettings";

    const std::vector<PushNotificationSettings>& NotificationSettings() const { return _notificationSettings; }

    friend void from_json(const nlohmann::json& json, LocalPushNotificationSettings& settings);

private:
    std::vector<PushNotificationSettings> _notificationSettings;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData

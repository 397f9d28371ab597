/*
 * Exposes the analytics source list of a settings asset through the config interface, holding it
 * by shared ownership.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/Services/Configs/Interfaces/IAnalyticsConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ILocalConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

class AnalyticConfigData : public IAnalyticsConfig, public ILocalConfig {
public:
    // Keeps the list of AnalyticsSettings itself.
    void SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) override;

    // Do not keep the reference across SetData: a new asset drops this object's share of the old
    // one.
    const std::vector<ScriptableData::AnalyticsSourceEnum>& AnalyticServicesList() const override;

private:
    // Points at the vector but owns a share of the whole asset; null before the first accepted
    // SetData.
    std::shared_ptr<const std::vector<ScriptableData::AnalyticsSourceEnum>> _analyticServicesList;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData

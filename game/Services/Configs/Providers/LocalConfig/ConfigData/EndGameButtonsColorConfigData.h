#pragma once

#include "game/Services/Configs/Interfaces/IEndGameScreenConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ILocalConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

class EndGameButtonsColorConfigData : public IEndGameScreenConfig, public ILocalConfig {
public:
    // Copies the five colours of EndGameButtonsColorSettings.
    void SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) override;

    ButtonColor CollectColor() const override { return _collectColor; }
    ButtonColor OkColor() const override { return _okColor; }
    ButtonColor LoseAdSheepColor() const override { return _loseAdSheepColor; }
    ButtonColor WinAdCoinColor() const override { return _winAdCoinColor; }
    ButtonColor WinAdSheepColor() const override { return _winAdSheepColor; }

private:
    ButtonColor _collectColor = ButtonColor::orange;
    ButtonColor _okColor = ButtonColor::orange;
    ButtonColor _loseAdSheepColor = ButtonColor::orange;
    ButtonColor _winAdCoinColor = ButtonColor::orange;
    ButtonColor _winAdSheepColor = ButtonColor::orange;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData

/*
 * Holds the feature switches, which are off until AcquireData copies them from a record; the
 * getters only read the stored fields.
 */
#pragma once

#include <string>

#include "game/Services/Configs/Interfaces/IAppFeatureConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/ILiveConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Feature switches from the first record; off without one.
class AppFeatures : public IAppFeatureConfig, public Providers::LiveConfig::ILiveConfig {
public:
    void AcquireData(const LiveOps::ILiveOpsService& service, int level) override;
    const std::string& MissingData() const override { return _missingData; }

    bool IsTutorialActive() const override { return _isTutorialActive; }

private:
    bool _isTutorialActive = false;
    // Stays empty, as AcquireData does not write it: switches that are off count as a full answer.
    std::string _missingData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs

#pragma once

#include <string>

#include "game/Services/LiveOps/ILiveOpsService.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// A live adapter: built with no arguments, then filled once from the
// downloaded records.
class ILiveConfig {
public:
    virtual ~ILiveConfig() = default;
    virtual void AcquireData(const LiveOps::ILiveOpsService& service, int level) = 0;
    // Empty when the adapter found what it needs; otherwise what was missing
    // ("no \"BoardConfig\" record for level 3") and safe values stand in.
    virtual const std::string& MissingData() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig

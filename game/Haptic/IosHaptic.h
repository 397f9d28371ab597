#pragma once

#include "game/Haptic/IHaptic.h"

namespace QuorvexGames::Ramfold::Haptic {

// Nothing selects it; impacts do nothing.
class IosHaptic final : public IHaptic {
public:
    void Impact(ImpactFeedback) override {}
};

}  // namespace QuorvexGames::Ramfold::Haptic

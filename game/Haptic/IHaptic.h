#pragma once

#include "game/Haptic/ImpactFeedback.h"

namespace QuorvexGames::Ramfold::Haptic {

// One vibration back end.
class IHaptic {
public:
    virtual ~IHaptic() = default;
    virtual void Impact(ImpactFeedback feedback) = 0;
};

}  // namespace QuorvexGames::Ramfold::Haptic

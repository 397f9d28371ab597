/*
 * Passes the heavy impact on to the haptic layer; the clip event takes the same path as a direct
 * call, and other event names are ignored.
 */
#include "game/MVC_UI/Components/VibrationComponent.h"

#include "game/Haptic/HapticVibration.h"

namespace QuorvexGames::Ramfold::MVC::Components {

void VibrationComponent::PlayHeavyVibration() { Haptic::HapticVibration::PlayHeavyVibration(); }

void VibrationComponent::OnAnimationEvent(const std::string& name) {
    if (name == "PlayHeavyVibration") PlayHeavyVibration();
}

}  // namespace QuorvexGames::Ramfold::MVC::Components

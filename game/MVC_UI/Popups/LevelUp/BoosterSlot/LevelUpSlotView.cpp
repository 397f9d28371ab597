/*
 * Starts a slot's unlock by setting a bool on its animator; without a component or an animator
 * nothing happens.
 */
#include "game/MVC_UI/Popups/LevelUp/BoosterSlot/LevelUpSlotView.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

void LevelUpSlotView::UnlockSlotAnimation() {
    auto* component = _slotAnimator.Get();
    auto* animator = component != nullptr ? component->Animator() : nullptr;
    if (animator != nullptr) animator->SetBool(IS_OPEN, true);
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp

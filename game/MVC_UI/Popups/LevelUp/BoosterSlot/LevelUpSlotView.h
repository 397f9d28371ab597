#pragma once

#include "engine/Scene/Node.h"
#include "engine/UI/AnimatorComponent.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// One slot picture of the booster-slot popup; its animator opens the lock on the bool "IsOpen".
class LevelUpSlotView final : public Engine::Scene::Component {
public:
    static constexpr const char* IS_OPEN = "IsOpen";

    int ID() const { return _id; }
    void SetId(int id) { _id = id; }
    void SetAnimator(Engine::UI::AnimatorComponent* animator) { _slotAnimator = Engine::Scene::ComponentRef(animator); }

    void UnlockSlotAnimation();

private:
    int _id = 0;
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _slotAnimator;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp

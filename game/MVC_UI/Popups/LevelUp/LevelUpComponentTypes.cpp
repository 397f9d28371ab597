/*
 * Registers the factory that builds a slot picture from template data: add the component, read its
 * id, then attach the animator in a deferred step.
 */
#include "game/MVC_UI/Popups/LevelUp/LevelUpComponentTypes.h"

#include "engine/Scene/ComponentRegistry.h"
#include "game/MVC_UI/Popups/LevelUp/BoosterSlot/LevelUpSlotView.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

using Engine::Scene::Node;
using Engine::Scene::TemplateContext;

void RegisterLevelUpComponents(Engine::Scene::ComponentRegistry& r) {
    r.Register("LevelUpSlotView", [](Node& n, const nlohmann::json& c, TemplateContext& ctx) {
        auto* slot = &n.AddComponent<LevelUpSlotView>();
        slot->SetId(ctx.Int(n, c, "id", 0));
        // The animator may be listed after the slot.
        ctx.Defer([slot, &n, &ctx] {
            // The step holds the node and the context by reference, so both must still exist when
            // it runs.
            auto* animator = n.GetComponent<Engine::UI::AnimatorComponent>();
            if (animator == nullptr) ctx.Error(n, "LevelUpSlotView needs an Animator on its node");
            // Runs after an error too; UnlockSlotAnimation checks for a missing animator.
            slot->SetAnimator(animator);
        });
    });
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp

/*
 * Draws one booster slot from its model and turns button clicks into events that controllers
 * subscribe to. Initialize hooks the buttons, UpdateState pushes lock, booster, press and
 * highlight state into animators, texts and canvas, and the remaining methods fire single
 * animations or give the slot's drag area. Each part is looked up and checked for null before use,
 * so a template may leave it out.
 */
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/BoosterSlotView.h"

#include "engine/Scene/Camera.h"
#include "engine/Scene/SceneManager.h"
#include "game/CoreUtilities/TextureUtils.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

void BoosterSlotView::Initialize() {
    BoosterSlotViewBase::Initialize();
    // A second Initialize must not add the handlers again, or one click would raise each event
    // twice.
    if (_buttonsHooked) return;
    _buttonsHooked = true;
    if (auto* button = _slotButton.Get()) button->OnClick.Add([this] { SlotClicked.Raise(); });
    if (auto* button = _removeBoosterFromSlot.Get()) {
        button->OnClick.Add([this] { RemoveBoosterFromSlotClicked.Raise(); });
    }
}

void BoosterSlotView::Dispose() {
    if (auto* button = _slotButton.Get()) button->OnClick.Clear();
    if (auto* button = _removeBoosterFromSlot.Get()) button->OnClick.Clear();
    BoosterSlotViewBase::Dispose();
}

void BoosterSlotView::UpdateState(const BoosterSlotModel& model) {
    if (auto* animator = _slotAnimator.Get(); animator != nullptr && animator->Animator() != nullptr) {
        animator->Animator()->SetBool("isOpened", model.IsOpen());
        animator->Animator()->SetBool("isEquiped", model.Booster() != nullptr);
    }
    // Only a filled slot writes picture and numbers, for example 3 and /5; an empty one leaves the
    // old ones and tells the animator through isEquiped.
    if (const auto& booster = model.Booster()) {
        if (auto* image = _boosterImage.Get()) {
            image->SpriteKey = booster->Logo ? CoreUtilities::TextureUtils::ImageKey(&*booster->Logo) : std::string();
        }
        if (auto* text = _amountValueText.Get()) text->SetText(std::to_string(booster->Amount));
        if (auto* text = _capValueText.Get()) text->SetText("/" + std::to_string(booster->CapAmount));
    }
    if (auto* button = _slotButton.Get()) button->SetInteractable(model.IsOpen());
    if (model.IsDragStarted() && _animator) {
        Fire(_animator, "Pressed");
        // The one-shot belongs to the model; clearing it renders once more.
        const_cast<BoosterSlotModel&>(model).SetIsDragStarted(false);
    }
    // Both cases write order and layer, so ending the highlight restores the regular pair.
    if (auto* canvas = _canvas.Get()) {
        canvas->SetSortingOrder(model.IsHighlighted() ? _overlayOrder : _regularOrder);
        canvas->SetSortingLayerName(model.IsHighlighted() ? OVERLAY_LAYER : REGULAR_LAYER);
    }
}

void BoosterSlotView::ShowUnAvailableState() { Fire(_slotAnimator, "onUnavailable"); }

void BoosterSlotView::PlayOnCounterChangeAnimation() { Fire(_amountAnimator, "onCounterChanged"); }

void BoosterSlotView::ShowAvailableState() {
    auto* component = _slotAnimator.Get();
    auto* animator = component != nullptr ? component->Animator() : nullptr;
    // Only a slot now in the used-up state is moved, so other animations are not cut short.
    if (animator == nullptr || animator->CurrentStateName() != UNAVAILABLE_STATE) return;
    if (animator->HasState(EQUIPPED_STATE)) animator->Play(EQUIPPED_STATE);
}

GamePlay::Extensions::WorldCorners BoosterSlotView::DragArea() const {
    GamePlay::Extensions::WorldCorners out{};
    const auto* button = _slotButton.Get();
    if (button == nullptr) return out;
    const Engine::Scene::Node& node = button->GetNode();
    Engine::Scene::Vec2 corners[4];
    node.GetWorldCorners(corners);
    // The drag arrives as a point of the main camera's world: the corners go
    // through the output pixels into that world too.
    const auto* canvas = node.GetComponentInParent<Engine::Scene::Canvas>();
    const Engine::Scene::Scene* scene = node.GetScene();
    const Engine::Scene::Camera* camera = scene != nullptr ? scene->Manager().MainCamera() : nullptr;
    for (int i = 0; i < 4; ++i) {
        // A missing canvas or camera skips just its own step, so without a camera the corners stay
        // in output pixels. The index is kept, so the corner order is that of GetWorldCorners.
        Engine::Scene::Vec2 p = corners[i];
        if (canvas != nullptr) p = canvas->ScreenFromWorld().Apply(p);
        if (camera != nullptr) p = camera->ScreenToWorldPoint({p.X, p.Y, 0.0F}).XY();
        out[static_cast<std::size_t>(i)] = {p.X, p.Y};
    }
    return out;
}

void BoosterSlotView::Fire(const Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent>& animator,
                           const char* trigger) {
    // A ref can be empty and a component can lack its animator; either way the trigger is dropped
    // silently.
    if (auto* component = animator.Get(); component != nullptr && component->Animator() != nullptr) {
        component->Animator()->SetTrigger(trigger);
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection

/*
 * Copies a given hand state into the controller's own model and forwards animation calls to the
 * view. Calls made while the model or view is absent do nothing and are not replayed later.
 */
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/HandController.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand {

Engine::Tasks::Task<std::shared_ptr<HandModel>> HandController::CreateModelAsync() {
    // The draggable flag is read when the model is created; SetModel does not copy it afterwards.
    co_return std::make_shared<HandModel>(_isDraggable);
}

void HandController::SetModel(std::shared_ptr<BaseUIModel> model) {
    // The cast gives null for a null pointer or another model type, and such a call is ignored.
    const auto given = std::dynamic_pointer_cast<HandModel>(model);
    const auto& own = Model();
    if (!given || !own) return;
    // Each setter draws once; the last draw is the one that shows the hand.
    own->HandAnimInterval(given->HandAnimInterval());
    own->IsForceAction(given->IsForceAction());
    own->IsNeedShowHand(given->IsNeedShowHand());
    own->HandEndPosition = given->HandEndPosition;
}

void HandController::StopHandDragAnimation() {
    if (HandView* view = View()) view->StopHandDragAnimation();
}

void HandController::StartHandDragAnimation() {
    if (HandView* view = View()) view->StartHandDragAnimation();
}

void HandController::HideHand() {
    if (HandView* view = View()) view->HideHand();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand

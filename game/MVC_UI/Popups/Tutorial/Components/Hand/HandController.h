#pragma once

#include <memory>

#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/HandModel.h"
#include "game/MVC_UI/Popups/Tutorial/Components/Hand/HandView.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand {

// Keeps one hand model for good (so a tapping hand stays a tapping hand) and
// copies each handed-over model into it.
class HandController : public BaseComponentController<HandModel, HandView> {
public:
    void SetModel(std::shared_ptr<BaseUIModel> model) override;
    void StopHandDragAnimation();
    void StartHandDragAnimation();
    void HideHand();

    // Set by the template.
    bool _isDraggable = false;

protected:
    Engine::Tasks::Task<std::shared_ptr<HandModel>> CreateModelAsync() override;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Tutorial::Components::Hand

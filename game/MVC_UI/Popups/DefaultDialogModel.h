#pragma once

#include <functional>
#include <string>

#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/Services/Configs/Interfaces/ButtonColor.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// What a dialog shows and does; the caller fills the fields, then hands the
// model over with SetModel. No field re-renders on its own.
class DefaultDialogModel : public BaseUIModel {
public:
    enum class SheepHeaderType { None = 0, Happy = 1, Sad = 2, PushNotification = 3 };

    SheepHeaderType SheepType = SheepHeaderType::None;
    std::string HeaderText;
    std::string ContextText;
    std::string AcceptText;
    std::string DeclineText;
    bool HideCloseCross = false;
    // Without one the accept button is hidden.
    std::function<void()> AcceptAction;
    Services::Configs::ButtonColor AcceptButtonColor = Services::Configs::ButtonColor::orange;
    // Run by the decline button and the close cross; without one the decline button is hidden.
    std::function<void()> DeclineAction;
    // Run after DeclineAction by the decline button and the close cross.
    std::function<void()> CloseAction;
    Services::Configs::ButtonColor DeclineButtonColor = Services::Configs::ButtonColor::orange;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups

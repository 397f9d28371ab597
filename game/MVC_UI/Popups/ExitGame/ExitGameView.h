#pragma once

#include <string>

#include "engine/Reactive/Event.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Popups/ExitGame/ExitGameModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// content/ui/ExitGameView.json: the sheep lost by leaving, leave and stay buttons.
// The lost-sheep text's wording is the template's, with {0} for the number.
class ExitGameView : public BaseUIView<ExitGameModel> {
public:
    Engine::Reactive::Event<> LeaveGameClicked;
    Engine::Reactive::Event<> StayGameClicked;

    void Initialize() override;
    void UpdateView(const ExitGameModel& model) override;
    void Dispose() override;

    Engine::UI::Button* LeaveButton() const { return _leaveButton; }
    Engine::UI::Button* StayButton() const { return _stayButton; }
    Engine::UI::Text* SheepLoseText() const { return _sheepLooseAmountText; }

protected:
    void OnAwake() override;

private:
    Engine::UI::Button* _leaveButton = nullptr;
    Engine::UI::Button* _stayButton = nullptr;
    Engine::UI::Text* _sheepLooseAmountText = nullptr;
    std::string _sheepLoseAmountFormattedText;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups

#pragma once

#include "engine/Reactive/Event.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Popups/NoInternet/NoInternetModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// content/ui/NoInternetView.json: a picture, a message and the retry button.
class NoInternetView : public BaseUIView<NoInternetModel> {
public:
    Engine::Reactive::Event<> RetryBtnClicked;

    void Initialize() override;
    void Dispose() override;
    void UpdateView(const NoInternetModel&) override {}

    Engine::UI::Button* RetryButton() const { return _retryButton; }

protected:
    void OnAwake() override;

private:
    Engine::UI::Button* _retryButton = nullptr;
    // Its caption is the template's; bound so a template without it fails loudly.
    Engine::UI::Text* _retryButtonText = nullptr;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups

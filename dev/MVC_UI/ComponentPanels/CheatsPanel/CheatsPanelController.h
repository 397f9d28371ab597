#pragma once

#include <memory>

#include "dev/MVC_UI/ComponentPanels/CheatsPanel/CheatsPanelModel.h"
#include "dev/MVC_UI/ComponentPanels/CheatsPanel/CheatsPanelView.h"
#include "dev/MVC_UI/ComponentPanels/CheatsPanel/CheatsTapDetector.h"
#include "engine/Reactive/Event.h"
#include "game/MVC_UI/Base/BaseComponentController.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel {

// The hidden tap target on the main menu: three taps inside one 2-second window open the
// cheats popup.
class CheatsPanelController : public BaseComponentController<CheatsPanelModel, CheatsPanelView> {
public:
    static constexpr int _clicksToShowPopup = 3;
    static constexpr double _clickingDuration = 2.0;

    void Construct(std::shared_ptr<Services::Audio::IAudioService> audioService,
                   std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                   std::shared_ptr<Services::User::IUserService> dataService,
                   std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                   std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener) override;

    void ClickCheats();
    void ShowPopup();
    void Dispose() override;

    bool IsDetecting() const { return _detector != nullptr; }

protected:
    Engine::Tasks::Task<std::shared_ptr<CheatsPanelModel>> CreateModelAsync() override;

private:
    Engine::Tasks::Task<void> Initialize();

    // True from a tap until the detector's next frame has seen it.
    bool _click = false;
    std::unique_ptr<CheatsTapDetector> _detector;
    Engine::Reactive::Event<>::Subscription _clickSubscription;
    bool _disposed = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::CheatsPanel

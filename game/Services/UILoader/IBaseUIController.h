#pragma once

#include <memory>
#include <string>

#include "engine/Tasks/Task.h"
#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::MVC {
class BaseUIModel;
}

namespace QuorvexGames::Ramfold::Services::UILoader {

// A screen or popup controller as the UI loader keeps it. Every registered
// controller is also a start-up step (InitializeAsync creates its view).
class IBaseUIController : public IInitialize {
public:
    ~IBaseUIController() override = default;

    // True once the view exists.
    virtual bool IsInitialized() const = 0;
    // source names the requester, for analytics.
    virtual void Show(const std::string& source) = 0;
    virtual void Hide() = 0;
    // Releases the view and unregisters from the loader.
    virtual void Dispose() = 0;
    virtual void SetModel(std::shared_ptr<MVC::BaseUIModel> model) = 0;
    // Optional work before the controller is shown.
    virtual Engine::Tasks::Task<void> Prepare() = 0;
    // True for popups that must stay up through HideAllScreens (the input blocker,
    // the no-connection popup): they hide only when their own cause ends.
    virtual bool IsKeptOnHideAll() const { return false; }
    // True for an overlay that is shown in front but never becomes the current popup (the
    // tutorial's), so HideCurrentPopup still reaches the popup it covers.
    virtual bool IsOverlay() const { return false; }
};

}  // namespace QuorvexGames::Ramfold::Services::UILoader

#pragma once

#include <string>

#include "engine/Tasks/Task.h"
#include "game/Services/UILoader/ControllerType.h"
#include "game/Services/UILoader/IBaseUIController.h"
#include "game/Services/UILoader/NotInitializedControllers.h"

namespace QuorvexGames::Ramfold::Services::UILoader {

// The registry of every screen and popup controller. Callers name controllers by
// class (loader.ShowScreen<ShopController>("Lobby")); the first registered instance
// of that class (or of a class derived from it) answers. Keeps one current screen
// and one current popup, no stack. Main thread only.
//
// Controllers register themselves with AddScreen and must RemoveScreen before they
// are destroyed: the loader does not own them.
class IUILoader {
public:
    virtual ~IUILoader() = default;

    // Starts the controller's Prepare without waiting for it.
    template <class T>
    Engine::Tasks::Task<void> PrepareScreen() {
        return PrepareScreen(ControllerType::Of<T>());
    }
    // Hides the current screen, then shows T and makes it current.
    template <class T>
    void ShowScreen(const std::string& source) {
        ShowScreen(ControllerType::Of<T>(), source);
    }
    // Shows T in front of any visible popup and makes it current; null when T is
    // not registered.
    template <class T>
    T* ShowPopup(const std::string& source) {
        return dynamic_cast<T*>(ShowPopup(ControllerType::Of<T>(), source));
    }
    // Null when T is not registered.
    template <class T>
    T* GetPopup() {
        return dynamic_cast<T*>(GetPopup(ControllerType::Of<T>()));
    }
    template <class T>
    void HideScreen() {
        HideScreen(ControllerType::Of<T>());
    }

    virtual Engine::Tasks::Task<void> PrepareScreen(const ControllerType& type) = 0;
    virtual void ShowScreen(const ControllerType& type, const std::string& source) = 0;
    virtual IBaseUIController* ShowPopup(const ControllerType& type, const std::string& source) = 0;
    virtual IBaseUIController* GetPopup(const ControllerType& type) = 0;
    virtual void HideCurrentPopup() = 0;
    // Every registered controller, screens and popups alike, but those kept on hide-all; the marks stay.
    virtual void HideAllScreens() = 0;
    virtual void HideScreen(const ControllerType& type) = 0;
    virtual void AddScreen(IBaseUIController& screen) = 0;
    virtual void RemoveScreen(IBaseUIController& screen) = 0;
    virtual NotInitializedControllers GetNotInitializedScreens() = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::UILoader

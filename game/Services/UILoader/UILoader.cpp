#include "game/Services/UILoader/UILoader.h"

#include <algorithm>

#include "engine/Tasks/Task.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::UILoader {

namespace {
void ReportMissingScreen(const ControllerType& type) {
    DebugManager::WriteError("There is no screen typeof = " + type.FullName() +
                             ". You need to create it for current scene");
}
}  // namespace

Engine::Tasks::Task<void> UILoader::PrepareScreen(const ControllerType& type) {
    if (IBaseUIController* screen = Find(type)) {
        // Not awaited: the caller goes on while the screen prepares.
        Engine::Tasks::Forget(screen->Prepare());
    } else {
        ReportMissingScreen(type);
    }
    return Engine::Tasks::CompletedTask();
}

void UILoader::ShowScreen(const ControllerType& type, const std::string& source) {
    if (_currentScreen != nullptr) _currentScreen->Hide();
    IBaseUIController* screen = Find(type);
    if (screen == nullptr) {
        ReportMissingScreen(type);
        return;
    }
    _currentScreen = screen;
    screen->Show(source);
}

IBaseUIController* UILoader::ShowPopup(const ControllerType& type, const std::string& source) {
    IBaseUIController* popup = Find(type);
    if (popup == nullptr) {
        DebugManager::WriteError("There is no popup typeof = " + type.FullName() +
                                 ". You need to create it for current scene");
        return nullptr;
    }
    // The previous popup stays visible; the new one is drawn in front of it.
    if (!popup->IsOverlay()) _currentPopup = popup;
    popup->Show(source);
    return popup;
}

IBaseUIController* UILoader::GetPopup(const ControllerType& type) { return Find(type); }

void UILoader::HideCurrentPopup() {
    if (_currentPopup != nullptr) _currentPopup->Hide();
}

void UILoader::HideAllScreens() {
    // Index walk: a Hide may register another controller.
    for (std::size_t i = 0; i < _screens.size(); ++i) {
        if (!_screens[i]->IsKeptOnHideAll()) _screens[i]->Hide();
    }
}

void UILoader::HideScreen(const ControllerType& type) {
    if (IBaseUIController* screen = Find(type)) screen->Hide();
}

void UILoader::AddScreen(IBaseUIController& screen) {
    if (IsRegistered(&screen)) {
        DebugManager::WriteError("Screen typeof = " + FullClassName(typeid(screen)) + " has already added to the list");
        return;
    }
    _screens.push_back(&screen);
}

void UILoader::RemoveScreen(IBaseUIController& screen) {
    const auto it = std::find(_screens.begin(), _screens.end(), &screen);
    if (it == _screens.end()) return;
    _screens.erase(it);
    // An unregistered controller may be destroyed next; the marks must not outlive it.
    if (_currentScreen == &screen) _currentScreen = nullptr;
    if (_currentPopup == &screen) _currentPopup = nullptr;
}

NotInitializedControllers UILoader::GetNotInitializedScreens() { return NotInitializedControllers(_screens); }

void UILoader::Dispose() {
    // Each Dispose unregisters its controller from the live list, hence the copy.
    const std::vector<IBaseUIController*> screens = _screens;
    for (IBaseUIController* screen : screens) {
        // One controller's Dispose may already have disposed and freed another.
        if (IsRegistered(screen)) screen->Dispose();
    }
    _currentScreen = nullptr;
    _currentPopup = nullptr;
}

IBaseUIController* UILoader::Find(const ControllerType& type) const {
    for (IBaseUIController* screen : _screens) {
        if (type.Matches(*screen)) return screen;
    }
    return nullptr;
}

bool UILoader::IsRegistered(const IBaseUIController* screen) const {
    return std::find(_screens.begin(), _screens.end(), screen) != _screens.end();
}

}  // namespace QuorvexGames::Ramfold::Services::UILoader

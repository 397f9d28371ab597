/*
 * Keeps the registered controllers in one list of unowned pointers, with two marks for the current
 * screen and the current popup. Requests by class go through Find, and the marks are set only from
 * what it returns. RemoveScreen clears a mark along with the list entry, so neither points at an
 * unregistered controller.
 */
#pragma once

#include <vector>

#include "engine/Reactive/Disposable.h"
#include "game/Services/UILoader/IUILoader.h"

namespace QuorvexGames::Ramfold::Services::UILoader {

class UILoader final : public IUILoader, public Engine::Reactive::IDisposable {
public:
    using IUILoader::GetPopup;
    using IUILoader::HideScreen;
    using IUILoader::PrepareScreen;
    using IUILoader::ShowPopup;
    using IUILoader::ShowScreen;

    Engine::Tasks::Task<void> PrepareScreen(const ControllerType& type) override;
    void ShowScreen(const ControllerType& type, const std::string& source) override;
    IBaseUIController* ShowPopup(const ControllerType& type, const std::string& source) override;
    IBaseUIController* GetPopup(const ControllerType& type) override;
    void HideCurrentPopup() override;
    void HideAllScreens() override;
    void HideScreen(const ControllerType& type) override;
    void AddScreen(IBaseUIController& screen) override;
    void RemoveScreen(IBaseUIController& screen) override;
    NotInitializedControllers GetNotInitializedScreens() override;

    // Disposes every registered controller; each one unregisters itself meanwhile.
    void Dispose() override;

private:
    // Returns the first match in registration order, or null when none matches.
    IBaseUIController* Find(const ControllerType& type) const;
    bool IsRegistered(const IBaseUIController* screen) const;

    // Screens and popups alike, in registration order, each instance once.
    std::vector<IBaseUIController*> _screens;
    // Hiding leaves this mark set; the next ShowScreen hides that controller again.
    IBaseUIController* _currentScreen = nullptr;
    IBaseUIController* _currentPopup = nullptr;
};

}  // namespace QuorvexGames::Ramfold::Services::UILoader

/*
 * Holds the state behind the settings popup and announces changes to it through ModelUpdated. The
 * switch and interactable setters share one private helper, the player id announces itself in its
 * own setter, and the two urls are plain fields that change silently. The controller fills the
 * model once at creation and later updates the switches after each toggle.
 */
#pragma once

#include <string>

#include "game/MVC_UI/Base/BaseUIModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// What the settings popup shows: the three switches, whether each takes taps, the player id and
// the document links. Only the switches and their interactable flags redraw the view.
class SettingsModel : public BaseUIModel {
public:
    bool IsSfxActive() const { return _isSfxActive; }
    void IsSfxActive(bool value) { Set(_isSfxActive, value); }
    bool IsMusicActive() const { return _isMusicActive; }
    void IsMusicActive(bool value) { Set(_isMusicActive, value); }
    bool IsVibroActive() const { return _isVibroActive; }
    void IsVibroActive(bool value) { Set(_isVibroActive, value); }
    bool IsSfxButtonInteractable() const { return _isSfxButtonInteractable; }
    void IsSfxButtonInteractable(bool value) { Set(_isSfxButtonInteractable, value); }
    bool IsMusicButtonInteractable() const { return _isMusicButtonInteractable; }
    void IsMusicButtonInteractable(bool value) { Set(_isMusicButtonInteractable, value); }
    bool IsVibroButtonInteractable() const { return _isVibroButtonInteractable; }
    void IsVibroButtonInteractable(bool value) { Set(_isVibroButtonInteractable, value); }
    const std::string& UserId() const { return _userId; }
    // Takes the string by value and moves it in; like the switches, it calls ModelUpdated after
    // the new id is stored.
    void UserId(std::string value) {
        _userId = std::move(value);
        ModelUpdated();
    }

    // Assigning these triggers no update; the controller reads them at the moment a link is
    // clicked.
    std::string PrivacyPolicyUrl;
    std::string TermsOfUseUrl;

private:
    // Stores first and notifies second, so a listener sees the new value. There is no comparison
    // with the old one: setting true over true notifies again.
    void Set(bool& field, bool value) {
        field = value;
        ModelUpdated();
    }

    // Until they are filled, the switches read as off and as not taking taps.
    bool _isSfxActive = false;
    bool _isMusicActive = false;
    bool _isVibroActive = false;
    bool _isSfxButtonInteractable = false;
    bool _isMusicButtonInteractable = false;
    bool _isVibroButtonInteractable = false;
    std::string _userId;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups

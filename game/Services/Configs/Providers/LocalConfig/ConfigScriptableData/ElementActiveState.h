#pragma once

#include <nlohmann/json_fwd.hpp>

namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData {

class IActive {
public:
    virtual ~IActive() = default;
    virtual bool IsActive() const = 0;

protected:
    IActive() = default;
    IActive(const IActive&) = default;
    IActive& operator=(const IActive&) = default;
};

class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual bool IsInteractable() const = 0;

protected:
    IInteractable() = default;
    IInteractable(const IInteractable&) = default;
    IInteractable& operator=(const IInteractable&) = default;
};

// Whether a view element shows, and whether its listed sub-objects show.
class ElementActiveState : public IActive {
public:
    ElementActiveState() = default;
    ElementActiveState(bool isActive, bool isObjectsActive) : _isActive(isActive), _isObjectsActive(isObjectsActive) {}

    bool IsActive() const override { return _isActive; }
    bool IsObjectsActive() const { return _isObjectsActive; }

    friend void from_json(const nlohmann::json& json, ElementActiveState& state);

private:
    bool _isActive = false;
    bool _isObjectsActive = true;
};

// An element with a button, which also follows IsInteractable.
class ButtonState : public ElementActiveState, public IInteractable {
public:
    ButtonState() = default;
    ButtonState(bool isActive, bool isObjectsActive, bool isInteractable)
        : ElementActiveState(isActive, isObjectsActive), _isInteractable(isInteractable) {}

    bool IsInteractable() const override { return _isInteractable; }

    friend void from_json(const nlohmann::json& json, ButtonState& state);

private:
    bool _isInteractable = false;
};

// The header's shop button; a class of its own so views can tell it apart.
class ShopButtonState : public ButtonState {
public:
    using ButtonState::ButtonState;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::ScriptableData

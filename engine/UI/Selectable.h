#pragma once

#include <string>

#include "engine/Input/PointerEvents.h"
#include "engine/Reactive/Event.h"
#include "engine/UI/Graphic.h"

namespace Engine::UI {

enum class SelectionTransition { None, ColorTint, SpriteSwap };

// Base of the pressable controls: the interactable flag (and the canvas
// groups above), the pressed look by tint or sprite swap on its target graphic.
class Selectable : public Scene::Component, public Input::IPointerDownHandler, public Input::IPointerUpHandler {
public:
    Selectable() { WantTicks(); }

    SelectionTransition Transition = SelectionTransition::ColorTint;
    // None: the graphic on the same node.
    Scene::ComponentRef<Graphic> TargetGraphic;
    Render::Color NormalColor{1.0F, 1.0F, 1.0F, 1.0F};
    Render::Color PressedColor{0.78F, 0.78F, 0.78F, 1.0F};
    Render::Color DisabledColor{0.78F, 0.78F, 0.78F, 0.5F};
    std::string PressedSprite;
    std::string DisabledSprite;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Its own flag, enabled, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(Input::PointerEventData& e) override;
    void OnPointerUp(Input::PointerEventData& e) override;

protected:
    void OnEnable() override { UpdateLook(); }
    void OnDisable() override;
    // Follows canvas groups that change above it.
    void Tick(float deltaTime) override;
    void UpdateLook();
    Graphic* Target() const;

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _lookInteractable = true;
};

// Raises OnClick on a click (press and release over it, no drag).
class Button : public Selectable, public Input::IPointerClickHandler {
public:
    Reactive::Event<> OnClick;

    // Override to delay or gate the click (animated buttons); call Press() to click.
    void OnPointerClick(Input::PointerEventData& e) override;
    // The ordinary click: raises OnClick when active and interactable.
    void Press();
};

// On or off; a click flips it. The checkmark node is shown while on.
class Toggle : public Selectable, public Input::IPointerClickHandler {
public:
    Scene::NodeRef Checkmark;
    Reactive::Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on, bool notify = true);
    void OnPointerClick(Input::PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    bool _isOn = false;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between MinValue and MaxValue drawn by stretching FillRect's anchors;
// the pointer sets it while interactable.
class Slider : public Selectable, public Input::IDragHandler, public Input::IBeginDragHandler {
public:
    Scene::NodeRef FillRect;
    Scene::NodeRef HandleRect;
    SliderDirection Direction = SliderDirection::LeftToRight;
    bool WholeNumbers = false;
    Reactive::Event<float> OnValueChanged;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    float Value() const { return _value; }
    void SetValue(float value, bool notify = true);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(Input::PointerEventData& e) override;
    void OnBeginDrag(Input::PointerEventData& e) override;
    void OnDrag(Input::PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    void UpdateVisuals();
    void SetFromPointer(const Input::PointerEventData& e);
    float _min = 0.0F;
    float _max = 1.0F;
    float _value = 0.0F;
};

}  // namespace Engine::UI

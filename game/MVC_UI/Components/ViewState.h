#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Scene/Node.h"
#include "engine/UI/Selectable.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/ElementActiveState.h"

namespace QuorvexGames::Ramfold::MVC::Components {

using Services::Configs::ScriptableData::ButtonState;
using Services::Configs::ScriptableData::ElementActiveState;

// Shows or hides a part of a view after a configured element state. A
// missing state (the configuration gave none) changes nothing.
class ViewState : public Engine::Scene::Component {
public:
    Engine::Scene::NodeRef _parentObject;
    std::optional<std::vector<Engine::Scene::NodeRef>> _objectsToChangeActiveStatus;

    virtual void UpdateState(const std::shared_ptr<const ElementActiveState>& state);

protected:
    void ApplyViewState(const ElementActiveState& state);
};

// Also sets its button's interactable flag from a ButtonState.
class ButtonStateView : public ViewState {
public:
    Engine::Scene::ComponentRef<Engine::UI::Button> _button;
    void UpdateState(const std::shared_ptr<const ElementActiveState>& state) override;
};

// Positive objects follow IsActive, negative ones the opposite; with no
// positive objects it ignores every state.
class UiStateCompositeView : public ViewState {
public:
    std::vector<Engine::Scene::NodeRef> _objectsPositive;
    std::vector<Engine::Scene::NodeRef> _objectsNegative;
    void UpdateState(const std::shared_ptr<const ElementActiveState>& state) override;
};

class UiStateView : public ViewState {};

}  // namespace QuorvexGames::Ramfold::MVC::Components

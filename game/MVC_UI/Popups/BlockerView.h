#pragma once

#include "engine/Scene/Node.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Popups/BlockerModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// content/ui/BlockerView.json: a full-screen shield that takes every tap, with
// a dimmed spinner or nothing visible on it.
class BlockerView : public BaseUIView<BlockerModel> {
public:
    void UpdateView(const BlockerModel& model) override;

    Engine::Scene::Node* SpinnerState() const { return _spinnerState.Get(); }
    Engine::Scene::Node* TransparentState() const { return _transparentState.Get(); }

protected:
    void OnAwake() override;

private:
    Engine::Scene::NodeRef _spinnerState;
    Engine::Scene::NodeRef _transparentState;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups

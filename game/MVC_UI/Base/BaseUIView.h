#pragma once

#include <type_traits>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Node.h"
#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/MVC_UI/Base/UIBaseSupport.h"

namespace QuorvexGames::Ramfold::MVC {

// A screen's view: a component on the root of its instantiated template. It
// binds its nodes, draws a model and raises its own input events; it never
// calls a service.
template <class TModel>
class BaseUIView : public Engine::Scene::Component {
    static_assert(std::is_base_of_v<BaseUIModel, TModel>, "a view draws a BaseUIModel");

public:
    // Raised by the controller after it showed or hid the view.
    Engine::Reactive::Event<> OnShown;
    Engine::Reactive::Event<> OnHide;

    virtual void UpdateView(const TModel& model) = 0;
    // Once, right after the view exists and before its model does: hook buttons here.
    virtual void Initialize() {}
    // Views that hooked buttons remove those listeners first, then call this.
    virtual void Dispose() { GetNode().Destroy(); }
    virtual void Hide() { GetNode().SetActive(false); }
    virtual void Show() { GetNode().SetActive(true); }

    // Under the safe-area panel of the canvas `parent`, stretched over it.
    void SetParent(Engine::Scene::Node* parent) { Detail::PlaceInSafeArea(GetNode(), parent); }
    // Drawn in front of its siblings.
    void SetAsLastSibling() { GetNode().SetAsLastSibling(); }
};

}  // namespace QuorvexGames::Ramfold::MVC

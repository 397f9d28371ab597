/*
 * Backs the templated screen bases with plain functions, so that class names, log messages and
 * view placement are worked out in one place for every model and view type. Names come from the UI
 * loader's FullClassName, either whole or cut down by ShortClassName. Failures are logged through
 * DebugManager, or returned as null or as text for the caller to use.
 */
#include "game/MVC_UI/Base/UIBaseSupport.h"

#include "engine/Scene/NodeObject.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Components/CanvasSafeZoneHelper.h"
#include "game/Services/UILoader/ControllerType.h"

namespace QuorvexGames::Ramfold::MVC::Detail {

std::string ShortClassName(const std::type_info& type) {
    std::string full = Services::UILoader::FullClassName(type);
    // A class template is named without its arguments ("Popup<A.B>" is "Popup").
    if (const auto arguments = full.find('<'); arguments != std::string::npos) full.resize(arguments);
    // The cut at '<' has to come first, because arguments may hold dots too: "A.Popup<B.C>"
    // becomes "A.Popup" and then "Popup", while searching for the last dot first would give "C>".
    const auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

std::string MissingViewMessage(const std::type_info& view) {
    return "You need to add " + Services::UILoader::FullClassName(view) + " prefab to addressables";
}

void ReportModelMismatch(const std::type_info& expectedModel) {
    DebugManager::WriteError("[BaseUIController] : Model type " + ShortClassName(expectedModel) + " does not match.");
}

void ReportMissingView() { DebugManager::WriteError("[BaseUIController] : View does not set."); }

Engine::Scene::Node* NodeOf(const std::shared_ptr<Engine::Assets::GameObject>& instance) {
    // The cast yields null both for an empty pointer and for an object that is no node handle, so
    // callers need only one null check.
    const auto* handle = dynamic_cast<const Engine::Scene::NodeObject*>(instance.get());
    return handle != nullptr ? handle->GetNode() : nullptr;
}

void PlaceInSafeArea(Engine::Scene::Node& view, Engine::Scene::Node* parent) {
    auto* helper = parent != nullptr ? parent->GetComponent<Components::CanvasSafeZoneHelper>() : nullptr;
    if (helper == nullptr) {
        DebugManager::WriteError("There is no script CanvasSafeZoneHelper at prefab " + view.Name());
        return;
    }
    Engine::Scene::Node* panel = helper->SafeAreaPanel();
    if (panel == nullptr) {
        // Nowhere to put it: the view stays where it was made rather than leaving the canvas.
        DebugManager::WriteError("[BaseUIView] : CanvasSafeZoneHelper of " + parent->Name() +
                                 " has no safe area panel for " + view.Name());
        return;
    }
    view.SetParent(panel);
    view.SetLocalScale({1.0F, 1.0F, 1.0F});
    // Zero offsets make the rect follow its anchors; x and y are read back afterwards so that only
    // depth is reset.
    if (view.IsRect()) {
        view.SetOffsetMin({0.0F, 0.0F});
        view.SetOffsetMax({0.0F, 0.0F});
        const auto position = view.LocalPosition();
        view.SetLocalPosition({position.X, position.Y, 0.0F});
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Detail

#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Assets/Object.h"
#include "engine/Scene/Node.h"

// The parts of the screen bases that do not depend on their type parameters.
namespace QuorvexGames::Ramfold::MVC::Detail {

// "BlockerView" of QuorvexGames::Ramfold::MVC::Popups::BlockerView.
std::string ShortClassName(const std::type_info& type);
// "You need to add <full view class name> prefab to addressables".
std::string MissingViewMessage(const std::type_info& view);
// Logs "[BaseUIController] : Model type <short name> does not match.".
void ReportModelMismatch(const std::type_info& expectedModel);
void ReportMissingView();
// The node an instantiated template handle stands for; null when it is none.
Engine::Scene::Node* NodeOf(const std::shared_ptr<Engine::Assets::GameObject>& instance);
// Moves a view under the safe-area panel of the canvas `parent`, or logs why not.
void PlaceInSafeArea(Engine::Scene::Node& view, Engine::Scene::Node* parent);

}  // namespace QuorvexGames::Ramfold::MVC::Detail

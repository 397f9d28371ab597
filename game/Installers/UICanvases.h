#pragma once

#include <string_view>

#include "engine/DI/DiContainer.h"
#include "engine/Scene/Node.h"

namespace QuorvexGames::Ramfold::Installers {

// Makes one of the built-in canvas templates ("UI/UICanvasCamera", "UI/UICanvasOverlay")
// at the top of the active scene and hands its components what they need from the
// container: camera canvases are drawn through the bound scene camera. A missing
// template is a std::logic_error, since no screen could be shown without it.
Engine::Scene::NodeRef InstantiateCanvas(Engine::DI::DiContainer& container, std::string_view path);

}  // namespace QuorvexGames::Ramfold::Installers

#pragma once

#include <optional>
#include <vector>

#include "engine/Scene/Node.h"
#include "game/MVC_UI/Components/UISoundActiveElement.h"

namespace QuorvexGames::Ramfold::MVC::Components {

// The sound of each star of a row, by index.
class StarSounds : public Engine::Scene::Component {
public:
    std::optional<std::vector<Engine::Scene::ComponentRef<UISoundActiveElement>>> _starSounds;

    // An index outside the list plays nothing.
    void PlayStarSound(int starIndex);
};

}  // namespace QuorvexGames::Ramfold::MVC::Components

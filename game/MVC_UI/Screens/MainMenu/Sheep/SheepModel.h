#pragma once

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep {

// One walk's speed, drawn when the model is made and kept for the life of the pooled sheep.
struct SheepModel {
    float MoveSpeed = 0.5F;  // world units per second
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::Sheep

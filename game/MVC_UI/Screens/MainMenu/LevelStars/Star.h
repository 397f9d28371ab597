#pragma once

#include <memory>
#include <string>

#include "engine/Scene/Node.h"
#include "engine/UI/AnimatorComponent.h"
#include "game/Services/LevelStars/ILevelService.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars {

// A star a view template can bind to an animation event ("OnStarReached" on its animator's node),
// each call adding one star. A development aid: only a Dev build grants it, so no template can
// hand out free stars to players.
class Star final : public Engine::Scene::Component, public Engine::UI::IAnimationEventHandler {
public:
    static constexpr const char* STAR_REACHED_EVENT = "OnStarReached";

    void Construct(std::shared_ptr<Services::LevelStars::ILevelService> levelService) {
        _levelService = std::move(levelService);
    }
    // False when the build is not a Dev build or there is no level service.
    bool OnStarReached();
    void OnAnimationEvent(const std::string& name) override {
        if (name == STAR_REACHED_EVENT) OnStarReached();
    }

private:
    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars

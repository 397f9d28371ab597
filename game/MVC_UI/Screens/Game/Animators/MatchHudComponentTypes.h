#pragma once

#include <functional>
#include <memory>

#include "engine/Tween/TweenManager.h"
#include "game/GamePlay/MatchService.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/Player/ProfileAvatarsDatabase.h"
#include "game/Services/Analytics/IAnalytics.h"
#include "game/Services/Audio/IAudioService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/UILoader/IUILoader.h"
#include "game/Services/User/IUserDataEventListener.h"
#include "game/Services/User/IUserService.h"

namespace Engine::Scene {
class ComponentRegistry;
}  // namespace Engine::Scene

namespace QuorvexGames::Ramfold::MVC::Screens::Game {

// What the match HUD's controllers are constructed with. The match services
// live in the main scene, so the registry asks for them each time a HUD is built.
struct MatchHudServices {
    std::shared_ptr<GamePlay::MatchService> MatchService;
    std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> GameplayTimeService;
    std::shared_ptr<Services::Configs::IConfigService> ConfigService;
    std::shared_ptr<Services::User::IUserService> UserService;
    std::shared_ptr<Services::UILoader::IUILoader> UILoader;
    std::shared_ptr<Services::Analytics::IAnalytics> Analytics;
    std::shared_ptr<Services::User::IUserDataEventListener> UserDataEventListener;
    // The player's own avatar in the top bar comes through it; without it the template's picture stays.
    std::shared_ptr<const Player::ProfileAvatarsDatabase> Avatars;
};
using MatchHudServicesProvider = std::function<MatchHudServices()>;

// Template types "MatchAnimatorController" (with its MatchAnimatorView, bound
// from the component's node) and "MatchTopBarController" (with its
// MatchTopBarView, bound from its node). Once the template is whole, each view
// binds its nodes and its controller is constructed and starts. Without a
// provider, or without a match service, a built HUD logs an error and stays still.
void RegisterMatchHudComponentTypes(Engine::Scene::ComponentRegistry& registry,
                                    std::shared_ptr<Engine::Tween::TweenManager> tweens,
                                    std::shared_ptr<Services::Audio::IAudioService> audioService,
                                    MatchHudServicesProvider services);

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Game

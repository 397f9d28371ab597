#pragma once

#include <functional>
#include <string>

#include "engine/Reactive/Event.h"
#include "engine/Render/IRenderer.h"
#include "engine/Scene/Node.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tween/TweenManager.h"

namespace Ramfold::App {

// The main scene's backdrop until the menus exist, drawn behind every screen: a
// screen-space canvas (1080 x 1920 reference, always fitted whole) with a meadow,
// the title and the player's line. Tapping the title opens and closes a small
// information panel, so scripted taps have a target.
//
// Paths: MainCanvas/Meadow, MainCanvas/Emblem, MainCanvas/SafeArea/Title,
// MainCanvas/SafeArea/Status, MainCanvas/SafeArea/Info (inactive until the title
// is tapped), MainCanvas/SafeArea/Hint.
class MainCanvas {
public:
    static constexpr const char* ROOT_NAME = "MainCanvas";
    // Under every screen's canvas.
    static constexpr int SORTING_ORDER = -100;

    // Made in `scene`; `safeArea`: the frame's safe area in output pixels (top-left origin).
    MainCanvas(Engine::Scene::Scene& scene, Engine::Tween::TweenManager& tweens,
               std::function<Engine::Render::Rect()> safeArea);
    MainCanvas(const MainCanvas&) = delete;
    MainCanvas& operator=(const MainCanvas&) = delete;

    // The player's level, coins and flock.
    void ShowPlayer(const std::string& line);
    void SetInfo(const std::string& text);

private:
    Engine::Scene::NodeRef _status;
    Engine::Scene::NodeRef _info;
    Engine::Reactive::Event<>::Subscription _titleClick;
};

}  // namespace Ramfold::App

#pragma once

#include <functional>
#include <string>

#include "engine/Reactive/Event.h"
#include "engine/Render/IRenderer.h"
#include "engine/Scene/Node.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Tween/TweenManager.h"

namespace Ramfold::App {

// What the window shows until the loading screen exists: the game's screen-space
// canvas (1080 x 1920 reference, always fitted whole) over a meadow backdrop, the
// title, the start-up progress and then the player's line. Tapping the title
// opens and closes a small information panel, so scripted taps have a target.
//
// Paths: MainCanvas/Meadow, MainCanvas/Emblem, MainCanvas/SafeArea/Title,
// MainCanvas/SafeArea/Status, MainCanvas/SafeArea/Progress, MainCanvas/SafeArea/Info
// (inactive until the title is tapped), MainCanvas/SafeArea/Hint.
class MainCanvas {
public:
    static constexpr const char* SCENE_NAME = "Boot";
    static constexpr const char* ROOT_NAME = "MainCanvas";

    // `safeArea`: the frame's safe area in output pixels (top-left origin).
    MainCanvas(Engine::Scene::SceneManager& scenes, Engine::Tween::TweenManager& tweens,
               std::function<Engine::Render::Rect()> safeArea);
    MainCanvas(const MainCanvas&) = delete;
    MainCanvas& operator=(const MainCanvas&) = delete;

    // 0..1 while the services start.
    void ShowProgress(float progress);
    // After start-up: the player's line replaces the progress bar.
    void ShowPlayer(const std::string& line);
    void SetInfo(const std::string& text);

private:
    Engine::Scene::NodeRef _status;
    Engine::Scene::NodeRef _progress;
    Engine::Scene::NodeRef _progressFill;
    Engine::Scene::NodeRef _info;
    Engine::Reactive::Event<>::Subscription _titleClick;
    float _shownProgress = -1.0F;
};

}  // namespace Ramfold::App

/*
 * Builds the scene, the services and the clock that the controller tests share, and offers helpers
 * to add canvases and step frames. The members are set up in the order they are declared, and the
 * constructor body then uses them to install the view templates and build the canvas. Tests pass
 * Services to a controller, start it and let Finish run the loop until its task ends.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets/AssetSystem.h"
#include "engine/Device/SafeArea.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/NodeObject.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/UI/BuiltinComponents.h"
#include "game/MVC_UI/Components/CanvasSafeZoneHelper.h"
#include "tests/game/Services/Analytics/NullAnalytics.h"
#include "game/Services/AssetLoader/AssetLoader.h"
#include "game/Services/UILoader/UILoader.h"
#include "tests/game/MVC_UI/Base/TestCounter.h"

namespace RamfoldTests::Counter {

using FakeAnalytics = RamfoldTests::NullAnalytics;

// A headless scene with one canvas ("Canvas", its safe-area panel "SafeArea")
// on a manual clock, the real asset system over the game's content, the real
// asset loader and UI loader.
class ScreenBaseFixture {
public:
    ScreenBaseFixture() {
        Engine::Device::SetScreen({1080, 1920});
        // Has to come before the first view is loaded, as it lets the asset system build templates
        // as nodes in these scenes from the registered components.
        Engine::Scene::InstallViewTemplates(*assets, scenes, registry);
        canvas = &AddCanvas("Canvas", true);
        panel = canvas->Find("SafeArea");
    }

    // The SafeArea child is made either way; the flag decides only whether the helper that points
    // to it is added.
    Engine::Scene::Node& AddCanvas(const std::string& name, bool withHelper) {
        auto& node = scene->CreateRoot(name, true);
        node.AddComponent<Engine::Scene::Canvas>().Mode = Engine::Scene::RenderMode::ScreenSpaceOverlay;
        node.AddComponent<Engine::Scene::CanvasScaler>();
        auto& safeArea = node.CreateChild("SafeArea");
        safeArea.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        // With anchors from corner to corner, a size delta of zero makes the panel exactly fill
        // the canvas.
        safeArea.SetSizeDelta({0.0F, 0.0F});
        if (withHelper) node.AddComponent<QuorvexGames::Ramfold::MVC::Components::CanvasSafeZoneHelper>(&safeArea);
        return node;
    }

    // Steps frames until the task ends (loads end on a later frame).
    template <typename T>
    Engine::Tasks::Task<T> Finish(Engine::Tasks::Task<T> task) {
        // Stops after 10 frames, about 0.17 seconds of loop time, so a stuck task comes back
        // unfinished and fails the caller's check instead of hanging the run. A finished task
        // steps no frame.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Frame();
        return task;
    }
    void Frame() { loop.Step(1.0 / 60.0); }

    CounterServices Services() const { return {uiLoader, assetLoader, analytics}; }

    // Declared first and so destroyed last, because the current-loop scope and the scene manager
    // refer to it.
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Log::Capture log;
    Engine::Scene::SceneManager scenes{&loop};
    Engine::Scene::Scene* scene = scenes.CreateScene("Test");
    std::shared_ptr<Engine::Scene::ComponentRegistry> registry = Engine::UI::MakeBuiltinRegistry();
    std::shared_ptr<Engine::Assets::AssetSystem> assets =
        std::make_shared<Engine::Assets::AssetSystem>(Engine::Settings::ContentDirectory());
    std::shared_ptr<QuorvexGames::Ramfold::Services::AssetLoader::AssetLoader> assetLoader =
        std::make_shared<QuorvexGames::Ramfold::Services::AssetLoader::AssetLoader>(assets);
    std::shared_ptr<QuorvexGames::Ramfold::Services::UILoader::UILoader> uiLoader =
        std::make_shared<QuorvexGames::Ramfold::Services::UILoader::UILoader>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    // Points to a node owned by the scene, as panel does; both are set in the constructor body.
    Engine::Scene::Node* canvas = nullptr;
    Engine::Scene::Node* panel = nullptr;
    Journal journal;
};

}  // namespace RamfoldTests::Counter

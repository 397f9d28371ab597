#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Render/SdlRenderer.h"
#include "engine/Render/SpriteLibrary.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/UI/DrawOrder.h"

namespace RamfoldTests {

// Pictures of screens for a person to look at (disabled tests run them): the
// scenes drawn by the software renderer into $RAMFOLD_SHOTS_DIR, else a
// folder of the test's own.
class ScreenShots {
public:
    ScreenShots(Engine::Scene::SceneManager& scenes, Engine::Render::SizeI size, std::filesystem::path fallback)
        : _scenes(scenes), _renderer(Engine::Render::SdlRenderer::CreateSoftware(size, {})) {
        const char* env = std::getenv("RAMFOLD_SHOTS_DIR");
        _folder = env != nullptr && *env != '\0' ? std::filesystem::path(env) : std::move(fallback);
        scenes.SetScreenSize({static_cast<float>(size.Width), static_cast<float>(size.Height)});
        scenes.SetSpriteLibrary(std::make_shared<Engine::Render::SpriteLibrary>(Engine::Settings::ContentDirectory()));
        if (_renderer) scenes.SetTextMeasurer(Engine::UI::MeasureTextWith(*_renderer));
    }

    bool Ready() const { return _renderer != nullptr; }
    void Draw() {
        if (_renderer) _drawer.Draw(_scenes, *_renderer);
    }
    // Draws a frame and writes <folder>/<file>.
    bool Write(const std::string& file) {
        if (!_renderer) return false;
        Draw();
        std::filesystem::create_directories(_folder);
        return _renderer->SaveScreenshot(_folder / file);
    }

private:
    Engine::Scene::SceneManager& _scenes;
    std::unique_ptr<Engine::Render::SdlRenderer> _renderer;
    Engine::UI::FrameDrawer _drawer;
    std::filesystem::path _folder;
};

}  // namespace RamfoldTests

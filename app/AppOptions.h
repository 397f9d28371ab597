#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Platform/SafeArea.h"
#include "engine/Render/IRenderer.h"

namespace Ramfold::App {

struct AppOptions {
    std::string dataDir;      // empty: the platform's default data folder
    bool headless = false;
    int frames = -1;          // frames to run after start-up; -1: headless stops after start-up, a window runs until closed
    std::string screenshot;   // PNG of the last frame
    std::string script;       // steps to play (tap, drag, wait, shot, expect, quit)
    std::optional<Engine::Render::SizeI> size;  // window coordinates, or the headless frame; empty: the default
    std::optional<Engine::Platform::SafeAreaInsets> safeArea;  // a simulated notch, output pixels
    std::string env;          // "Prod" or "Dev"; empty: the build's default
    bool drawEveryFrame = false;  // draw each frame, changed or not, looked at or not
    bool deliverNotifications = false;  // show the due reminders and quit; starts no game
    bool help = false;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // non-empty when the command line is unusable
};

ParseResult ParseArguments(const std::vector<std::string>& args);
std::string UsageText();

// Headless frames when --size is not given.
inline constexpr Engine::Render::SizeI HEADLESS_DEFAULT_SIZE{540, 960};

}  // namespace Ramfold::App

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Storage/Storage.h"

int main(int argc, char** argv) {
    const auto parsed = Ramfold::App::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ramfold: %s\n%s", parsed.error.c_str(), Ramfold::App::UsageText().c_str());
        return 2;
    }
    const auto& options = parsed.options;
    if (options.help) {
        std::printf("%s", Ramfold::App::UsageText().c_str());
        return 0;
    }
    if (!options.screenshot.empty()) {
        std::fprintf(stderr, "ramfold: --screenshot needs the render backend, which this build does not have yet\n");
        return 2;
    }
    if (!options.dataDir.empty()) Engine::Storage::SetDataDir(options.dataDir);
    Engine::Log::SetFile(Engine::Storage::DataDir() / "logs" / "ramfold.log");

    // No window backend yet: every run is headless on the manual clock.
    Engine::Loop::FrameLoop loop(true);
    Engine::Loop::ScopedCurrentLoop current(loop);
    loop.AdvanceFrames(options.frames < 0 ? 60 : options.frames);
    std::printf("Ramfold booted headless: %llu frames, %.2f s of game time, data in %s\n",
                static_cast<unsigned long long>(loop.FrameCount()), loop.Time(),
                Engine::Storage::DataDir().string().c_str());
    return 0;
}

#include <cstdio>
#include <string>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "game/CoreUtilities/DebugManager.h"

int main(int argc, char** argv) {
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) frames = std::stoi(argv[++i]);
    }
    Engine::Loop::FrameLoop loop(true);
    Engine::Loop::ScopedCurrentLoop current(loop);
    loop.AdvanceFrames(frames);
    std::printf("Ramfold booted headless: %llu frames, %.2f s of game time\n",
                static_cast<unsigned long long>(loop.FrameCount()), loop.Time());
    return 0;
}

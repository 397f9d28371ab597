#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Log/Log.h"
#include "engine/Render/RecordingRenderer.h"
#include "engine/UI/DrawOrder.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFacade.h"
#include "game/MVC_UI/Screens/MainMenu/FlockScene/SheepFlockRegistry.h"
#include "game/MVC_UI/Screens/MainMenu/MainMenuController.h"
#include "game/Services/User/Data/IUserData.h"
#include "game/Services/User/Data/IUserProfile.h"
#include "game/Services/User/IUserService.h"
#include "tests/app/BootedGame.h"
#include "tests/app/SeededPlayer.h"
#include "tests/engine/StorageTempDir.h"

namespace {

namespace Menu = QuorvexGames::Ramfold::MVC::Screens::MainMenu;

// One frame of the booted game's main menu with range(0) grazing sheep, every one animating,
// stepped on the manual clock and drawn through the recording back end. The sheep are past
// their birth when the timing starts; they idle, chew, sit, sleep and walk as on the screen.
// The player is past the tutorial: a new player's first screen is the tutorial's match, which
// would hide the menu and stop its sheep.
void BM_MainMenuFlockFrame(benchmark::State& state) {
    const int sheep = static_cast<int>(state.range(0));
    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    AppTesting::StartPastTheTutorial();
    AppTesting::BootedGame game;
    game.scenes.SetScreenSize({1080.0F, 1920.0F});
    if (!game.Boot(60 * 60).IsCompletedSuccessfully()) {
        state.SkipWithError("the boot did not reach the main scene");
        return;
    }
    const auto scene = game.host->SceneContainer();
    const auto menu = scene->Resolve<Menu::MainMenuController>();
    const auto flock = scene->Resolve<QuorvexGames::Ramfold::Services::User::IUserService>()->GetData()->Profile()->Energy();
    flock->SetNewLimit(sheep);
    flock->SetAmount(sheep);
    if (menu->View() == nullptr || !menu->View()->GetNode().ActiveInHierarchy()) menu->Show("Loading_Screen");
    game.Frames(120);
    const auto registry = scene->Resolve<Menu::FlockScene::SheepFlockRegistry>();
    if (static_cast<int>(registry->FlockSheeps().size()) != sheep) {
        state.SkipWithError(("the menu shows " + std::to_string(registry->FlockSheeps().size()) + " sheep").c_str());
        return;
    }
    Engine::Render::RecordingRenderer renderer({1080, 1920});
    Engine::UI::FrameDrawer drawer;
    // A hidden sheep neither ticks nor draws: timing it would time an empty meadow.
    for (const auto& one : registry->FlockSheeps()) {
        const auto* node = one->SheepNode();
        if (node == nullptr || !node->ActiveInHierarchy()) {
            state.SkipWithError("the flock is not on the screen");
            return;
        }
    }
    for (auto _ : state) {
        game.Frames(1);
        drawer.Draw(game.scenes, renderer);
    }
    state.counters["sheep"] = static_cast<double>(registry->FlockSheeps().size());
    state.counters["calls_per_frame"] = static_cast<double>(renderer.LastFrame().size());
}

BENCHMARK(BM_MainMenuFlockFrame)->ArgName("sheep")->Arg(15)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

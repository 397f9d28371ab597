#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/Device/SafeArea.h"
#include "engine/Log/Log.h"
#include "engine/Render/RecordingRenderer.h"
#include "engine/Render/SpriteLibrary.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/UI/DrawOrder.h"
#include "game/MVC_UI/Screens/Shop/ShopController.h"
#include "game/Services/UILoader/IUILoader.h"
#include "tests/app/BootedGame.h"
#include "tests/engine/StorageTempDir.h"

namespace {

namespace Shop = QuorvexGames::Ramfold::MVC::Screens::Shop;

// The booted game headless, drawing through the recording back end with the real sprite library.
struct BootedShop {
    BootedShop() {
        Engine::Device::SetScreen({1080, 1920});
        game.scenes.SetScreenSize({1080.0F, 1920.0F});
        game.scenes.SetSpriteLibrary(std::make_shared<Engine::Render::SpriteLibrary>(Engine::Settings::ContentDirectory()));
        game.scenes.SetTextMeasurer(Engine::UI::MeasureTextWith(renderer));
        renderer.SetRecordCalls(false);
        booted = game.Boot().IsCompletedSuccessfully();
        if (!booted) return;
        shop = game.host->SceneContainer()->Resolve<Shop::ShopController>();
        ui = game.host->SceneContainer()->Resolve<QuorvexGames::Ramfold::Services::UILoader::IUILoader>();
        Draw();
    }
    void Draw() {
        game.loop.StepAfterWorkers(1.0 / 60.0);
        drawer.Draw(game.scenes, renderer);
    }
    // The header's shop button: the screen shown and its first frame drawn.
    void OpenShop() {
        ui->ShowScreen<Shop::IShopController>("Topbar_MainMenu");
        Draw();
    }

    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    Engine::Render::RecordingRenderer renderer{{1080, 1920}};
    Engine::UI::FrameDrawer drawer;
    AppTesting::BootedGame game;
    std::shared_ptr<Shop::ShopController> shop;
    std::shared_ptr<QuorvexGames::Ramfold::Services::UILoader::IUILoader> ui;
    bool booted = false;
};

// From the header's tap to the shop's first drawn frame, on a fresh boot each time (not timed).
// The shop's cards are made while the main scene starts; "build_ms" is that part, timed apart.
void BM_ShopFirstOpen(benchmark::State& state) {
    double buildMs = 0.0;
    std::int64_t builds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<BootedShop>();
        if (!screen->booted) {
            state.SkipWithError("the game did not boot");
            break;
        }
        // The same build as the scene's start: a second shop on the same container, then dropped.
        const auto start = std::chrono::steady_clock::now();
        {
            auto again = std::make_unique<Shop::ShopController>(
                screen->shop->View()->GetNode().Parent()->Ref(), screen->ui,
                screen->game.host->SceneContainer()->Resolve<QuorvexGames::Ramfold::Services::AssetLoader::IAssetLoader>(),
                screen->game.host->SceneContainer()->Resolve<QuorvexGames::Ramfold::Services::Analytics::IAnalytics>(),
                screen->game.host->SceneContainer()->Resolve<QuorvexGames::Ramfold::Services::Configs::IConfigService>(),
                screen->game.host->SceneContainer()->Resolve<QuorvexGames::Ramfold::Services::User::IUserService>(),
                screen->game.host->SceneContainer()->Resolve<QuorvexGames::Ramfold::Services::User::IUserDataEventListener>(),
                screen->game.host->SceneContainer()->Resolve<Engine::DI::SignalBus>(), screen->game.host->SceneContainer());
            auto init = again->InitializeAsync();
            for (int i = 0; i < 30 && !init.IsCompleted(); ++i) screen->game.loop.StepAfterWorkers(1.0 / 60.0);
            buildMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            ++builds;
            again->Dispose();
        }
        screen->Draw();
        state.ResumeTiming();
        screen->OpenShop();
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
    state.counters["build_ms"] = builds > 0 ? buildMs / static_cast<double>(builds) : 0.0;
}
BENCHMARK(BM_ShopFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(8);

// One frame of the open shop (a free item's countdown running) through the recording back end.
void BM_ShopScreenFrameRecording(benchmark::State& state) {
    BootedShop screen;
    if (!screen.booted) {
        state.SkipWithError("the game did not boot");
        return;
    }
    screen.OpenShop();
    for (int i = 0; i < 30; ++i) screen.Draw();
    for (auto _ : state) screen.Draw();
    const auto& c = screen.renderer.LastFrameCounts();
    state.counters["draw_calls"] = static_cast<double>(c.Sprites + c.Rects + c.Texts);
}
BENCHMARK(BM_ShopScreenFrameRecording)->Unit(benchmark::kMicrosecond);

}  // namespace

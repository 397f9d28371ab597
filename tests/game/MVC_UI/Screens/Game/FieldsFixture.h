#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/AssetSystem.h"
#include "engine/Tasks/Waits.h"
#include "game/GamePlay/Data/DrawOpponentFieldMode.h"
#include "engine/Device/Haptics.h"
#include "engine/Device/SafeArea.h"
#include "engine/Input/InputSystem.h"
#include "engine/Scene/Camera.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/NodeObject.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotFactory.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/Storage/StoredSettings.h"
#include "engine/UI/AnimationComponents.h"
#include "engine/UI/BuiltinComponents.h"
#include "game/Haptic/HapticVibration.h"
#include "game/MVC_UI/Components/CanvasSafeZoneHelper.h"
#include "game/MVC_UI/Components/ComponentTypes.h"
#include "game/MVC_UI/Screens/Game/GameScreenController.h"
#include "game/MVC_UI/Screens/Game/Match/MatchDragNDropFacade.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/TileSpritesSettings.h"
#include "game/Services/AssetLoader/AssetLoader.h"
#include "game/Services/UILoader/UILoader.h"
#include "game/Signals/FieldsCreatedSignal.h"
#include "tests/engine/StorageTempDir.h"
#include "tests/game/GamePlay/Match/MatchWorld.h"
#include "tests/game/MVC_UI/ComponentTestSupport.h"
#include "tests/game/Services/Analytics/NullAnalytics.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace FieldsTests {

namespace Play = QuorvexGames::Ramfold::GamePlay;
namespace Flow = QuorvexGames::Ramfold::GamePlay::GameFlow;
namespace GameUI = QuorvexGames::Ramfold::MVC::Screens::Game;
namespace MatchUI = QuorvexGames::Ramfold::MVC::Screens::Game::Match;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
using Play::Data::TileDrawerType;
using MatchFakes::BOT;
using MatchFakes::USER;

// Pictures named as the config names them.
class TileSprites final : public Configs::ITileSpritesConfig {
public:
    // Four drawer types get a picture here, and the others stay without one. The texture carries
    // just an id built from the file name, for example "art/tiles/tile_miss.svg" for Miss, so
    // tests can recognise a picture by its id.
    TileSprites() {
        const std::map<TileDrawerType, std::string> files{{TileDrawerType::Miss, "tile_miss"},
                                                          {TileDrawerType::WaterBlocked, "tile_water"},
                                                          {TileDrawerType::RockBlocked, "tile_rock"},
                                                          {TileDrawerType::Open, "tile_open"}};
        for (const auto& [drawer, file] : files) {
            auto texture = std::make_shared<Engine::Render::Texture>();
            texture->Id = "art/tiles/" + file + ".svg";
            _sprites[drawer].SourceTexture = texture;
        }
    }
    // The entry list stays empty, so code under this config finds pictures through GetSprite and
    // not by walking the entries.
    const std::vector<Configs::Providers::LocalConfig::ScriptableData::TileSpriteEntry>& TileSpritesData() const override {
        return _entries;
    }
    // Returns null for a drawer without a picture. The pointer refers into the map, which does not
    // change after construction, so it stays valid as long as this object lives.
    const Engine::Render::Sprite* GetSprite(TileDrawerType drawer) const override {
        const auto it = _sprites.find(drawer);
        return it != _sprites.end() ? &it->second : nullptr;
    }

private:
    std::vector<Configs::Providers::LocalConfig::ScriptableData::TileSpriteEntry> _entries;
    std::map<TileDrawerType, Engine::Render::Sprite> _sprites;
};

// The real loader, except that tile views may come a few frames late or from another template.
class TileLoader final : public QuorvexGames::Ramfold::Services::AssetLoader::IAssetLoader {
public:
    // Calls are passed on to the inner loader, apart from the connection check, the class name and
    // the special handling of "TileView" in CreateInstanceAsync.
    explicit TileLoader(std::shared_ptr<QuorvexGames::Ramfold::Services::AssetLoader::IAssetLoader> inner) : _inner(std::move(inner)) {}
    Engine::Tasks::Task<void> InitializeAsync() override { return _inner->InitializeAsync(); }
    // Keeps tests independent of a network connection, whatever the inner loader would answer.
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "TileLoader"; }
    Engine::Tasks::Task<std::shared_ptr<Engine::Assets::Object>> LoadObjectAsync(std::string key) override {
        return _inner->LoadObjectAsync(std::move(key));
    }
    // A coroutine that may be suspended for several frames. Key and root are taken by value so
    // that they live in its frame and survive the waits.
    Engine::Tasks::Task<std::shared_ptr<Engine::Assets::GameObject>> CreateInstanceAsync(
        std::string key, std::shared_ptr<Engine::Assets::GameObject> root) override {
        if (key == "TileView") {
            // Counted before the wait, so the number includes requests that are still being held
            // back.
            ++tileRequests;
            // With tileDelayFrames at 3 the request resumes on the third following frame. The
            // limit is read again on each pass, so lowering it also shortens waits already under
            // way.
            for (int i = 0; i < tileDelayFrames; ++i) co_await Engine::Tasks::NextFrame();
            // The replacement is looked up after the delay, so a tileKey set while a request is
            // waiting still applies to it.
            if (!tileKey.empty()) key = tileKey;
        }
        auto create = _inner->CreateInstanceAsync(std::move(key), std::move(root));
        co_return co_await std::move(create);
    }
    void ReleaseInstance(const std::shared_ptr<Engine::Assets::Object>& instance) override { _inner->ReleaseInstance(instance); }
    void ReleaseAllInstances() override { _inner->ReleaseAllInstances(); }
    std::shared_ptr<Engine::Assets::Object> LoadObjectFromResources(const std::string& path) override {
        return _inner->LoadObjectFromResources(path);
    }
    Engine::Tasks::Task<std::shared_ptr<Engine::Assets::Object>> LoadFromResourcesAsync(std::string path) override {
        return _inner->LoadFromResourcesAsync(std::move(path));
    }

    // Zero passes tile requests on without waiting. Set it before the fields are built, as it has
    // no effect on tiles that already exist.
    int tileDelayFrames = 0;
    // Template to create in place of "TileView"; while empty, the requested key is used.
    std::string tileKey;
    int tileRequests = 0;

private:
    std::shared_ptr<QuorvexGames::Ramfold::Services::AssetLoader::IAssetLoader> _inner;
};

// The match world of the engine's tests (a real match service, booster service
// and match states over a recording flow provider) under the real game view,
// built from its template in a headless scene on the manual clock.
class FieldsFixture : public MatchFakes::MatchWorld {
public:
    FieldsFixture() {
        Engine::Device::SetScreen({1080, 1920});
        // Haptics are process-wide, so a recorder is installed and the game's haptic state is
        // reset before anything can vibrate. The destructor undoes both, or later tests would
        // inherit them.
        vibrator = std::make_shared<Engine::Device::RecordedHaptics>(Engine::Device::RecordedHaptics::Capabilities{true, true, true});
        Engine::Device::SetPlatformHaptics(vibrator);
        QuorvexGames::Ramfold::Haptic::HapticVibration::Reset();
        // The signal is declared before the subscription, and the subscription is in place before
        // the controller exists, so no creation of the fields goes uncounted.
        bus->DeclareSignal<QuorvexGames::Ramfold::Signals::FieldsCreatedSignal>();
        fieldsCreated = bus->Subscribe<QuorvexGames::Ramfold::Signals::FieldsCreatedSignal>([this] { ++createdSignals; });
        scenes.SetScreenSize({1080.0F, 1920.0F});
        camera = &world->CreateRoot("Main Camera").AddComponent<Engine::Scene::Camera>();
        scenes.SetMainCamera(camera);
        auto& root = world->CreateRoot("Canvas", true);
        root.AddComponent<Engine::Scene::Canvas>().Mode = Engine::Scene::RenderMode::ScreenSpaceOverlay;
        root.AddComponent<Engine::Scene::CanvasScaler>();
        auto& safe = root.CreateChild("SafeArea");
        // Anchors at opposite corners with a zero size delta stretch the node over its whole
        // parent.
        safe.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        safe.SetSizeDelta({0.0F, 0.0F});
        root.AddComponent<QuorvexGames::Ramfold::MVC::Components::CanvasSafeZoneHelper>(&safe);
        // The tween manager that the container hands out below, so animations in components and in
        // injected classes run in one place.
        animation.Tweens = tweens;
        animation.Animators = std::make_shared<Engine::Animation::AnimatorSystem>(loop);
        animation.Library = std::make_shared<Engine::Animation::AnimationLibrary>();
        auto registry = Engine::UI::MakeBuiltinRegistry();
        Engine::UI::RegisterAnimationComponents(*registry, animation);
        // The game view also carries the HUD and the slot panel: they get the match world's services.
        QuorvexGames::Ramfold::MVC::Components::RegisterComponentTypes(
            *registry, {animation, bus, audio}, [this] {
                return GameUI::MatchHudServices{service, times, configs, nullptr, ui, analytics, listener, nullptr};
            });
        Engine::Scene::InstallViewTemplates(*assets, scenes, registry);
        // The same sprite set answers whatever argument the config service passes, so a test can
        // change or compare it through the sprites member.
        configs->Provide<Configs::ITileSpritesConfig>([this](int) { return sprites; });

        // All bindings are made before the controller is created, since it receives the container
        // and resolves the match's dependencies from it.
        container->BindInstance(service);
        container->BindInstance(boosters);
        container->BindInstance(times);
        container->BindInstance(bus);
        container->BindInstance<Configs::IConfigService>(configs);
        // Classes that get their loader from the container see the wrapper, while the controller
        // below is given the plain asset loader. The tile settings therefore reach only the
        // injected users.
        container->BindInstance<QuorvexGames::Ramfold::Services::AssetLoader::IAssetLoader>(tileLoader);
        container->BindInstance(dragFacade);
        container->BindInstance(tweens);
        container->BindInstance<QuorvexGames::Ramfold::Services::Boosters::IBoosterService>(boosterInventory);
        // The inventory holds its catalogue as const, but the container binds the plain type. The
        // cast shares the same object instead of copying it, so what is resolved must be treated
        // as read-only.
        container->BindInstance(std::const_pointer_cast<Configs::Providers::LocalConfig::ScriptableData::BoostersData>(
            boosterInventory->catalogue));
        container->BindInstance(
            QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection::BoosterSlotFactory::FromAssets(assets, registry));
        controller = std::make_unique<GameUI::GameScreenController>(root.Ref(), uiLoader, assetLoader, analytics, nullptr,
                                                                     service, container);
        auto init = controller->InitializeAsync();
        // Allows up to 30 frames, half a second of game time, for the view to load.
        for (int i = 0; i < 30 && !init.IsCompleted(); ++i) Frame();
        // An ASSERT cannot be used in a constructor, so a failed initialization is only recorded
        // here and the set-up goes on.
        EXPECT_TRUE(init.IsCompletedSuccessfully());
        // Two further frames let work that was queued by the initialization run before the test
        // begins.
        Frames(2);
    }
    ~FieldsFixture() override {
        // Dispose comes first, then two frames for whatever it scheduled, and only then is the
        // controller deleted. All of it happens in the body, while the loop, scenes and container
        // still exist.
        if (controller) controller->Dispose();
        Frames(2);
        controller.reset();
        QuorvexGames::Ramfold::Haptic::HapticVibration::Reset();
        Engine::Device::SetPlatformHaptics(nullptr);
        // Settings are cached for the whole process, so they are read again to keep this test's
        // values out of the next one.
        Engine::Storage::StoredSettings::Reload();
    }

    void Frame(double dt = 1.0 / 60.0) { loop.Step(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps until the condition holds (at most `frames`).
    template <typename F>
    bool Until(F condition, int frames = 600) {
        // The condition is tested before each step, so nothing advances if it already holds. The
        // default of 600 frames is ten seconds of game time.
        for (int i = 0; i < frames && !condition(); ++i) Frame();
        // Evaluated once more after the loop, so a condition met by the very last frame still
        // counts. It should have no side effects, as it runs repeatedly.
        return condition();
    }

    GameUI::GameView* View() const { return controller->View(); }
    MatchUI::MatchController* Controller() const { return View()->MatchController(); }
    MatchUI::MatchField* Player() const { return View()->MatchView()->MatchFieldPlayer(); }
    MatchUI::MatchField* Opponent() const { return View()->MatchView()->MatchFieldOpponent(); }

    // Search to the first move of `first`: both fields built (the versus screen gives
    // them the time) and drawn, the first move running.
    void StartMatch(const std::string& userPicture, const std::string& botPicture, const std::string& first = USER) {
        auto provider = Provider();
        provider->Raise<Flow::StartSearch>();
        // The user joins before the bot, which puts the user's field first in the service's field
        // list; tests rely on that when they take the front one.
        provider->Raise<Flow::PlayerJoined>(RamfoldTests::MakeField(userPicture, USER));
        auto bot = RamfoldTests::MakeField(botPicture, BOT);
        // The draw mode has to be on the field before the join is raised, because that event hands
        // the field over.
        bot->DrawFieldMode = std::make_shared<const Play::Data::DrawOpponentFieldMode>();
        provider->Raise<Flow::PlayerJoined>(bot);
        // A failed ASSERT leaves only this function, and the calling test carries on. The counter
        // is never reset, so a second call on one fixture would not wait for new fields.
        ASSERT_TRUE(Until([this] { return createdSignals > 0; })) << "the fields were never built";
        provider->Raise<Flow::MatchStart>();
        // The versus screen's part.
        auto prepare = controller->Prepare();
        // Preparing and showing come after the fields are built and before the first player is
        // set, so the view is on screen when the turn events arrive.
        controller->Show("VS_Screen");
        provider->Raise<Flow::SetPlayer>(first);
        provider->Raise<Flow::PrepareStart>(10);
        provider->Raise<Flow::PrepareGame>();
        // The same player as in SetPlayer, so the match opens with that player's own move.
        provider->Raise<Flow::PlayerMove>(first, 10);
        Frames(2);
    }

    MatchUI::TileView* OpponentTile(int row, int column) const { return TileAt(*Opponent(), row, column); }
    MatchUI::TileView* PlayerTile(int row, int column) const { return TileAt(*Player(), row, column); }
    static MatchUI::TileView* TileAt(const MatchUI::MatchField& field, int row, int column) {
        for (const auto& ref : field.TileViews()) {
            // Row is compared with x and column with y. Exact float comparison works because the
            // coordinates are small whole numbers. References whose view is gone are skipped.
            if (auto* v = ref.Get(); v != nullptr && v->Coordinates() == Play::Data::Vector2{float(row), float(column)}) return v;
        }
        // Null when no tile has these coordinates, for example before the fields are built or
        // outside the grid.
        return nullptr;
    }
    Engine::Scene::Vec2 CentreOf(const MatchUI::TileView* tile) const { return tile->ScreenPosition().Center(); }

    // Pointer samples at world points through the input system.
    void Pointer(Engine::Platform::PointerSample::Kind kind, Engine::Scene::Vec2 worldPoint) {
        const auto screen = camera->WorldToScreenPoint({worldPoint.X, worldPoint.Y, 0.0F});
        Engine::Platform::PointerSample sample;
        sample.What = kind;
        sample.X = screen.X;
        // Pointer samples count Y from the top, while the camera's screen Y counts from the
        // bottom: a screen Y of 100 becomes 1820. The height must match the screen size set in the
        // constructor.
        sample.Y = 1920.0F - screen.Y;
        input.ProcessPointer(sample);
    }
    void Tap(Engine::Scene::Vec2 worldPoint) {
        // Press and release go in at the same point with no frame between them, so the pointer
        // neither moves nor is held for any time.
        Pointer(Engine::Platform::PointerSample::Kind::Down, worldPoint);
        Pointer(Engine::Platform::PointerSample::Kind::Up, worldPoint);
    }

    StorageTesting::TempDir dir;
    std::shared_ptr<Engine::Device::RecordedHaptics> vibrator;
    Engine::Scene::SceneManager scenes{&loop};
    // Declared after scenes, because members are initialized in declaration order and this one is
    // created by the manager. The same holds for the loaders, which are each built from the member
    // above.
    Engine::Scene::Scene* world = scenes.CreateScene("Main");
    Engine::Scene::Camera* camera = nullptr;
    std::shared_ptr<Engine::Tween::TweenManager> tweens = std::make_shared<Engine::Tween::TweenManager>(loop);
    Engine::UI::AnimationServices animation;
    std::shared_ptr<Engine::Assets::AssetSystem> assets =
        std::make_shared<Engine::Assets::AssetSystem>(Engine::Settings::ContentDirectory());
    std::shared_ptr<QuorvexGames::Ramfold::Services::AssetLoader::AssetLoader> assetLoader =
        std::make_shared<QuorvexGames::Ramfold::Services::AssetLoader::AssetLoader>(assets);
    std::shared_ptr<TileLoader> tileLoader = std::make_shared<TileLoader>(assetLoader);
    std::shared_ptr<QuorvexGames::Ramfold::Services::UILoader::UILoader> uiLoader =
        std::make_shared<QuorvexGames::Ramfold::Services::UILoader::UILoader>();
    std::shared_ptr<RamfoldTests::NullAnalytics> analytics = std::make_shared<RamfoldTests::NullAnalytics>();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<TileSprites> sprites = std::make_shared<TileSprites>();
    std::shared_ptr<ComponentTesting::FakeAudio> audio = std::make_shared<ComponentTesting::FakeAudio>();
    std::shared_ptr<MatchUI::MatchDragNDropFacade> dragFacade = std::make_shared<MatchUI::MatchDragNDropFacade>();
    std::shared_ptr<Engine::DI::DiContainer> container = std::make_shared<Engine::DI::DiContainer>();
    // Created last in the constructor and released explicitly in the destructor, ahead of the
    // members it works with.
    std::unique_ptr<GameUI::GameScreenController> controller;
    Engine::Input::InputSystem input{scenes};
    // Raised by the subscription made in the constructor; StartMatch waits for it to leave zero.
    int createdSignals = 0;
    Engine::DI::SignalSubscriptionId fieldsCreated = 0;
};

}  // namespace FieldsTests

/*
 * Assembles a match screen by hand, without booting the game, and times its frames: a loop step
 * followed by a draw through the recording renderer. The MatchFrame constructor wires the scene,
 * tweens, animators and assets together, loads the view, then creates and fills two fields,
 * stepping the loop itself while asynchronous work is pending. After that, Frame changes a tile
 * now and then, redraws its field, steps the loop and draws the scenes. The member initializers
 * use one another, so their declaration order matters.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Assets/AssetSystem.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Render/RecordingRenderer.h"
#include "engine/Render/SpriteLibrary.h"
#include "engine/Scene/Camera.h"
#include "engine/Scene/Canvas.h"
#include "game/MVC_UI/Base/UIBaseSupport.h"
#include "engine/Scene/NodeObject.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/AnimationComponents.h"
#include "engine/UI/BuiltinComponents.h"
#include "engine/UI/DrawOrder.h"
#include "game/GamePlay/Data/DrawOpponentFieldMode.h"
#include "game/GamePlay/Data/DrawOwnFieldMode.h"
#include "game/GamePlay/TimeManagement/GameplayTimeService.h"
#include "game/MVC_UI/Components/ComponentTypes.h"
#include "game/MVC_UI/Screens/Game/Match/FieldAnimator.h"
#include "game/MVC_UI/Screens/Game/Match/MatchField.h"
#include "game/Services/AssetLoader/AssetLoader.h"

namespace {

namespace Data = QuorvexGames::Ramfold::GamePlay::Data;
namespace MatchUI = QuorvexGames::Ramfold::MVC::Screens::Game::Match;

// The game view's template and both 8 x 7 fields of a match built from the real tile template, a shot
// redrawn on one of them every half second and every sheep reacting, drawn
// each frame through the recording back end.
struct MatchFrame {
    MatchFrame() {
        scenes.SetScreenSize({1080.0F, 1920.0F});
        scenes.SetSpriteLibrary(std::make_shared<Engine::Render::SpriteLibrary>(Engine::Settings::ContentDirectory()));
        scenes.SetMainCamera(&scene->CreateRoot("Main Camera").AddComponent<Engine::Scene::Camera>());
        // Filled before the registrations below receive it, so they see complete services whether
        // they keep a reference or a copy.
        animation.Tweens = tweens;
        animation.Animators = std::make_shared<Engine::Animation::AnimatorSystem>(loop);
        animation.Library = std::make_shared<Engine::Animation::AnimationLibrary>();
        auto registry = Engine::UI::MakeBuiltinRegistry();
        Engine::UI::RegisterAnimationComponents(*registry, animation);
        QuorvexGames::Ramfold::MVC::Components::RegisterComponentTypes(*registry, {animation, nullptr, nullptr});
        Engine::Scene::InstallViewTemplates(*assets, scenes, registry);
        // The screen's own picture: backdrop, frame, pause button and the input area.
        auto& canvas = scene->CreateRoot("Canvas", true);
        canvas.AddComponent<Engine::Scene::Canvas>().Mode = Engine::Scene::RenderMode::ScreenSpaceOverlay;
        canvas.AddComponent<Engine::Scene::CanvasScaler>();
        auto view = assets->InstantiateAsync("GameView", Engine::Scene::NodeObject::Wrap(canvas));
        // Nothing else drives the loop here, so it is stepped by hand until the view is loaded,
        // for at most 60 steps or one second of loop time.
        for (int i = 0; i < 60 && !view.IsCompleted(); ++i) loop.Step(1.0 / 60.0);
        if (view.IsCompletedSuccessfully()) {
            if (auto* node = QuorvexGames::Ramfold::MVC::Detail::NodeOf(view.Result())) node->SetActive(true);
        }
        // Side 0 is the player's field and side 1 the opponent's. Both vectors are filled in this
        // order, so fields[i] and datas[i] belong together, which Frame relies on.
        for (int side = 0; side < 2; ++side) {
            auto& node = scene->CreateRoot(side == 0 ? "FieldPlayer" : "FieldOpponent");
            auto& field = node.AddComponent<MatchUI::MatchField>();
            auto& animator = node.AddComponent<MatchUI::FieldAnimator>();
            // The animator gets its tweens and is attached to the field before Create runs, so it
            // is in place when the field is built.
            animator.Construct(tweens);
            field.SetAnimator(&animator);
            field.Construct(loader, nullptr, nullptr, nullptr, times, nullptr, tweens);
            auto create = field.Create({8.0F, 7.0F});
            // The cap of 400 steps, about 6.7 seconds of loop time, keeps a creation that does not
            // complete from hanging the benchmark.
            for (int i = 0; i < 400 && !create.IsCompleted(); ++i) loop.Step(1.0 / 60.0);
            auto data = std::make_shared<Data::FieldData>();
            // The explicit cast gives both branches a common type; shared pointers to two
            // unrelated mode classes would not compile in one conditional.
            data->DrawFieldMode = side == 0 ? std::shared_ptr<const Data::IDrawFieldMode>(std::make_shared<Data::DrawOwnFieldMode>())
                                            : std::make_shared<Data::DrawOpponentFieldMode>();
            // Tiles are stored row by row, so the tile at row r, column c has index r * 8 + c.
            // Coordinates hold the row first, while Create above was given the 8 first.
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 8; ++c) {
                    auto tile = std::make_shared<Data::TileData>();
                    tile->Coordinates = {static_cast<float>(r), static_cast<float>(c)};
                    // Every fourth index is a sheep. With 8 tiles to a row that is columns 0 and 4
                    // of each row, 14 sheep among the 56 tiles.
                    tile->TileType = (r * 8 + c) % 4 == 0 ? Data::NewTileType<Data::TileSheepType>() : Data::NewTileType<Data::TileEmptyType>();
                    data->Tiles.push_back(tile);
                }
            field.InitField(data);
            fields.push_back(&field);
            datas.push_back(data);
        }
        // Side by side, as during a slide.
        fields[1]->Root()->SetLocalPosition({2.5F, 0.0F, 0.0F});
        fields[0]->Root()->SetLocalPosition({-2.5F, 0.0F, 0.0F});
    }

    void Frame(Engine::Render::IRenderer& renderer) {
        // The change alternates between the fields and moves to the next tile once a second: frame
        // 0 takes the player's tile 0, frame 30 the opponent's tile 0, frame 60 the player's tile
        // 1. The index wraps back to tile 0 at frame 3360.
        if (frame % 30 == 0) {
            auto& data = *datas[static_cast<std::size_t>(frame / 30 % 2)];
            auto& tile = data.Tiles[static_cast<std::size_t>(frame / 60 % 56)];
            tile->TileType = Data::Is<Data::TileSheepType>(tile->TileType) ? Data::NewTileType<Data::TileHitType>()
                                                                           : Data::NewTileType<Data::TileMissType>();
            fields[static_cast<std::size_t>(frame / 30 % 2)]->DrawField(datas[static_cast<std::size_t>(frame / 30 % 2)]);
        }
        ++frame;
        loop.Step(1.0 / 60.0);
        drawer.Draw(scenes, renderer);
    }

    // Must stay ahead of the other members: the scene manager, the tweens and the animator system
    // are built on it, and members are destroyed in reverse order, so the loop goes last.
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Scene::SceneManager scenes{&loop};
    Engine::Scene::Scene* scene = scenes.CreateScene("Main");
    std::shared_ptr<Engine::Tween::TweenManager> tweens = std::make_shared<Engine::Tween::TweenManager>(loop);
    Engine::UI::AnimationServices animation;
    std::shared_ptr<Engine::Assets::AssetSystem> assets = std::make_shared<Engine::Assets::AssetSystem>(Engine::Settings::ContentDirectory());
    std::shared_ptr<QuorvexGames::Ramfold::Services::AssetLoader::AssetLoader> loader =
        std::make_shared<QuorvexGames::Ramfold::Services::AssetLoader::AssetLoader>(assets);
    std::shared_ptr<QuorvexGames::Ramfold::GamePlay::TimeManagement::GameplayTimeService> times =
        std::make_shared<QuorvexGames::Ramfold::GamePlay::TimeManagement::GameplayTimeService>();
    Engine::UI::FrameDrawer drawer;
    // Not owned: the fields are components living on their scene nodes.
    std::vector<MatchUI::MatchField*> fields;
    std::vector<Data::FieldDataPtr> datas;
    long frame = 0;
};

void BM_MatchScreenFrameRecording(benchmark::State& state) {
    MatchFrame screen;
    Engine::Render::RecordingRenderer renderer({1080, 1920});
    // Only the counts are read at the end, so the renderer need not keep the calls.
    renderer.SetRecordCalls(false);
    // One frame outside the timing takes the first draw and the tile change of frame 0 out of the
    // figures.
    screen.Frame(renderer);
    for (auto _ : state) screen.Frame(renderer);
    state.counters["tiles"] = static_cast<double>(screen.fields[0]->TileViews().size() + screen.fields[1]->TileViews().size());
    state.counters["animators"] = static_cast<double>(screen.animation.Animators->Count());
    // These counts describe the last frame drawn, not an average over the run.
    const auto& c = renderer.LastFrameCounts();
    state.counters["draw_calls"] = static_cast<double>(c.Sprites + c.Rects + c.Texts);
}
BENCHMARK(BM_MatchScreenFrameRecording)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Builds the match HUD for tests around a real match service, with fakes for what lies outside it.
 * The constructor wires animation, component types, templates and the match together, Build then
 * creates the HUD, and tests change the match and advance the clock. The accessors look the HUD up
 * anew on each call, so they follow the latest Build and need a HUD that is still alive. The HUD
 * and the tests share one match, one time service and one configuration service, which is how a
 * change on one side is seen on the other.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Scene/NodeObject.h"
#include "game/MVC_UI/Screens/Game/Match/TileView.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/AnimatorComponent.h"
#include "game/GamePlay/MatchService.h"
#include "game/MVC_UI/Components/ComponentTypes.h"
#include "game/MVC_UI/Screens/Game/Animators/MatchAnimatorController.h"
#include "game/MVC_UI/Screens/Game/MatchTopBar/MatchTopBarController.h"
#include "game/Player/Player.h"
#include "game/Services/Configs/Interfaces/IGameConfig.h"
#include "tests/game/GamePlay/FieldPicture.h"
#include "tests/game/GamePlay/MatchFakes.h"
#include "tests/game/MVC_UI/Base/ScreenBaseFixture.h"
#include "tests/game/MVC_UI/ComponentTestSupport.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace RamfoldTests::Hud {

namespace GamePlay = QuorvexGames::Ramfold::GamePlay;
namespace GameFlow = QuorvexGames::Ramfold::GamePlay::GameFlow;
namespace Data = QuorvexGames::Ramfold::GamePlay::Data;
namespace Game = QuorvexGames::Ramfold::MVC::Screens::Game;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
using Data::MatchState;

class GameConfig final : public Configs::IGameConfig {
public:
    // Only the move limit varies, as it is what the bars divide by. 0 is accepted, and a test uses
    // it as the unusable limit.
    explicit GameConfig(int moveTime) : moveTime(moveTime) {}
    int MoveTimeLeft() const override { return moveTime; }
    int TechnicalMovesLoseLimit() const override { return 3; }
    int LevelWhenChangeBotComplexity() const override { return 5; }
    int moveTime;
};

// A flow whose opponent the test chooses (none at first).
class OpponentFlowProvider final : public GameFlow::IGameFlowProvider {
public:
    GameFlow::GameEventBus& EventBus() override { return _bus; }
    // The flow calls do nothing, so the match does not move on by itself and a test alone decides
    // its state.
    void SetGameData(std::shared_ptr<const Data::PreGameData>, std::function<void()>) override {}
    std::shared_ptr<QuorvexGames::Ramfold::Player::IPlayerGameData> GetOpponent() override { return opponent; }
    void ApplyGameData() override {}
    void ClearGameData() override {}
    // The search is already complete, so nobody who waits for it is held up.
    Engine::Tasks::Task<void> Search() override { return Engine::Tasks::CompletedTask(); }
    void StartGame() override {}
    void StartPreGameCallout() override {}
    void PrepareCallout() override {}
    void Join(const std::string&) override {}
    void Leave(const std::string&) override {}
    void Shot(const std::string&, const std::vector<Data::Vector2>&, bool) override {}
    void MatchEnded(const std::string&) override {}
    void CancelSearch() override {}
    void SetPaused(bool) override {}
    void Dispose() override {}
    std::shared_ptr<QuorvexGames::Ramfold::Player::IPlayerGameData> opponent;

private:
    GameFlow::GameEventBus _bus;
};

// Hands out the same provider whatever type is asked for, so a test can reach the one the match
// uses through `provider` and set its opponent.
class OpponentProviderFactory final : public GamePlay::IGameFlowProviderFactory {
public:
    std::shared_ptr<GameFlow::IGameFlowProvider> Create(QuorvexGames::Ramfold::Signals::GameplayFlowProviderType) override {
        return provider;
    }
    std::shared_ptr<OpponentFlowProvider> provider = std::make_shared<OpponentFlowProvider>();
};

// The match HUD from its real template, animators and clips, on a headless
// scene on the manual clock, over a real match service whose values and
// events the tests set by hand.
class MatchHudFixture : public Counter::ScreenBaseFixture {
public:
    MatchHudFixture() {
        // The services in `animation` must exist before the registry is made from them. They run
        // on the fixture's loop, so Seconds moves tweens and animators together.
        animation.Tweens = std::make_shared<Engine::Tween::TweenManager>(loop);
        animation.Animators = std::make_shared<Engine::Animation::AnimatorSystem>(loop);
        animation.Library = std::make_shared<Engine::Animation::AnimationLibrary>();
        registry = Engine::UI::MakeBuiltinRegistry(animation);
        // The services are supplied through a function because `match` is still null here.
        // Services() reads it only when called, by which time the match has been created below.
        QuorvexGames::Ramfold::MVC::Components::RegisterComponentTypes(
            *registry, {animation, bus, audio}, [this] { return Services(); });
        Engine::Scene::InstallViewTemplates(*assets, scenes, registry);
        // The signal is declared before the match service that receives this bus is created and
        // started.
        bus->DeclareSignal<QuorvexGames::Ramfold::Signals::GameplayFlowSwitchSignal>();
        match = std::make_shared<GamePlay::MatchService>(users, internet, factory, bus, times, levels, liveOps);
        auto init = match->InitializeAsync();
        match->Start();
        // `gameConfig` is read at each request, so a test can replace it before Build and the HUD
        // gets the new one.
        configs->Provide<Configs::IGameConfig>([this](int) { return gameConfig; });
    }
    // Destroys the HUD while the members it uses still exist, since they go only after this body.
    // Hud() is null when nothing was built or a test has already destroyed it.
    ~MatchHudFixture() {
        if (Engine::Scene::Node* hud = Hud()) hud->Destroy();
        Frame();
    }

    // Hands out the fixture's own objects, which is why a test sees what the HUD writes into
    // `times`. The last two services are left null.
    Game::MatchHudServices Services() const {
        return {match, times, configs, users, uiLoader, analytics, nullptr, nullptr};
    }

    // Builds the HUD under the canvas and lets it start.
    void Build() {
        auto create = Finish(assetLoader->CreateInstanceAsync("MatchHud", Engine::Scene::NodeObject::Wrap(*panel)));
        // A creation that failed or did not finish ends the test here, before the accessors would
        // meet a missing HUD.
        if (!create.IsCompletedSuccessfully()) throw std::logic_error("the HUD did not build");
        instance = create.Result();
        // The HUD is activated first and then given a frame, in which its controllers start and
        // read the match.
        Hud()->SetActive(true);
        Frame();
    }
    // Returns null before the first Build, because the cast of an empty pointer is null, and again
    // once the node has been destroyed.
    Engine::Scene::Node* Hud() const {
        auto* object = dynamic_cast<Engine::Scene::NodeObject*>(instance.get());
        return object != nullptr ? object->GetNode() : nullptr;
    }
    // Needs a living HUD. A path that leads nowhere throws with its name, so a renamed node is
    // easy to find.
    Engine::Scene::Node& Find(const std::string& path) const {
        Engine::Scene::Node* node = Hud()->Find(path);
        if (node == nullptr) throw std::logic_error("no HUD node " + path);
        return *node;
    }
    Game::MatchAnimatorController& Animator() const { return *Hud()->GetComponent<Game::MatchAnimatorController>(); }
    Game::MatchAnimatorView& AnimatorView() const { return *Hud()->GetComponent<Game::MatchAnimatorView>(); }
    Game::MatchTopBarController& TopBar() const { return *Find("TopBar").GetComponent<Game::MatchTopBarController>(); }
    Game::MatchTopBarView& TopBarView() const { return *Find("TopBar").GetComponent<Game::MatchTopBarView>(); }
    // An empty path stands for the HUD's root node. Both a missing component and a component
    // without an animator throw.
    Engine::Animation::Animator& AnimatorAt(const std::string& path) const {
        auto* component = path.empty() ? Hud()->GetComponent<Engine::UI::AnimatorComponent>()
                                       : Find(path).GetComponent<Engine::UI::AnimatorComponent>();
        if (component == nullptr || component->Animator() == nullptr) throw std::logic_error("no animator on " + path);
        return *component->Animator();
    }
    // A state set off by a change in the match generally shows after the next Frame, so run one
    // before asking.
    std::string StateOf(const std::string& path) const { return AnimatorAt(path).CurrentStateName(); }
    float PlayerSlider() const { return AnimatorView().PlayerBarSlider()->Value(); }
    float OpponentSlider() const { return AnimatorView().OpponentBarSlider()->Value(); }

    // The user's field, its tile views at the given world heights (row 0 first).
    void UserFieldWithTiles(const std::vector<float>& rowHeights) {
        std::string picture;
        // One picture line for each height: three heights give "..\n" three times, a field of
        // three rows.
        for (std::size_t i = 0; i < rowHeights.size(); ++i) picture += "..\n";
        auto field = MakeField(picture, match->UserId());
        for (const auto& tile : field->Tiles) {
            auto& view = scene->CreateRoot("Tile", true);
            // Coordinates.x is the row and picks the height, Coordinates.y is the column, 100
            // units wide. With heights 900, 780 and 660, the tile in row 1 and column 1 stands at
            // X 100, Y 780.
            view.SetPosition({100.0F * tile->Coordinates.y, rowHeights[static_cast<std::size_t>(tile->Coordinates.x)], 0.0F});
            auto handle = std::make_shared<QuorvexGames::Ramfold::MVC::Screens::Game::Match::TileView::Transform>(view.Ref());
            // The fixture keeps the handles as well, so they last as long as it does, whatever
            // happens to the tiles.
            tileViews.push_back(handle);
            tile->TileTransform = handle;
        }
        match->FieldDatas().clear();
        // The user's field goes in first, and tests rely on finding it at front().
        match->FieldDatas().push_back(field);
        match->FieldDatas().push_back(MakeField("..\n", "bot"));
    }

    // The loop counts in milliseconds, so 1.1 becomes 1100.
    void Seconds(double s) { loop.AdvanceTime(s * 1000.0); }
    void UserMoves() { match->SetActivePlayerId(match->UserId()); }
    void BotMoves() { match->SetActivePlayerId("bot"); }

    Engine::UI::AnimationServices animation;
    std::shared_ptr<Engine::DI::SignalBus> bus = std::make_shared<Engine::DI::SignalBus>();
    std::shared_ptr<ComponentTesting::FakeAudio> audio = std::make_shared<ComponentTesting::FakeAudio>();
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<MatchFakes::InternetChecker> internet = std::make_shared<MatchFakes::InternetChecker>();
    std::shared_ptr<OpponentProviderFactory> factory = std::make_shared<OpponentProviderFactory>();
    std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> times =
        std::make_shared<GamePlay::TimeManagement::GameplayTimeService>();
    std::shared_ptr<MatchFakes::LevelService> levels = std::make_shared<MatchFakes::LevelService>();
    std::shared_ptr<ProgressionFakes::LiveOpsService> liveOps = std::make_shared<ProgressionFakes::LiveOpsService>();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    // The default limit of 30 is the divisor behind the expected bar values, such as 20/30.
    std::shared_ptr<Configs::IGameConfig> gameConfig = std::make_shared<GameConfig>(30);
    // Created in the constructor body, after the fakes and services above that are passed to it.
    std::shared_ptr<GamePlay::MatchService> match;
    // The HUD of the latest Build. Another Build replaces it, so destroy the old one first.
    std::shared_ptr<Engine::Assets::GameObject> instance;
    std::vector<std::shared_ptr<QuorvexGames::Ramfold::MVC::Screens::Game::Match::TileView::Transform>> tileViews;
};

}  // namespace RamfoldTests::Hud

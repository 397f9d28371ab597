#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/DI/SignalBus.h"
#include "engine/Reactive/Event.h"
#include "engine/Scene/Math.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Tutorial/Steps/TutorialSteps.h"

namespace QuorvexGames::Ramfold::GamePlay {
class IGameplayBooster;
}

namespace QuorvexGames::Ramfold::Services::Tutorial::Steps {

// The second match's lesson: drag the first booster onto the two lit tiles. The hand drags
// from the booster's slot to the middle of those tiles. A player with nothing to drag (a new
// player's slots are all locked) is given one lesson booster in the first slot.
class TutorialStepGameBoosterUsage final : public TutorialStepBase {
public:
    // How long the start waits for the field's tile views before it shows the lesson anyway.
    static constexpr int TILE_VIEWS_WAIT_MS = 5000;

    TutorialStepGameBoosterUsage(std::shared_ptr<UILoader::IUILoader> uiLoader,
                                 std::shared_ptr<GamePlay::MatchService> matchService,
                                 std::shared_ptr<GamePlay::GameplayBoosterService> gameplayBoosterService,
                                 std::shared_ptr<Engine::DI::SignalBus> signalBus,
                                 std::shared_ptr<Boosters::IBoosterService> boosterService = nullptr);
    ~TutorialStepGameBoosterUsage() override;

    Screen ScreenSignal() const override { return Screen::Gameplay; }
    int StepId() const override { return StepIds::STEP_GAME_BOOSTER_USAGE; }
    std::string_view ClassName() const override { return "TutorialStepGameBoosterUsage"; }
    void StartStep() override;
    Engine::Tasks::Task<void> FinishStep() override;
    void Dispose() override;

private:
    Engine::Tasks::Task<void> StartAsync();
    // The world positions of the two lesson tiles' views, once both exist.
    std::optional<std::pair<Engine::Scene::Vec3, Engine::Scene::Vec3>> LessonTilePositions() const;
    void RaiseDrag(bool isDragStarted);
    void EnsureLessonBooster();
    int ActiveBoosterDurationMs() const;

    std::shared_ptr<GamePlay::MatchService> _matchService;
    std::shared_ptr<GamePlay::GameplayBoosterService> _gameplayBoosterService;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<Boosters::IBoosterService> _boosterService;
    // Ended by Dispose only: the start's wait and the finish's waits.
    Engine::Tasks::CancellationTokenSource _lifetime;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Engine::Reactive::Event<const std::shared_ptr<GamePlay::IGameplayBooster>&>::Subscription _onSelect;
    Engine::Reactive::Event<>::Subscription _onCancel;
    Engine::Reactive::Event<>::Subscription _boosterNotApplied;
};

}  // namespace QuorvexGames::Ramfold::Services::Tutorial::Steps

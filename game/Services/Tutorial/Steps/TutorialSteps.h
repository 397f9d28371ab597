#pragma once

#include <memory>
#include <string_view>

#include "engine/DI/SignalBus.h"
#include "game/CoreUtilities/Constants.h"
#include "game/Services/Tutorial/Steps/TutorialStepBase.h"

namespace QuorvexGames::Ramfold::GamePlay {
class GameplayBoosterService;
class MatchService;
}  // namespace QuorvexGames::Ramfold::GamePlay

namespace QuorvexGames::Ramfold::Services::User {
class IUserService;
class IUserDataEventListener;
}  // namespace QuorvexGames::Ramfold::Services::User

namespace QuorvexGames::Ramfold::Services::Tutorial::Steps {

using StepIds = CoreUtilities::Constants::TutorialStepIds;
using Screen = Signals::TutorialStepStartSignal::TutorialScreenSignal;

// A lesson that is only its panel: shown at the start, faded out at the finish.
template <int Id, Screen OnScreen>
class TutorialPanelStep : public TutorialStepBase {
public:
    using TutorialStepBase::TutorialStepBase;
    Screen ScreenSignal() const override { return OnScreen; }
    int StepId() const override { return Id; }
    void StartStep() override { OpenOwnPanel(); }
};

#define RAMFOLD_PANEL_STEP(Name, Id, OnScreen)                          \
    class Name final : public TutorialPanelStep<Id, OnScreen> {         \
    public:                                                             \
        using TutorialPanelStep::TutorialPanelStep;                     \
        std::string_view ClassName() const override { return #Name; }   \
    }

RAMFOLD_PANEL_STEP(TutorialStepGameFindSecondOpponentsSheep, StepIds::STEP_GAME_FIND_SECOND_OPPONENTS_SHEEP,
                   Screen::Gameplay);
RAMFOLD_PANEL_STEP(TutorialStepGameSheepCounter, StepIds::STEP_GAME_SHEEP_COUNTER, Screen::Gameplay);
RAMFOLD_PANEL_STEP(TutorialStepGameUserWillMiss, StepIds::STEP_GAME_USER_WILL_MISS, Screen::Gameplay);
RAMFOLD_PANEL_STEP(TutorialStepGameUserMissed, StepIds::STEP_GAME_USER_MISSED, Screen::Gameplay);
RAMFOLD_PANEL_STEP(TutorialStepGameBotTwoTilesLeft, StepIds::STEP_GAME_BOT_TWO_TILES_LEFT, Screen::Gameplay);
RAMFOLD_PANEL_STEP(TutorialStepGameBotOneTileLeft, StepIds::STEP_GAME_BOT_ONE_TILE_LEFT, Screen::Gameplay);
RAMFOLD_PANEL_STEP(TutorialStepMainMenuSheepGameAmount, StepIds::STEP_MAIN_MENU_SHEEP_GAME_AMOUNT, Screen::MainMenu);
RAMFOLD_PANEL_STEP(TutorialStepPreGameShuffle, StepIds::STEP_PRE_GAME_SHUFFLE, Screen::PreGame);
RAMFOLD_PANEL_STEP(TutorialStepPreGameReady, StepIds::STEP_PRE_GAME_READY, Screen::PreGame);

#undef RAMFOLD_PANEL_STEP

// The first match's opening: boosters stay in their slots until the booster lesson.
class TutorialStepGameFindOpponentsSheep final
    : public TutorialPanelStep<StepIds::STEP_GAME_FIND_OPPONENTS_SHEEP, Screen::Gameplay> {
public:
    TutorialStepGameFindOpponentsSheep(std::shared_ptr<UILoader::IUILoader> uiLoader,
                                       std::shared_ptr<GamePlay::GameplayBoosterService> gameplayBoosterService);
    std::string_view ClassName() const override { return "TutorialStepGameFindOpponentsSheep"; }
    void StartStep() override;

private:
    std::shared_ptr<GamePlay::GameplayBoosterService> _gameplayBoosterService;
};

// A panel that lights tiles of the field the player shoots at while it is up.
class TutorialHighlightStep : public TutorialStepBase {
public:
    TutorialHighlightStep(std::shared_ptr<UILoader::IUILoader> uiLoader,
                          std::shared_ptr<GamePlay::MatchService> matchService);
    Screen ScreenSignal() const override { return Screen::Gameplay; }
    void StartStep() override;
    Engine::Tasks::Task<void> FinishStep() override;

protected:
    std::shared_ptr<GamePlay::MatchService> _matchService;
};

// Every tile of the opponent's field lights up: any tap is the right one.
class TutorialStepGameHandFirstTileClick final : public TutorialHighlightStep {
public:
    using TutorialHighlightStep::TutorialHighlightStep;
    int StepId() const override { return StepIds::STEP_GAME_HAND_FIRST_TILE_CLICK; }
    std::string_view ClassName() const override { return "TutorialStepGameHandFirstTileClick"; }
};

// Only the tile next to the found sheep lights up.
class TutorialStepGameFindSheepExtraTurn final : public TutorialHighlightStep {
public:
    using TutorialHighlightStep::TutorialHighlightStep;
    int StepId() const override { return StepIds::STEP_GAME_FIND_SHEEP_EXTRA_TURN; }
    std::string_view ClassName() const override { return "TutorialStepGameFindSheepExtraTurn"; }
    void StartStep() override;
};

// The first match is won: one sheep of the flock goes into it, as any match takes one. No panel.
class TutorialStepGameFinished final : public TutorialStepBase {
public:
    TutorialStepGameFinished(std::shared_ptr<UILoader::IUILoader> uiLoader,
                             std::shared_ptr<User::IUserService> userService,
                             std::shared_ptr<User::IUserDataEventListener> userDataEventListener,
                             std::shared_ptr<Engine::DI::SignalBus> signalBus);
    Screen ScreenSignal() const override { return Screen::Gameplay; }
    int StepId() const override { return StepIds::STEP_GAME_FINISHED; }
    std::string_view ClassName() const override { return "TutorialStepGameFinished"; }
    void StartStep() override;
    Engine::Tasks::Task<void> FinishStep() override;

private:
    std::shared_ptr<User::IUserService> _userService;
    std::shared_ptr<User::IUserDataEventListener> _userDataEventListener;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
};

// The flock's count on the main menu; its end asks the menu's next lesson to start.
class TutorialStepMainMenuSheepFlockNumber final
    : public TutorialPanelStep<StepIds::STEP_MAIN_MENU_SHEEP_FLOCK_NUMBER, Screen::MainMenu> {
public:
    TutorialStepMainMenuSheepFlockNumber(std::shared_ptr<UILoader::IUILoader> uiLoader,
                                         std::shared_ptr<Engine::DI::SignalBus> signalBus);
    std::string_view ClassName() const override { return "TutorialStepMainMenuSheepFlockNumber"; }
    Engine::Tasks::Task<void> FinishStep() override;

private:
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
};

}  // namespace QuorvexGames::Ramfold::Services::Tutorial::Steps

/*
 * Drives the screen where a player reshuffles a field and then starts a match or goes back. A
 * shuffle builds new field data, which is kept here for the match and also put in the model for
 * the view to draw. Presses on Ready and Back pass through FinishTutorialStep, which stores a
 * request number and runs the real action when the tutorial answers. Initialisation must finish
 * first, since it creates the shuffler and hooks the view's events. Callbacks given to other
 * objects test a shared flag before they touch the controller.
 */
#include "game/MVC_UI/Screens/PreGame/PreGameScreenController.h"

#include <exception>
#include <stdexcept>

#include "game/CoreUtilities/Constants.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Screens/VS/VSScreenController.h"
#include "game/Signals/PushNotificationPermissionSignal.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotSelection/BoosterSlotSelectionController.h"
#include "game/MVC_UI/Screens/MainMenu/MainMenuController.h"
#include "game/Signals/TutorialStepFinishSignal.h"
#include "game/Signals/TutorialStepStartSignal.h"


namespace QuorvexGames::Ramfold::MVC::Screens::PreGame {
namespace {

using Steps = CoreUtilities::Constants::TutorialStepIds;
using Signals::TutorialStepFinishSignal;
using Signals::TutorialStepStartSignal;
constexpr const char* SOURCE = "Pregame";

}  // namespace

PreGameScreenController::PreGameScreenController(
    Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
    std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
    std::shared_ptr<Services::Analytics::IAnalytics> analytics,
    std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
    std::shared_ptr<Services::Configs::IConfigService> configService,
    std::shared_ptr<Services::LevelStars::ILevelService> levelService,
    std::shared_ptr<Services::User::IUserService> userService, std::shared_ptr<Engine::DI::SignalBus> signalBus,
    std::shared_ptr<GamePlay::MatchService> matchService, std::weak_ptr<Engine::DI::DiContainer> container)
    : BaseUIController(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                       std::move(userDataEventListener), Services::Analytics::ContextScreen::Pregame),
      _configService(std::move(configService)),
      _levelService(std::move(levelService)),
      _userService(std::move(userService)),
      _signalBus(std::move(signalBus)),
      _matchService(std::move(matchService)),
      _container(std::move(container)) {
    // Checked once here because later methods use these five without a null test. The container is
    // left out: it may be absent, and CreateViewAsync copes with that.
    if (!_configService || !_levelService || !_userService || !_signalBus || !_matchService) {
        throw std::invalid_argument(
            "PreGameScreenController needs the config, level and user services, the signal bus and the match service");
    }
}

// Callbacks hold a weak reference to this flag and also read its value, so one that arrives during
// or after destruction does nothing.
PreGameScreenController::~PreGameScreenController() { *_alive = false; }

Engine::Tasks::Task<std::shared_ptr<PreGameModel>> PreGameScreenController::CreateModelAsync() {
    co_return std::make_shared<PreGameModel>();
}

Engine::Tasks::Task<PreGameView*> PreGameScreenController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    PreGameView* view = co_await std::move(load);
    // The pre-game booster slots draw from the scene's services.
    if (view != nullptr) {
        // If the container is absent or already gone, the view is still returned, just without
        // services injected into its booster slots.
        if (const auto container = _container.lock()) {
            ComponentPanels::BoosterSelection::InjectBoosterSlotPanels(view->GetNode(), container);
        }
    }
    co_return view;
}

Engine::Tasks::Task<void> PreGameScreenController::InitializeAsync() {
    auto base = BaseUIController::InitializeAsync();
    // Model() and View() are used below, so the base initialisation has to complete first.
    co_await std::move(base);

    std::shared_ptr<Services::Configs::ITileSpritesConfig> sprites;
    // A failed or empty configuration is logged and ends as a null pointer, so the screen goes on
    // to initialise instead of passing the exception up.
    try {
        auto request = _configService->GetConfig<Services::Configs::ITileSpritesConfig>(0);
        sprites = co_await std::move(request);
    } catch (const std::exception& e) {
        DebugManager::WriteError(std::string("PreGameScreenController: the tile sprites configuration failed: ") + e.what());
        sprites.reset();
    }
    // The grid still shows, in the tile template's own plain picture.
    if (!sprites) DebugManager::WriteError("PreGameScreenController: no tile sprites configuration; the field is drawn plain.");
    _tileSpritesConfig = std::move(sprites);

    // Read once before subscribing, so a shuffler can exist by the first Show; later changes
    // arrive through the subscription.
    ReadConfigurations();
    _configurationsUpdated = _levelService->ConfigurationsUpdated().Subscribe([this] { OnSegmentConfigurationUpdated(); });

    if (const auto& model = Model()) model->SetTileSpritesData(_tileSpritesConfig);

    if (PreGameView* view = View()) {
        _readyHook = view->ReadyClicked.Subscribe([this] { GoToVsScreen(); });
        _shuffleHook = view->ShuffleClicked.Subscribe([this] { ShuffleClicked(); });
        _backHook = view->BackClicked.Subscribe([this] { BackToMainMenu(); });
    }
}

void PreGameScreenController::ReadConfigurations() {
    _battleFieldConfig = _levelService->GetBattleFieldConfig();
    _boardConfig = _levelService->GetBoardConfig();
    if (!_battleFieldConfig || !_boardConfig) {
        DebugManager::WriteError("PreGameScreenController: no board or battlefield configuration; nothing to shuffle.");
        // Dropping the old shuffler keeps DoShuffle from working with a configuration that has
        // been withdrawn; it logs and returns instead.
        _shuffle.reset();
        return;
    }
    _shuffle = std::make_unique<Services::Shuffle::Shuffle>(_boardConfig, _battleFieldConfig);
}

void PreGameScreenController::Show(const std::string& source) {
    StartTutorialStep();
    BaseUIController::Show(source);
    // A field that was not played is kept between visits, so leaving and returning shows the same
    // one. After GameStarted has cleared it, the next Show makes a new one.
    if (!_currentPreGameData) DoShuffle();
}

void PreGameScreenController::Hide() {
    BaseUIController::Hide();
    _currentStepId = 0;
}

void PreGameScreenController::Dispose() {
    _readyHook.Dispose();
    _shuffleHook.Dispose();
    _backHook.Dispose();
    _configurationsUpdated.Dispose();
    BaseUIController::Dispose();
}

// Builds a whole new PreGameData on each call instead of changing the old one, because the model
// and a flow provider may still share the earlier object.
void PreGameScreenController::DoShuffle() {
    if (!_shuffle) {
        DebugManager::WriteError("PreGameScreenController: cannot shuffle without the board and battlefield configuration.");
        return;
    }
    // Missing user data, profile or id leaves this empty, and the shuffle still runs.
    std::string userId;
    if (const auto data = _userService->GetData()) {
        if (const auto profile = data->Profile()) userId = profile->UserId().value_or("");
    }
    auto preGame = std::make_shared<GamePlay::Data::PreGameData>();
    // The new data holds this one field, and the view draws the first entry of the list.
    preGame->AddUser(_shuffle->DoShuffle_Old(userId));
    _currentPreGameData = preGame;
    // Setting the data announces a model update, which is what gets the new field drawn.
    if (const auto& model = Model()) model->SetPreGameplayData(preGame);
}

void PreGameScreenController::ShuffleClicked() {
    _analytics->Click("shuffle", SOURCE, true);
    DoShuffle();
    // With a request already pending, a new one would supersede it and a waiting Ready or Back
    // would be lost, so the tutorial step is left alone in that case.
    if (_pendingFinishId == 0 && _currentStepId == Steps::STEP_PRE_GAME_SHUFFLE) {
        FinishTutorialStep([this] { StartTutorialStep(); }, true);
    }
}

void PreGameScreenController::GoToVsScreen() {
    _analytics->Click("ready", SOURCE, true);
    // A second press, or Ready after Back, is dropped while the tutorial has yet to answer, so the
    // search is not started twice.
    if (_pendingFinishId != 0) return;
    // The last argument is worked out at the press, before the tutorial answers: the step number
    // rises only if Ready was the step being taught.
    FinishTutorialStep(
        [this] {
            // The provider must be chosen before it is fetched, and must have the field before the
            // versus screen opens.
            _matchService->ChooseFlowProvider();
            const auto& provider = _matchService->FlowProvider();
            if (!provider) {
                DebugManager::WriteError("PreGameScreenController: the match service has no flow provider; no search.");
                return;
            }
            if (!_currentPreGameData) {
                DebugManager::WriteError("PreGameScreenController: no field to hand over; no search.");
                return;
            }
            std::weak_ptr<bool> alive = _alive;
            provider->SetGameData(_currentPreGameData, [this, alive] {
                if (!alive.expired() && *alive.lock()) GameStarted();
            });
            _uiLoader->ShowScreen<VS::VSScreenController>(SOURCE);
        },
        _currentStepId == Steps::STEP_PRE_GAME_READY);
}

// Clears only the controller's pointer. The model still shares the field, so the picture stays
// while the next Show is free to shuffle again.
void PreGameScreenController::GameStarted() { _currentPreGameData.reset(); }

void PreGameScreenController::BackToMainMenu() {
    _analytics->Click("back", SOURCE, true);
    _analytics->BackButtonClicked();
    // Unlike Ready, Back does not test for a pending request: its own request takes a newer
    // number, so a waiting Ready is cancelled and the player leaves.
    FinishTutorialStep([this] { ShowMainMenu(); }, false);
    _signalBus->Fire(Signals::PushNotificationPermissionSignal{});
}

void PreGameScreenController::ShowMainMenu() {
    _uiLoader->ShowScreen<MainMenu::MainMenuController>(SOURCE);
}

void PreGameScreenController::OnSegmentConfigurationUpdated() {
    // Cleared before the new read because DoShuffle can return early; Ready then finds no field
    // rather than one built from the old configuration.
    _currentPreGameData.reset();
    ReadConfigurations();
    DoShuffle();
}

void PreGameScreenController::StartTutorialStep() {
    std::weak_ptr<bool> alive = _alive;
    // The answer comes through the callback and sets the step id that ShuffleClicked and
    // GoToVsScreen compare with; without an answer the id keeps its earlier value.
    _signalBus->Fire(TutorialStepStartSignal(TutorialStepStartSignal::TutorialScreenSignal::PreGame, nullptr,
                                             [this, alive](int stepId) {
                                                 if (!alive.expired() && *alive.lock()) _currentStepId = stepId;
                                             }));
}

void PreGameScreenController::FinishTutorialStep(std::function<void()> continuation, bool isNeedToIncreaseStepId) {
    // Counting starts at 1, which leaves 0 free to mean that nothing is pending. If request 1 is
    // waiting when request 2 is made, the answer to 1 finds 2 stored and is ignored.
    const std::uint64_t id = ++_lastFinishId;
    _pendingFinishId = id;
    std::weak_ptr<bool> alive = _alive;
    TutorialStepFinishSignal request(
        [this, alive, id, continuation = std::move(continuation)] {
            if (alive.expired() || !*alive.lock()) return;
            // A superseded request, or an answer given twice, does nothing.
            if (_pendingFinishId != id) return;
            // Cleared before the continuation runs, so that a new request made inside it keeps its
            // number and a repeated answer is ignored.
            _pendingFinishId = 0;
            continuation();
        },
        isNeedToIncreaseStepId);
    Signals::FireTutorialStepFinish(_signalBus.get(), request);
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::PreGame

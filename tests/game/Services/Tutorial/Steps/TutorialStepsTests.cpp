/*
 * Runs the tutorial steps against the real popup, match service and in-match booster service, with
 * fakes for the configs, the user and other surroundings. StepsFixture joins them through one
 * signal bus and records callbacks, signals and highlights. A test starts a step, moves time on by
 * hand in frames, and compares the recorders before and after the panel's fade-out. Where the
 * booster lesson has to fill a slot, SlotsAndStacks keeps the slots and the inventory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DI/DiContainer.h"
#include "game/GamePlay/GameFlowProvider/TutorialGameFlowProvider.h"
#include "game/MVC_UI/Popups/Tutorial/TutorialComponentTypes.h"
#include "game/MVC_UI/Popups/Tutorial/TutorialController.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Tutorial.h"
#include "game/Services/Tutorial/Steps/TutorialStepGameBoosterUsage.h"
#include "game/Services/Tutorial/Steps/TutorialSteps.h"
#include "game/Signals/BoosterDragSignal.h"
#include "game/Signals/TutorialStepFinishSignal.h"
#include "tests/game/GamePlay/Match/MatchWorld.h"
#include "tests/game/MVC_UI/Popups/PopupFixture.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace {

namespace Popup = QuorvexGames::Ramfold::MVC::Popups::Tutorial;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
namespace UserNs = QuorvexGames::Ramfold::Services::User;
namespace S = QuorvexGames::Ramfold::Services::Tutorial::Steps;
namespace Data = QuorvexGames::Ramfold::GamePlay::Data;
using QuorvexGames::Ramfold::Signals::BoosterDragSignal;
using QuorvexGames::Ramfold::Signals::GameplayFlowProviderType;
using QuorvexGames::Ramfold::Signals::TutorialStepFinishSignal;
using QuorvexGames::Ramfold::Signals::TutorialStepStartSignal;
using Screen = TutorialStepStartSignal::TutorialScreenSignal;
using Highlight = std::pair<bool, std::vector<Data::Vector2>>;

class StepRecords final : public Configs::ITutorialConfig {
public:
    StepRecords() {
        // Records are added in ID order from 0, so a record's index equals its ID and the lookup
        // below can index directly. Leaving out an ID would shift the ones after it.
        for (int id = 0; id <= 14; ++id) {
            _steps.push_back(std::make_shared<Configs::TutorialStep>(id, "Step" + std::to_string(id), true,
                                                                    Configs::TutorialMentor(0, 0.0F, "Hello!"),
                                                                    Configs::TutorialHand(false, 0.0F, false)));
        }
    }
    const std::vector<std::shared_ptr<const Configs::ITutorialStep>>& Steps() const override { return _steps; }
    std::shared_ptr<const Configs::ITutorialStep> GetTutorialStepById(int id) const override {
        // Checked before indexing: -1 or 15 gives null instead of a read outside the vector.
        return id >= 0 && id < static_cast<int>(_steps.size()) ? _steps[id] : nullptr;
    }

private:
    std::vector<std::shared_ptr<const Configs::ITutorialStep>> _steps;
};

// Keeps the source as its own string, because the listener receives it as a reference that may not
// outlive the call.
struct BalanceReport {
    Configs::RewardTypeId type;
    UserNs::BalanceChangeReason reason;
    std::string source;
};

// Records the balance changes a step reports, so that a test can check their type, reason and
// source. Booster changes are dropped and do not appear in the reports.
class BalanceListener final : public UserNs::IUserDataEventListener {
public:
    void Initialize() override {}
    void Dispose() override {}
    Engine::Reactive::Event<const UserNs::CurrencyData&>& CurrencyChanged() override { return _currency; }
    Engine::Reactive::Event<int>& LevelChanged() override { return _level; }
    void BalanceChanged(Configs::RewardTypeId type, UserNs::BalanceChangeReason reason,
                        const std::string& source) override {
        reports.push_back({type, reason, source});
    }
    void BoosterBalanceChanged(int, UserNs::BalanceChangeReason, int, const std::string&) override {}
    UserNs::CachedUserData UserData() const override { return {}; }
    std::vector<BalanceReport> reports;

private:
    // The interface hands out references to these events, so they have to live as long as the
    // listener.
    Engine::Reactive::Event<const UserNs::CurrencyData&> _currency;
    Engine::Reactive::Event<int> _level;
};

// Hands out the real tutorial flow for tutorial matches, a recording one otherwise.
class Providers final : public QuorvexGames::Ramfold::GamePlay::IGameFlowProviderFactory {
public:
    std::shared_ptr<QuorvexGames::Ramfold::GamePlay::GameFlow::IGameFlowProvider> Create(
        GameplayFlowProviderType type) override {
        if (type == GameplayFlowProviderType::Tutorial) return tutorial;
        return std::make_shared<MatchFakes::RecordingFlowProvider>(type);
    }
    // One shared object for the factory's whole life: a test can raise BoosterNotApplied here and
    // reach the same provider that the match was given.
    std::shared_ptr<QuorvexGames::Ramfold::GamePlay::GameFlow::TutorialGameFlowProvider> tutorial =
        std::make_shared<QuorvexGames::Ramfold::GamePlay::GameFlow::TutorialGameFlowProvider>(nullptr, nullptr, nullptr,
                                                                                              nullptr, nullptr, nullptr);
};

// The real tutorial popup with its panels, a match service with both fields joined and the
// in-match booster service, on the manual clock.
// The next match's slots with their locks, the inventory's stacks, and a slot cap for every booster.
class SlotsAndStacks final : public QuorvexGames::Ramfold::Services::Boosters::IBoosterService {
public:
    using Selection = QuorvexGames::Ramfold::Services::Boosters::Data::BoosterSelection;
    // Builds three slots, of which just slot 0 can start open. The lesson's booster has ID 0 and
    // gets a stack only for a positive amount, so with 0 owned the map stays empty and a lookup
    // finds no item at all, not an item with amount 0.
    SlotsAndStacks(bool firstSlotOpen, int lessonBoosters, int cap) : _cap(cap) {
        for (int id = 0; id < 3; ++id) {
            _selections.push_back(
                std::make_shared<Selection>(std::make_shared<Selection::BoosterSlot>(id, id == 0 && firstSlotOpen)));
        }
        if (lessonBoosters > 0) stacks[0] = lessonBoosters;
    }
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "BoosterService"; }
    Engine::Reactive::Event<int>& SlotBoosterChanged() override { return _changed; }
    Engine::Reactive::Event<>& SlotUnlocked() override { return _unlocked; }
    // Opens the lowest closed slot, one for each call, and returns false once none is left to
    // open.
    bool TryUnlockNextSlot() override {
        for (const auto& s : _selections) {
            if (!s->Slot->IsOpen()) {
                s->UnlockSlot();
                return true;
            }
        }
        return false;
    }
    const std::vector<SelectionPtr>& GetBoosterSelection() const override { return _selections; }
    SelectionPtr GetBoosterSelectionBySlotId(int id) const override { return _selections.at(static_cast<std::size_t>(id)); }
    SelectionPtr GetBoosterSelectionByBoosterId(int boosterId) const override {
        for (const auto& s : _selections) {
            // The slot is tested first because an empty one may have no booster whose ID could be
            // read.
            if (s->IsBoosterInSlot() && s->Booster->ID() == boosterId) return s;
        }
        return nullptr;
    }
    bool IsFirstBoosterSlotLocked() const override { return !_selections.front()->Slot->IsOpen(); }
    std::shared_ptr<const BoostersData> GetBoosterData() const override { return nullptr; }
    // A booster without a stack starts from 0, so adding 1 to an empty inventory gives 1.
    void AddBoosterToInventory(int id, int amount) override { stacks[id] += amount; }
    void RemoveBoosterFromInventory(int id) override { --stacks[id]; }
    // Refills the slots from the stacks in rising booster ID, each stack going to the first open
    // and empty slot. The stacks themselves are not reduced: with 3 owned, a cap of 2 and slot 0
    // open, the slot gets 2 and the stack stays at 3.
    void EquipBoosters() override {
        // Cleared first so that a repeated call starts afresh. Otherwise a booster still in slot 0
        // would make the search go on and place the same booster in another open slot.
        for (const auto& s : _selections) s->RemoveBoosterFromSlot();
        for (const auto& [id, amount] : stacks) {
            // A cap of 0 leaves the slots empty even when boosters are owned.
            if (amount <= 0 || _cap <= 0) continue;
            for (const auto& s : _selections) {
                if (s->Slot->IsOpen() && !s->IsBoosterInSlot()) {
                    s->TrySetBoosterToSlot(id, std::min(amount, _cap), _cap);
                    // One slot for each stack; without this the same booster would fill the other
                    // open slots too.
                    break;
                }
            }
        }
    }
    std::vector<BoosterItemPtr> GetAllBoostersFromInventory() const override { return {}; }
    // Returns a new item holding the present amount, so changing it does not change the stack. A
    // booster that never had a stack gives null, while a stack at 0 still gives an item.
    BoosterItemPtr GetBoosterFromInventoryById(int id) const override {
        const auto it = stacks.find(id);
        return it == stacks.end() ? nullptr : std::make_shared<UserNs::Data::BoosterItem>(id, it->second);
    }
    std::optional<std::string> GetBoosterNameByID(int) const override { return std::nullopt; }
    void AddBoosterToSlot(int, int) override {}
    void RemoveBoosterFromSlot(int) override {}
    int GetBoosterInventoryAmount(int) const override { return 0; }

    std::map<int, int> stacks;

private:
    int _cap;
    std::vector<SelectionPtr> _selections;
    Engine::Reactive::Event<int> _changed;
    Engine::Reactive::Event<> _unlocked;
};

// Sets up a running match and an initialized popup, then listens to what the steps do. Each
// recorder is a plain vector or counter that a test can clear between stages.
struct StepsFixture : RamfoldTests::Popups::PopupFixture {
    StepsFixture() {
        Popup::RegisterTutorialComponents(*registry, animation.Tweens);
        // The signals are declared before the subscriptions further down and before any step can
        // fire them.
        bus->DeclareSignal<TutorialStepFinishSignal>();
        bus->DeclareSignal<TutorialStepStartSignal>();
        bus->DeclareSignal<BoosterDragSignal>();
        bus->DeclareSignal<QuorvexGames::Ramfold::Signals::GameplayFlowSwitchSignal>();
        // Ignores its argument and reads the member when asked, so the same records are handed out
        // each time.
        configs->Provide<Configs::ITutorialConfig>([this](int) { return records; });
        // The container is passed to the popup below, so the bus, the configs and the mentor
        // templates are bound before the popup is built.
        container->BindInstance<Engine::DI::SignalBus>(bus);
        container->BindInstance<Configs::IConfigService>(configs);
        container->BindInstance(Popup::Components::SheepMentor::MentorTemplateDatabase::FromAssets(assets, registry));
        popup = std::make_unique<Popup::TutorialController>(canvas->Ref(), uiLoader, assetLoader, analytics, nullptr,
                                                            container);
        auto init = Finish(popup->InitializeAsync());
        // gtest does not allow ASSERT macros in a constructor, so a failed start is reported here
        // and the set-up goes on.
        EXPECT_TRUE(init.IsCompletedSuccessfully());
        Frame();

        // The handles are kept in members so that the recorders stay subscribed for the fixture's
        // whole life.
        finishes = bus->SubscribeScoped<TutorialStepFinishSignal>(
            [this](const TutorialStepFinishSignal& s) { finishRequests.push_back(s.IsNeedToIncreaseStepId); });
        starts = bus->SubscribeScoped<TutorialStepStartSignal>(
            [this](const TutorialStepStartSignal& s) { startRequests.push_back(s.ScreenSignal); });
        drags = bus->SubscribeScoped<BoosterDragSignal>(
            [this](const BoosterDragSignal& s) { dragSignals.emplace_back(s.StepId, s.IsDragStarted); });

        auto start = match->InitializeAsync();
        match->Start();
        // Both fields have three rows of four tiles, large enough to hold the coordinates (1,1)
        // and (1,2) that the booster lesson uses.
        match->FieldDatas().push_back(RamfoldTests::MakeField("SS..\n....\n....\n", MatchFakes::USER));
        match->FieldDatas().push_back(RamfoldTests::MakeField("S...\nSS..\n....\n", MatchFakes::BOT));
        match->CreateProperties();
        match->SetNextField(MatchFakes::USER);  // the bot's field is the one shot at
        // Subscribed after the match is set up, so highlights raised during that set-up are not
        // recorded. The coordinates are copied because the event passes them by reference.
        highlightLog = match->HighlightTiles().Subscribe(
            [this](bool on, const std::vector<Data::Vector2>& at) { highlights.emplace_back(on, at); });
        slotLog = boosters->OnHighlight().Subscribe([this](int id, bool on) { slotHighlights.emplace_back(id, on); });
    }
    // A destructor's body runs before the members are destroyed, so the booster service is
    // disposed while the match and the bus still exist.
    ~StepsFixture() { boosters->Dispose(); }

    // Starts a step with callbacks that note when they ran.
    void Start(S::TutorialStepBase& step) {
        // Both callbacks are set before StartStep, because a panel step reports its start within
        // that very call.
        step.SetOnStepStartedEvent([this](int id) { startedIds.push_back(id); });
        step.SetOnFinishEvent([this] { ++finished; });
        step.StartStep();
    }
    void Run(double seconds) {
        // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest whole number,
        // so a product that falls just short of one does not lose a frame: 0.2 seconds gives 12
        // frames and 0.1 gives 6.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Frame();
    }
    std::vector<int> ShownPanels() {
        std::vector<int> shown;
        for (const auto& pair : popup->View()->StepControllers()) {
            // A panel counts as shown as long as its node is active, whatever its opacity.
            if (pair.StepController->GetNode().ActiveSelf()) shown.push_back(pair.StepId);
        }
        return shown;
    }
    // Puts a view node under a tile of the field shot at, as the match screen does.
    void GiveTileView(Data::Vector2 at, Engine::Scene::Vec3 position) {
        auto& node = scene->CreateRoot("Tile");
        node.SetPosition(position);
        auto handle = std::make_shared<Engine::Scene::NodeRef>(node.Ref());
        // The fixture keeps its own share of the handle, so it stays alive however the tile stores
        // it.
        tileHandles.push_back(handle);
        for (const auto& tile : match->GetActiveField()->Tiles) {
            // Entries can be null and are skipped. If no tile has these coordinates, the node is
            // made but the field stays as it was.
            if (tile && tile->Coordinates == at) tile->TileTransform = handle;
        }
    }
    // Leaves out the slot service, so lessons made here do not touch the next match's slots; the
    // test of the first slot builds its own step with one.
    std::shared_ptr<S::TutorialStepGameBoosterUsage> BoosterLesson() {
        return std::make_shared<S::TutorialStepGameBoosterUsage>(uiLoader, match, boosters, bus);
    }

    std::shared_ptr<StepRecords> records = std::make_shared<StepRecords>();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<Engine::DI::DiContainer> container = std::make_shared<Engine::DI::DiContainer>();
    std::unique_ptr<Popup::TutorialController> popup;

    // Members are built in the order they are declared: the match needs the users and providers,
    // and the booster service needs the match. Moving the match below the booster service would
    // hand over a pointer that is not yet set.
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<Providers> providers = std::make_shared<Providers>();
    std::shared_ptr<QuorvexGames::Ramfold::GamePlay::MatchService> match =
        std::make_shared<QuorvexGames::Ramfold::GamePlay::MatchService>(
            users, std::make_shared<MatchFakes::InternetChecker>(), providers, bus,
            std::make_shared<QuorvexGames::Ramfold::GamePlay::TimeManagement::GameplayTimeService>(),
            std::make_shared<MatchFakes::LevelService>(), std::make_shared<ProgressionFakes::LiveOpsService>());
    std::shared_ptr<QuorvexGames::Ramfold::GamePlay::GameplayBoosterService> boosters =
        std::make_shared<QuorvexGames::Ramfold::GamePlay::GameplayBoosterService>(
            match, std::make_shared<MatchFakes::BoosterService>(),
            std::make_shared<QuorvexGames::Ramfold::GamePlay::GameplayBoosterFabric>(match),
            std::make_shared<MatchFakes::UserDataEventListener>());
    std::shared_ptr<BalanceListener> balances = std::make_shared<BalanceListener>();
    std::vector<std::shared_ptr<Engine::Scene::NodeRef>> tileHandles;

    std::vector<int> startedIds;
    int finished = 0;
    std::vector<bool> finishRequests;
    std::vector<Screen> startRequests;
    std::vector<std::pair<int, bool>> dragSignals;
    std::vector<Highlight> highlights;
    std::vector<std::pair<int, bool>> slotHighlights;
    // Declared after the recorders and therefore destroyed before them, so no callback can write
    // to a vector that is already gone.
    Engine::Reactive::Disposable finishes, starts, drags;
    Engine::Reactive::Event<bool, const std::vector<Data::Vector2>&>::Subscription highlightLog;
    Engine::Reactive::Event<int, bool>::Subscription slotLog;
};

TEST(TutorialSteps, EachPanelStepShowsItsPanelAtOnceAndRunsItsFinishOnlyAfterTheFadeOut) {
    StepsFixture f;
    struct Case {
        std::shared_ptr<S::TutorialStepBase> step;
        int id;
        Screen screen;
        std::string name;
    };
    const std::vector<Case> cases = {
        {std::make_shared<S::TutorialStepGameFindOpponentsSheep>(f.uiLoader, f.boosters), 0, Screen::Gameplay,
         "TutorialStepGameFindOpponentsSheep"},
        {std::make_shared<S::TutorialStepGameFindSecondOpponentsSheep>(f.uiLoader), 3, Screen::Gameplay,
         "TutorialStepGameFindSecondOpponentsSheep"},
        {std::make_shared<S::TutorialStepGameSheepCounter>(f.uiLoader), 4, Screen::Gameplay,
         "TutorialStepGameSheepCounter"},
        {std::make_shared<S::TutorialStepGameUserWillMiss>(f.uiLoader), 5, Screen::Gameplay,
         "TutorialStepGameUserWillMiss"},
        {std::make_shared<S::TutorialStepGameUserMissed>(f.uiLoader), 6, Screen::Gameplay,
         "TutorialStepGameUserMissed"},
        {std::make_shared<S::TutorialStepGameBotTwoTilesLeft>(f.uiLoader), 7, Screen::Gameplay,
         "TutorialStepGameBotTwoTilesLeft"},
        {std::make_shared<S::TutorialStepGameBotOneTileLeft>(f.uiLoader), 8, Screen::Gameplay,
         "TutorialStepGameBotOneTileLeft"},
        {std::make_shared<S::TutorialStepMainMenuSheepFlockNumber>(f.uiLoader, f.bus), 10, Screen::MainMenu,
         "TutorialStepMainMenuSheepFlockNumber"},
        {std::make_shared<S::TutorialStepMainMenuSheepGameAmount>(f.uiLoader), 11, Screen::MainMenu,
         "TutorialStepMainMenuSheepGameAmount"},
        {std::make_shared<S::TutorialStepPreGameShuffle>(f.uiLoader), 12, Screen::PreGame, "TutorialStepPreGameShuffle"},
        {std::make_shared<S::TutorialStepPreGameReady>(f.uiLoader), 13, Screen::PreGame, "TutorialStepPreGameReady"},
    };
    // The cases share one fixture, so a panel left open by one step would show up in the next
    // step's exact list of shown panels.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.step->StepId(), c.id);
        EXPECT_EQ(c.step->ScreenSignal(), c.screen);
        EXPECT_EQ(c.step->ClassName(), c.name);
        f.startedIds.clear();
        f.finished = 0;
        f.startRequests.clear();

        f.Start(*c.step);
        EXPECT_EQ(f.startedIds, std::vector<int>{c.id});  // no wait for the fade-in
        f.Run(0.5);
        EXPECT_EQ(f.ShownPanels(), std::vector<int>{c.id});

        auto finish = c.step->FinishStep();
        // 12 frames fall inside the fade-out and the 60 that follow take it past its end. The pair
        // of checks shows that the task, the finish callback and the next start request all wait
        // for the fade.
        f.Run(0.2);
        EXPECT_FALSE(finish.IsCompleted());
        EXPECT_EQ(f.finished, 0);  // still fading
        EXPECT_TRUE(f.startRequests.empty());
        f.Run(1.0);
        ASSERT_TRUE(finish.IsCompleted());
        EXPECT_EQ(f.finished, 1);
        EXPECT_TRUE(f.ShownPanels().empty());
        // Only the flock lesson asks for the next menu lesson, once its panel is gone.
        EXPECT_EQ(f.startRequests, c.id == 10 ? std::vector<Screen>{Screen::MainMenu} : std::vector<Screen>{});

        // The callback was used up: a second finish runs nothing.
        auto again = c.step->FinishStep();
        f.Run(0.1);
        EXPECT_EQ(f.finished, 1);
    }
}

TEST(TutorialSteps, TheFirstLessonTurnsTheBoostersOff) {
    StepsFixture f;
    S::TutorialStepGameFindOpponentsSheep step(f.uiLoader, f.boosters);
    // Checked first so that the false below is a change made by the step and not the state it
    // began with.
    ASSERT_TRUE(f.boosters->IsServiceActive);
    f.Start(step);
    EXPECT_FALSE(f.boosters->IsServiceActive);
}

TEST(TutorialSteps, TheTapLessonsLightTheirTilesUntilTheirPanelHasFaded) {
    StepsFixture f;
    struct Case {
        std::shared_ptr<S::TutorialStepBase> step;
        std::vector<Data::Vector2> lit;
    };
    // The step's tiles are given as the list the match is expected to send. An empty list with the
    // flag on stands for the whole field, so it must not be read as nothing lit.
    const std::vector<Case> cases = {
        {std::make_shared<S::TutorialStepGameHandFirstTileClick>(f.uiLoader, f.match), {}},  // the whole field
        {std::make_shared<S::TutorialStepGameFindSheepExtraTurn>(f.uiLoader, f.match), {{1.0F, 1.0F}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step->ClassName());
        f.highlights.clear();
        f.Start(*c.step);
        EXPECT_EQ(f.highlights, (std::vector<Highlight>{{true, c.lit}}));
        f.Run(0.5);
        auto finish = c.step->FinishStep();
        f.Run(0.2);
        // Still the single entry from the start: 12 frames into the fade the tiles have not been
        // switched off.
        EXPECT_EQ(f.highlights.size(), 1u);
        f.Run(1.0);
        ASSERT_TRUE(finish.IsCompleted());
        EXPECT_EQ(f.highlights, (std::vector<Highlight>{{true, c.lit}, {false, {}}}));
    }
}

TEST(TutorialSteps, TheFirstMatchsEndAsksToFinishItselfAndTakesOneSheepWhenThereIsOne) {
    // With 15 the step takes one, leaving 14 and one report. With 0 there is nothing to take, so
    // the amount must not fall to -1 and no report may be sent. Each amount gets a fresh fixture
    // because the step changes the user's data.
    for (const int flock : {15, 0}) {
        SCOPED_TRACE(flock);
        StepsFixture f;
        const auto energy = f.users->GetData()->Profile()->Energy();
        energy->SetAmount(flock);
        S::TutorialStepGameFinished step(f.uiLoader, f.users, f.balances, f.bus);
        f.Start(step);
        // The signal is a request, and the recorder does not act on it. That is why the test has
        // to call FinishStep itself further down.
        EXPECT_EQ(f.finishRequests, std::vector<bool>{true});  // with increase, within the start
        EXPECT_TRUE(f.startedIds.empty());
        EXPECT_TRUE(f.ShownPanels().empty());

        auto finish = step.FinishStep();
        // No panel was shown, so there is no fade to wait for and the task completes without a
        // frame.
        EXPECT_TRUE(finish.IsCompleted());
        EXPECT_EQ(f.finished, 1);
        if (flock > 0) {
            EXPECT_EQ(energy->GetAmount(), flock - 1);
            ASSERT_EQ(f.balances->reports.size(), 1u);
            EXPECT_EQ(f.balances->reports[0].type, Configs::RewardTypeId::Sheep);
            EXPECT_EQ(f.balances->reports[0].reason, UserNs::BalanceChangeReason::EnteredGame);
            EXPECT_EQ(f.balances->reports[0].source, "Tutorial");
        } else {
            EXPECT_EQ(energy->GetAmount(), 0);
            EXPECT_TRUE(f.balances->reports.empty());
        }
    }
}

TEST(TutorialSteps, TheBoosterLessonPointsBetweenItsTilesAndTellsThePanelAboutDrags) {
    StepsFixture f;
    // Makes the match use the shared tutorial provider, whose BoosterNotApplied event the lesson
    // listens to. It is set before the step starts, as the lesson subscribes during its start.
    f.match->SetFlowProvider(GameplayFlowProviderType::Tutorial);
    f.GiveTileView({1.0F, 1.0F}, {2.0F, 4.0F, 0.0F});
    f.GiveTileView({1.0F, 2.0F}, {3.0F, 6.0F, 0.0F});
    // Switched off beforehand, so finding it on later proves that the lesson did it.
    f.boosters->IsServiceActive = false;
    const auto step = f.BoosterLesson();
    f.Start(*step);
    EXPECT_EQ(f.startedIds, std::vector<int>{14});
    ASSERT_NE(f.popup->Model(), nullptr);
    EXPECT_EQ(f.popup->Model()->StepId(), 14);
    // The hand ends halfway between the two tile views: x is (2 + 3) / 2 = 2.5 and y is (4 + 6) /
    // 2 = 5.
    EXPECT_EQ(f.popup->Model()->HandEndPosition, (Engine::Scene::Vec3{2.5F, 5.0F, 0.0F}));
    EXPECT_TRUE(f.boosters->IsServiceActive);
    EXPECT_EQ(f.highlights, (std::vector<Highlight>{{true, {{1.0F, 1.0F}, {1.0F, 2.0F}}}}));
    EXPECT_EQ(f.slotHighlights, (std::vector<std::pair<int, bool>>{{0, true}}));

    // Selecting starts a drag, while cancelling and a drop that was not applied both end one, so
    // one true is followed by two false. The booster is null here, so the signal has to be built
    // from the step ID alone.
    f.boosters->OnSelect().Raise(nullptr);
    f.boosters->OnCancel().Raise();
    f.providers->tutorial->BoosterNotApplied().Raise();
    EXPECT_EQ(f.dragSignals, (std::vector<std::pair<int, bool>>{{14, true}, {14, false}, {14, false}}));
}

// The lesson needs a booster in the first slot: a new player's slots are all locked and the
// inventory may be empty. What the player owns is never taken; what is given is one booster.
TEST(TutorialSteps, TheBoosterLessonPutsALessonBoosterInTheFirstSlotWhenThereIsNoneToDrag) {
    struct Case {
        const char* name;
        bool firstSlotOpen;
        int owned;
        int cap;
        int slotAmount;  // in the first slot afterwards; 0 for none
        int stackAfter;
        bool errorLogged;
    };
    // Owning 3 with a cap of 2 puts 2 in the slot and leaves the stack at 3. Owning none adds one
    // booster, so both slot and stack show 1. A cap of 0 means no booster would fit, so none is
    // given, the stack stays at 0 and an error is logged.
    const Case cases[] = {
        {"a new player: slots locked, nothing owned", false, 0, 2, 1, 1, false},
        {"owned but every slot locked", false, 3, 2, 2, 3, false},
        {"an open slot and nothing owned", true, 0, 2, 1, 1, false},
        {"already in its slot", true, 2, 2, 2, 2, false},
        {"this level's cap takes none: nothing is given", false, 0, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StepsFixture f;
        // The views exist before the start, so the lesson has nothing to wait for. Their positions
        // play no part in these checks.
        f.GiveTileView({1.0F, 1.0F}, {});
        f.GiveTileView({1.0F, 2.0F}, {});
        const auto slots = std::make_shared<SlotsAndStacks>(c.firstSlotOpen, c.owned, c.cap);
        // Fills the first slot when something is owned, which makes the case where the booster is
        // already in place. With nothing owned, the slot stays open and empty.
        if (c.firstSlotOpen) slots->EquipBoosters();
        const auto step = std::make_shared<S::TutorialStepGameBoosterUsage>(f.uiLoader, f.match, f.boosters, f.bus, slots);
        f.Start(*step);
        const auto first = slots->GetBoosterSelectionBySlotId(0);
        // An empty slot counts as 0, and its booster is not read.
        EXPECT_EQ(first->IsBoosterInSlot() ? first->Booster->Amount() : 0, c.slotAmount);
        // Indexing adds a zero entry when there is no stack, which matches the 0 expected where
        // nothing was given.
        EXPECT_EQ(slots->stacks[0], c.stackAfter);
        EXPECT_FALSE(slots->GetBoosterSelectionBySlotId(1)->Slot->IsOpen()) << "only the first slot is opened";
        EXPECT_EQ(f.log.Contains("found no slot for its booster"), c.errorLogged);
        EXPECT_EQ(f.startedIds, std::vector<int>{14}) << "the lesson is shown all the same";
    }
}

TEST(TutorialSteps, TheBoosterLessonEndsTwoBoosterAnimationsAfterItsPanelHasFaded) {
    StepsFixture f;
    f.GiveTileView({1.0F, 1.0F}, {});
    f.GiveTileView({1.0F, 2.0F}, {});
    // One second for each animation lets the checks at 1, 2 and 3 seconds fall between the stages.
    // If the fade took half a second, for instance, the slot light would go off at 1.5 seconds and
    // the task would end at 2.5.
    f.boosters->ActiveBoosterDuration = 1.0F;
    const auto step = f.BoosterLesson();
    f.Start(*step);  // a local flow: no missed-drop subscription, the rest as usual
    EXPECT_EQ(f.slotHighlights.size(), 1u);
    f.Run(0.5);
    // Drops what the start recorded, so the lists below hold just what finishing causes.
    f.highlights.clear();
    f.slotHighlights.clear();

    auto finish = step->FinishStep();
    f.Run(1.0);  // the fade-out
    // The finish callback runs right after the fade, well before the task ends, so code waiting
    // for the task continues later than code in the callback.
    EXPECT_EQ(f.finished, 1);
    EXPECT_EQ(f.highlights, (std::vector<Highlight>{{false, {}}}));
    EXPECT_TRUE(f.slotHighlights.empty());
    f.Run(1.0);
    EXPECT_EQ(f.slotHighlights, (std::vector<std::pair<int, bool>>{{0, false}}));
    // The first animation is over by now and the lesson has let go of the drag events, although
    // its task is still running.
    f.boosters->OnSelect().Raise(nullptr);  // no longer heard
    EXPECT_TRUE(f.dragSignals.empty());
    EXPECT_FALSE(finish.IsCompleted());
    f.Run(1.0);
    EXPECT_TRUE(finish.IsCompleted());
    // The slot light is switched off a second time at the very end, so a listener must accept a
    // repeated off.
    EXPECT_EQ(f.slotHighlights, (std::vector<std::pair<int, bool>>{{0, false}, {0, false}}));
}

TEST(TutorialSteps, TheBoosterLessonWaitsForTheTileViewsAndNeverForever) {
    {
        SCOPED_TRACE("the views come a few frames late");
        StepsFixture f;
        const auto step = f.BoosterLesson();
        f.Start(*step);
        // 12 frames without views: the lesson neither reports its start nor lights a tile. Once
        // the views are there, 6 more frames are enough for it to go on.
        f.Run(0.2);
        EXPECT_TRUE(f.startedIds.empty());
        EXPECT_TRUE(f.highlights.empty());
        f.GiveTileView({1.0F, 1.0F}, {0.0F, 0.0F, 0.0F});
        f.GiveTileView({1.0F, 2.0F}, {4.0F, 2.0F, 0.0F});
        f.Run(0.1);
        EXPECT_EQ(f.startedIds, std::vector<int>{14});
        // Halfway between (0,0) and (4,2), which shows that the late views were used for the hand.
        EXPECT_EQ(f.popup->Model()->HandEndPosition, (Engine::Scene::Vec3{2.0F, 1.0F, 0.0F}));
    }
    {
        SCOPED_TRACE("the views never come");
        StepsFixture f;
        const auto step = f.BoosterLesson();
        f.Start(*step);
        // Stops half a second before the wait runs out; the next second then ends half a second
        // after it. The limit is thus checked from both sides.
        f.Run(S::TutorialStepGameBoosterUsage::TILE_VIEWS_WAIT_MS / 1000.0 - 0.5);
        EXPECT_TRUE(f.startedIds.empty());
        f.Run(1.0);
        EXPECT_EQ(f.startedIds, std::vector<int>{14});
        // After the wait the lesson goes ahead without the views and still lights its tiles once,
        // so a missing view cannot hold up the tutorial.
        EXPECT_EQ(f.highlights.size(), 1u);
        EXPECT_TRUE(f.log.Contains("have no views"));
    }
    {
        SCOPED_TRACE("disposed while waiting");
        StepsFixture f;
        const auto step = f.BoosterLesson();
        f.Start(*step);
        f.Run(0.1);
        step->Dispose();
        // These views would let a step that was still waiting go on, so the empty recorders below
        // show that disposing ended the wait.
        f.GiveTileView({1.0F, 1.0F}, {});
        f.GiveTileView({1.0F, 2.0F}, {});
        f.Run(6.0);
        EXPECT_TRUE(f.startedIds.empty());
        EXPECT_TRUE(f.highlights.empty());
    }
}

TEST(TutorialSteps, FinishCallbacksSubscribeAndUnsubscribeAndStayWhenThereIsNoPopup) {
    StepsFixture f;
    // This loader makes FinishStep take the path on which no popup is found.
    auto loader = std::make_shared<MatchFakes::UILoader>();  // has no tutorial popup
    S::TutorialStepGameSheepCounter step(loader);
    std::vector<std::string> ran;
    step.SetOnFinishEvent([&] { ran.push_back("set"); });
    const auto kept = step.SubscribeOnFinish([&] { ran.push_back("kept"); });
    const auto dropped = step.SubscribeOnFinish([&] { ran.push_back("dropped"); });
    step.UnsubscribeOnFinish(dropped);
    EXPECT_NE(kept, dropped);
    // A null callback is answered with 0, so a caller can tell it from the IDs given to real ones.
    // Those must differ from each other, or unsubscribing could remove the wrong callback.
    EXPECT_EQ(step.SubscribeOnFinish(nullptr), 0u);

    auto withoutPopup = step.FinishStep();
    // Without a popup there is nothing to fade and the task completes at once, but the callbacks
    // are not run.
    EXPECT_TRUE(withoutPopup.IsCompleted());
    EXPECT_TRUE(ran.empty());

    // Both steps write to the same list, so the exact comparison at the end also shows that the
    // first step's callbacks have still not run.
    S::TutorialStepGameSheepCounter shown(f.uiLoader);
    shown.SetOnFinishEvent([&] { ran.push_back("set"); });
    shown.SubscribeOnFinish([&] { ran.push_back("kept"); });
    shown.SubscribeOnStepStarted([&](int id) { ran.push_back("started " + std::to_string(id)); });
    shown.StartStep();
    auto finish = shown.FinishStep();
    f.Run(1.5);
    ASSERT_TRUE(finish.IsCompleted());
    // The start is reported before finishing begins. After the fade, the callback that was set
    // runs ahead of the one subscribed after it.
    EXPECT_EQ(ran, (std::vector<std::string>{"started 4", "set", "kept"}));
}

}  // namespace

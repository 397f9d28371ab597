/*
 * Builds the surroundings of a finished match so that tests can open the game-over popup and
 * examine its effects. A test calls Make, describes the outcome with Result, opens the popup with
 * ShowFromMatchEnd, then reads the player's record, the reports and the call log. Signals,
 * analytics, live-ops events, screens and the popup's hiding write to one shared log, so their
 * order relative to each other can be checked. Make empties that log, so it has to come before the
 * actions a test wants to see there.
 */
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GamePlay/Match/Boosters/GameplayBoosterService.h"
#include "game/GamePlay/MatchService.h"
#include "game/MVC_UI/Popups/ExitGame/ExitGameController.h"
#include "game/MVC_UI/Popups/GameOver/GameOverController.h"
#include "game/Services/Configs/EndGameColors.h"
#include "game/Services/Configs/Interfaces/IWinStarsConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/Rewards/Animations/RewardComponentTypes.h"
#include "game/Services/Rewards/RewardService.h"
#include "game/Services/Timer/ITimerService.h"
#include "game/Services/User/UserDataEventListener.h"
#include "game/Signals/GameEndedSignal.h"
#include "game/Signals/MainMenuBlockSignal.h"
#include "game/Signals/GameplayFlowSwitchSignal.h"
#include "tests/game/GamePlay/MatchFakes.h"
#include "tests/game/MVC_UI/Popups/PopupFixture.h"
#include "tests/game/Services/ProgressionFakes.h"

// The game-over popup from its real template, with the real reward service and balance listener
// over a new player's record, the real match and in-match booster services, and stand-ins for the
// levels, the clock and the screens it leads to.
namespace RamfoldTests::GameOver {

namespace Popups = QuorvexGames::Ramfold::MVC::Popups;
namespace Services = QuorvexGames::Ramfold::Services;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
namespace Signals = QuorvexGames::Ramfold::Signals;
namespace GamePlay = QuorvexGames::Ramfold::GamePlay;
using Engine::Tasks::Task;
using Services::UILoader::ControllerType;

// The coins and bonus getters read public fields on each call, so a test that changes a field
// affects the next read. The remaining values are fixed.
class WinRewards final : public Configs::IWinRewardsConfig {
public:
    int BarNumber() const override { return 1; }
    int CoinsAmount() const override { return coins; }
    int BonusCoinPerSurvivingSheep() const override { return bonus; }
    int SheepPerAd() const override { return 4; }
    int AdCoinsMultiplier() const override { return 3; }
    int MaxSheepAdsAllowed() const override { return 1; }
    int MaxCoinsAdsAllowed() const override { return 1; }
    int coins = 50;
    int bonus = 10;
};

// Both limits must be given, since the default levels supply none. They are returned as passed,
// with no check that the first is below the second.
class WinStars final : public Configs::IWinStarsConfig {
public:
    WinStars(float first, float second) : first(first), second(second) {}
    int BarNumber() const override { return 1; }
    float FirstStarLimit() const override { return first; }
    float SecondStarLimit() const override { return second; }
    float first;
    float second;
};

// The seven sheep here match the default sheepTotal of Result, so a default match result agrees
// with the level's board.
class Board final : public Configs::IBoardConfig {
public:
    int SheepAmount() const override { return 7; }
    int FormationsAmount() const override { return 3; }
    int MaxSheepPerFormation() const override { return 3; }
    int MaxSingleSheep() const override { return 1; }
};

// The level records a match end reads: a 7-sheep board and the win rewards; no star limits.
inline std::shared_ptr<ProgressionFakes::StubLevelService> MakeLevels() {
    auto levels = std::make_shared<ProgressionFakes::StubLevelService>();
    levels->board = std::make_shared<Board>();
    levels->winRewards = std::make_shared<WinRewards>();
    return levels;
}

// Time stands still until a test assigns a new value to now; ticks and date are both read from it,
// so they cannot disagree. The day rollover answers are constants and do not follow now.
class Clock final : public Services::Timer::ITimerService {
public:
    Engine::Reactive::Event<>& InitTimersHandler() override { return init; }
    Engine::Reactive::Event<>& SaveTimersHandler() override { return save; }
    std::int64_t LastExitTimeTicks() const override { return 0; }
    std::int64_t CurrentTimeTicks() const override { return now.Ticks; }
    void SaveTimers() override {}
    Services::User::Data::DateTime GetCurrentDateTime() const override { return now; }
    Services::User::Data::DateTime GetLastExitDateTime() const override { return {}; }
    double GetSecondsSinceLastLogin() const override { return 0; }
    bool IsNewDayStarted() const override { return false; }
    double GetSecondsUntilNextDayStarts() const override { return 3600; }
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "TimerService"; }

    // 2026-12-26 12:00 as DateTime ticks, and the same instant on the system clock.
    static constexpr std::int64_t NOON_TICKS = 639'338'832'000'000'000;
    static std::chrono::system_clock::time_point Noon() {
        // The ticks up to the Unix epoch are subtracted before multiplying by 100, since a tick is
        // 100 nanoseconds. That leaves 17,982,864,000,000,000 ticks, or 1,798,286,400 seconds,
        // which fits in 64 bits as nanoseconds; multiplying NOON_TICKS first would overflow. The
        // cast is needed because the system clock's own unit varies by platform.
        return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds((NOON_TICKS - 621'355'968'000'000'000) * 100)));
    }
    Services::User::Data::DateTime now{NOON_TICKS};
    Engine::Reactive::Event<> init;
    Engine::Reactive::Event<> save;
};

// Keeps the order of what it is told, for the tests that care about it.
class CallLog {
public:
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    std::vector<std::string> entries;
};

// Filled by position in GameEnded, so the field order here and the braces there must change
// together.
struct GameEndedReport {
    bool isWin;
    // Follows the parameter order with the strings and flags taken out: battleDuration is at index
    // 8, coinsGained at 10 and starsAwarded at 11. The three u, a, c triples fill 12 to 20, making
    // 21 entries.
    std::vector<int> numbers;  // every int parameter in order
    std::string opponentId;
    std::string matchId;
    bool didPlayerStart;
    bool wasStartCalloutShown;
    bool enrich;
};

class Analytics final : public RamfoldTests::NullAnalytics {
public:
    void GameEnded(bool isWin, int freeTiles, int requiredSheep, int totalTiles, int sheepBalanceStart, int sheepLost,
                   int survivingSheep, int moves, int hittingMoves, std::string_view opponentId, int battleDuration,
                   int formations, int coinsGained, int starsAwarded, std::string_view matchId, bool didPlayerStart,
                   bool wasStartCalloutShown, int u0, int a0, int c0, int u1, int a1, int c1, int u2, int a2, int c2,
                   bool enrich) override {
        // The ids arrive as string views, so they are copied into strings that stay valid after
        // the call returns.
        ended.push_back({isWin,
                         {freeTiles, requiredSheep, totalTiles, sheepBalanceStart, sheepLost, survivingSheep, moves,
                          hittingMoves, battleDuration, formations, coinsGained, starsAwarded, u0, a0, c0, u1, a1, c1,
                          u2, a2, c2},
                         std::string(opponentId), std::string(matchId), didPlayerStart, wasStartCalloutShown, enrich});
        // The journal is null until the fixture sets it, so this class also works alone. The entry
        // differs from "GameEnded signal", which lets a test tell the report from the signal.
        if (journal) journal->Add("GameEnded");
    }
    // Clicks reuse the Shown record, with the clicked name first and the context second. They are
    // not written to the journal.
    void Click(std::string_view clicked, std::string_view context, bool enrich) override {
        clicks.push_back({std::string(clicked), std::string(context), enrich});
    }
    std::vector<GameEndedReport> ended;
    std::vector<Shown> clicks;
    CallLog* journal = nullptr;
};

class LiveOps final : public ProgressionFakes::LiveOpsService {
public:
    // The base class handles the event first, then the name alone goes to the journal; the
    // parameters do not appear there.
    void PublishEvent(const std::string& name, const std::optional<Services::LiveOps::EventParameters>& data) override {
        ProgressionFakes::LiveOpsService::PublishEvent(name, data);
        if (journal) journal->Add("PublishEvent " + name);
    }
    CallLog* journal = nullptr;
};

// A screen or popup the loader can show, recording what it is asked.
class FakeScreen : public Services::UILoader::IBaseUIController {
public:
    // The log is held by reference, so it must outlive the screen.
    FakeScreen(std::string name, CallLog& journal) : name(std::move(name)), journal(journal) {}
    bool IsInitialized() const override { return true; }
    void Show(const std::string& source) override { journal.Add(name + " Show " + source); }
    void Hide() override { journal.Add(name + " Hide"); }
    void Dispose() override {}
    void SetModel(std::shared_ptr<QuorvexGames::Ramfold::MVC::BaseUIModel>) override {}
    Task<void> Prepare() override { return Engine::Tasks::CompletedTask(); }
    Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    // The returned view points into this object's name and is valid only while the screen exists
    // and the name is unchanged.
    std::string_view ClassName() const override { return name; }
    std::string name;
    CallLog& journal;
};
// This and Settings add no behaviour. They exist as separate types because Make names each
// neighbour screen by its type.
class MainMenu final : public FakeScreen {
    using FakeScreen::FakeScreen;
};
class Settings final : public FakeScreen {
    using FakeScreen::FakeScreen;
};

// Member order matters. Initialisers use members declared above them, and destruction runs in
// reverse: subscriptions go first, then the popup, then the services, and the call log last, after
// those that write to it.
struct GameOverFixture : RamfoldTests::Popups::PopupFixture {
    GameOverFixture() {
        Services::Rewards::Animations::RegisterRewardComponents(*registry);
        // The signals are declared on the bus before the subscriptions below are made.
        bus->DeclareSignal<Signals::GameplayFlowSwitchSignal>();
        bus->DeclareSignal<Signals::GameEndedSignal>();
        bus->DeclareSignal<Signals::MainMenuBlockSignal>();
        analytics->journal = &calls;
        liveOps->journal = &calls;
        configs->Provide<Configs::IEndGameScreenConfig>([](int) { return std::make_shared<Colours>(); });
        listener->Initialize();
        // EXPECT is used because GoogleTest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(Finish(rewards->InitializeAsync()).IsCompletedSuccessfully());
        // Subscribing after the reward service has started keeps changes made during start-up out
        // of currency.
        _currency = listener->CurrencyChanged().Subscribe(
            [this](const Services::User::CurrencyData& d) { currency.push_back(d); });
        // Any provider other than Tutorial is logged as "Flow Local".
        _flow = bus->SubscribeScoped<Signals::GameplayFlowSwitchSignal>([this](const Signals::GameplayFlowSwitchSignal& s) {
            calls.Add(s.ProviderType == Signals::GameplayFlowProviderType::Tutorial ? "Flow Tutorial" : "Flow Local");
        });
        _ended = bus->SubscribeScoped<Signals::GameEndedSignal>(
            [this](const Signals::GameEndedSignal&) { calls.Add("GameEnded signal"); });
        _reset = match->ResetFields().Subscribe([this] { calls.Add("ResetFields"); });
        uiLoader->AddScreen(mainMenu);
        uiLoader->AddScreen(settings);
    }
    // The popup goes first, while the services it was given still work, and is skipped if Make was
    // not called. The screens are taken off the loader because it belongs to the base and outlives
    // them. The listener goes last, since boosters and rewards were both built with it.
    ~GameOverFixture() {
        if (gameOver) gameOver->Dispose();
        uiLoader->RemoveScreen(mainMenu);
        uiLoader->RemoveScreen(settings);
        boosters->Dispose();
        rewards->Dispose();
        listener->Dispose();
    }

    // Deriving gives access to the inherited colour fields. The three colours differ, so a test
    // can tell from a button which field was used.
    class Colours final : public Configs::EndGameColors {
    public:
        Colours() {
            _loseAdSheepColor = Configs::ButtonColor::red;
            _winAdCoinColor = Configs::ButtonColor::green;
            _winAdSheepColor = Configs::ButtonColor::purple;
        }
    };

    // The fixture keeps ownership of the returned popup. Passing false leaves it uninitialised,
    // for tests of that state.
    Popups::GameOverController& Make(bool initialize = true) {
        gameOver = std::make_unique<Popups::GameOverController>(
            canvas->Ref(), uiLoader, assetLoader, configs, match, boosters, clock, analytics, rewards, ShippedColours(),
            QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::LocalAssetJson::Load<
                Services::Rewards::Animations::RewardSpriteDatabase>(),
            levels, liveOps, users, listener, bus,
            Popups::GameOverController::NeighbourScreens{ControllerType::Of<MainMenu>(), ControllerType::Of<Settings>()});
        // OnHide belongs to the view, so the hook is added once Initialize has run; without it no
        // "GameOver Hide" entry is logged.
        if (initialize) {
            Initialize(*gameOver);
            _hidden = gameOver->View()->OnHide.Subscribe([this] { calls.Add("GameOver Hide"); });
        }
        calls.entries.clear();
        return *gameOver;
    }

    // A match result on a field of `total` free tiles, `left` of them never shot.
    void Result(bool won, int left, int total, int survived, int sheepTotal = 7) {
        // For example, Result(true, 4, 10, 3) is a win with 4 of 10 free tiles left and 3 of 7
        // sheep surviving, so 4 were lost.
        GamePlay::Data::GameOverData data;
        data.IsWinner = won;
        data.NonSheepTilesLeft = left;
        data.NonSheepTilesTotal = total;
        data.SheepSurvivedAmount = survived;
        data.SheepTotalAmount = sheepTotal;
        data.BotDifficulty = "EasyBot";
        // Shots, hits and turns all differ, so a report that mixes them up shows a wrong number.
        data.PlayerShots = 12;
        data.PlayerHits = 5;
        data.UserTurns = 9;
        data.WasStartCalloutShown = true;
        // The start equals the clock's initial time, so the match has lasted no time until a test
        // moves now forward.
        data.MatchStartedTime = Clock::Noon();
        match->SetGameOverData(data);
    }
    // As the end of the match opens it.
    void ShowFromMatchEnd() {
        // The loader is asked for the interface, not the concrete controller, so this also checks
        // that the popup can be found that way.
        auto* shown = uiLoader->ShowPopup<QuorvexGames::Ramfold::MVC::Screens::Game::IGameOverController>("Not_Set");
        ASSERT_NE(shown, nullptr);
    }
    // The view can be null after Make(false), and that counts as not shown. Make itself must have
    // been called.
    bool Shown() const { return gameOver->View() != nullptr && gameOver->View()->GetNode().ActiveSelf(); }
    std::shared_ptr<Services::User::Data::IUserProfile> Profile() const { return users->Profile(); }
    int Flock() const { return Profile()->Energy()->GetAmount(); }
    std::int64_t Coins() const { return Profile()->Coins()->GetAmount(); }
    // Gives 1 or 0 per star in the view's order, so three stars with the last one off read as {1,
    // 1, 0}.
    std::vector<int> StarsShown() const {
        std::vector<int> shown;
        for (auto* star : gameOver->View()->StarObjects()) shown.push_back(star->ActiveSelf() ? 1 : 0);
        return shown;
    }

    CallLog calls;
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<ProgressionFakes::StubLevelService> levels = MakeLevels();
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    std::shared_ptr<LiveOps> liveOps = std::make_shared<LiveOps>();
    std::shared_ptr<Services::User::UserDataEventListener> listener = std::make_shared<Services::User::UserDataEventListener>(
        users, levels, std::make_shared<Configs::Providers::LocalConfig::ScriptableData::BoostersData>());
    std::shared_ptr<Services::Rewards::RewardService> rewards =
        std::make_shared<Services::Rewards::RewardService>(levels, users, nullptr, bus, listener, nullptr);
    std::shared_ptr<MatchFakes::ProviderFactory> flows = std::make_shared<MatchFakes::ProviderFactory>();
    // The match gets its own level and live-ops fakes, not the fixture's, so events it publishes
    // through them do not appear in calls.
    std::shared_ptr<GamePlay::MatchService> match = std::make_shared<GamePlay::MatchService>(
        users, std::make_shared<MatchFakes::InternetChecker>(), flows, bus,
        std::make_shared<GamePlay::TimeManagement::GameplayTimeService>(), std::make_shared<MatchFakes::LevelService>(),
        std::make_shared<ProgressionFakes::LiveOpsService>());
    std::shared_ptr<GamePlay::GameplayBoosterService> boosters =
        std::make_shared<GamePlay::GameplayBoosterService>(match, nullptr, nullptr, listener);
    MainMenu mainMenu{"MainMenu", calls};
    Settings settings{"Settings", calls};
    std::unique_ptr<Popups::GameOverController> gameOver;
    std::vector<Services::User::CurrencyData> currency;

private:
    // These callbacks write to calls and currency through the fixture, so they are declared last
    // in order to be released before either is destroyed.
    Engine::Reactive::Event<const Services::User::CurrencyData&>::Subscription _currency;
    Engine::Reactive::Disposable _flow;
    Engine::Reactive::Disposable _ended;
    Engine::Reactive::Event<>::Subscription _reset;
    Engine::Reactive::Event<>::Subscription _hidden;
};

}  // namespace RamfoldTests::GameOver

/*
 * Lets a test play the part of the game flow: calls from the match service are written to
 * journals, and the answers are events the test raises itself. The factory keeps the providers it
 * hands out, so a test can reach the current one and still inspect a replaced one. The fixture
 * builds the service from these parts on a clock that moves when the test advances it. A provider
 * exists once the service has been initialized, so that comes before raising or reading anything
 * on it.
 */
#pragma once

// Recording stand-ins for what the match service and the match states talk to,
// and a fixture that wires a match service to them on the manual clock.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/MatchService.h"
#include "game/Services/Configs/Interfaces/IWinRewardsConfig.h"
#include "game/Signals/GameplayFlowSwitchSignal.h"
#include "tests/game/GamePlay/FieldPicture.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace MatchFakes {

namespace GamePlay = QuorvexGames::Ramfold::GamePlay;
namespace GameFlow = QuorvexGames::Ramfold::GamePlay::GameFlow;
namespace Data = QuorvexGames::Ramfold::GamePlay::Data;
namespace Signals = QuorvexGames::Ramfold::Signals;
namespace Services = QuorvexGames::Ramfold::Services;

// Has to equal the id that the fake user service gives its new player, since the service takes its
// user id from there.
inline const std::string USER = "player-1";
inline const std::string BOT = "bot";

// The player id names the owner of the field shot at, not the shooter: a shot by the user carries
// the bot's id.
struct ShotCall {
    std::string playerId;
    std::vector<Data::Vector2> coordinates;
    bool isBoosted = false;
};

// Journals every call; the test raises its events by hand.
class RecordingFlowProvider final : public GameFlow::IGameFlowProvider {
public:
    explicit RecordingFlowProvider(Signals::GameplayFlowProviderType type) : type(type) {}
    // The bus belongs to the provider, so a replaced provider keeps its own subscriber count and a
    // test can check that it fell to zero.
    GameFlow::GameEventBus& EventBus() override { return _bus; }
    // The callback is dropped without being called; code that waits for it gets no answer from
    // this provider.
    void SetGameData(std::shared_ptr<const Data::PreGameData>, std::function<void()>) override {
        calls.push_back("SetGameData");
    }
    std::shared_ptr<QuorvexGames::Ramfold::Player::IPlayerGameData> GetOpponent() override { return nullptr; }
    void ApplyGameData() override { calls.push_back("ApplyGameData"); }
    void ClearGameData() override { calls.push_back("ClearGameData"); }
    // Completes at once and finds nobody. A test raises the events that would follow a search
    // itself.
    Engine::Tasks::Task<void> Search() override {
        calls.push_back("Search");
        return Engine::Tasks::CompletedTask();
    }
    void StartGame() override { calls.push_back("StartGame"); }
    void StartPreGameCallout() override { calls.push_back("StartPreGameCallout"); }
    void PrepareCallout() override { calls.push_back("PrepareCallout"); }
    // The id is joined to the name with one space, and tests compare the whole text, as in "Join
    // player-1".
    void Join(const std::string& playerId) override { calls.push_back("Join " + playerId); }
    void Leave(const std::string& playerId) override { calls.push_back("Leave " + playerId); }
    // Shots have a journal of their own, so their order relative to the entries in calls is not
    // recorded.
    void Shot(const std::string& playerId, const std::vector<Data::Vector2>& coordinates, bool isBoosted) override {
        shots.push_back({playerId, coordinates, isBoosted});
        // Called after the shot is stored, with a reference into the vector. A callback that leads
        // to another shot has to copy what it needs first, because the vector may move its
        // elements when it grows.
        if (onShot) onShot(shots.back());
    }
    void MatchEnded(const std::string& winnerId) override { calls.push_back("MatchEnded " + winnerId); }
    void CancelSearch() override { calls.push_back("CancelSearch"); }
    void SetPaused(bool paused) override { pauses.push_back(paused); }
    // Returns -1 for a player not in the map, which keeps "unknown" apart from a real total of 0.
    int SheepTotal(const std::string& playerId) const override {
        const auto found = sheepTotals.find(playerId);
        return found == sheepTotals.end() ? -1 : found->second;
    }
    // Counted rather than flagged, so a test can tell one disposal from two.
    void Dispose() override { ++disposed; }

    // The caller names the event type and the arguments go to its constructor:
    // Raise<GameFlow::PlayerMove>(BOT, 15) builds a PlayerMove from those two values and puts it
    // on the bus as a shared constant object.
    template <class T, class... Args>
    void Raise(Args&&... args) {
        _bus.Raise(std::make_shared<const T>(std::forward<Args>(args)...));
    }

    Signals::GameplayFlowProviderType type;
    std::vector<std::string> calls;
    std::vector<ShotCall> shots;
    // Lets a test answer a shot during the call, as a real flow does.
    std::function<void(const ShotCall&)> onShot;
    // One entry for each call, so a repeated pause without a resume between shows as two equal
    // values in a row.
    std::vector<bool> pauses;
    // What the flow knows of each field's sheep; a player not listed is unknown.
    std::map<std::string, int> sheepTotals;
    int disposed = 0;

private:
    GameFlow::GameEventBus _bus;
};

class ProviderFactory final : public GamePlay::IGameFlowProviderFactory {
public:
    // Makes a new provider on each call, whatever the type, and remembers it under its concrete
    // class, so tests reach the journals without a cast.
    std::shared_ptr<GameFlow::IGameFlowProvider> Create(Signals::GameplayFlowProviderType type) override {
        auto provider = std::make_shared<RecordingFlowProvider>(type);
        created.push_back(provider);
        return provider;
    }
    // Null until the service has asked for its first provider.
    std::shared_ptr<RecordingFlowProvider> Last() const { return created.empty() ? nullptr : created.back(); }
    // Also keeps replaced providers alive, so their disposal count can be read after the service
    // has let go of them.
    std::vector<std::shared_ptr<RecordingFlowProvider>> created;
};

// Reports a working connection on every query. A test changes the network by raising the status
// event, which leaves the query results as they are.
class InternetChecker final : public Services::InternetChecker::IInternetChecker {
public:
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "InternetChecker"; }
    Engine::Reactive::Event<bool>& InternetStatus() override { return status; }
    bool IsAvailable() const override { return true; }
    bool IsInternetAvailable() const override { return true; }
    Engine::Tasks::Task<void> CheckInternet(int) override { return Engine::Tasks::CompletedTask(); }
    void SetRetryInternetAvailability(bool) override {}
    Engine::Reactive::Event<bool> status;
};

// The bonus is the one value a test chooses; 0 makes the end-of-game callout leave out its coins
// step.
class WinRewards final : public Services::Configs::IWinRewardsConfig {
public:
    explicit WinRewards(int bonus) : bonus(bonus) {}
    int BarNumber() const override { return 1; }
    int CoinsAmount() const override { return 10; }
    int BonusCoinPerSurvivingSheep() const override { return bonus; }
    int SheepPerAd() const override { return 0; }
    int AdCoinsMultiplier() const override { return 0; }
    int MaxSheepAdsAllowed() const override { return 0; }
    int MaxCoinsAdsAllowed() const override { return 0; }
    int bonus;
};

// Only the win rewards matter to the match.
class LevelService final : public Services::LevelStars::ILevelService {
public:
    using Task = Engine::Tasks::Task<void>;
    Task InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "LevelService"; }
    // Shares one event with ConfigurationsUpdated, so raising it would reach the subscribers of
    // both.
    Engine::Reactive::Event<>& LevelUp() override { return _event; }
    Engine::Reactive::Event<>& ConfigurationsUpdated() override { return _event; }
    Task GainStars(int) override { return Engine::Tasks::CompletedTask(); }
    std::pair<int, int> GetCurrentStarsProgress() override { return {0, 0}; }
    int GetCurrentLevelId() const override { return 1; }
    std::shared_ptr<Services::Configs::ISheepConfig> GetSheepConfig() const override { return nullptr; }
    std::shared_ptr<Services::Configs::IBoardConfig> GetBoardConfig() const override { return nullptr; }
    std::shared_ptr<Services::Configs::IBotConfig> GetBotConfig() const override { return nullptr; }
    // Reads the member at the time of the call, so a test can replace the rewards after the
    // service has been built.
    std::shared_ptr<Services::Configs::IWinRewardsConfig> GetWinRewardsConfig() const override { return winRewards; }
    std::shared_ptr<Services::Configs::IWinStarsConfig> GetWinStarsPercentage() const override { return nullptr; }
    std::shared_ptr<Services::Configs::ILevelUpRewardsConfig> GetLevelUpRewardsConfig() const override {
        return nullptr;
    }
    std::shared_ptr<Services::Configs::ILevelUpRewardsConfig> GetPreviousLevelUpRewardsConfig() const override {
        return nullptr;
    }
    std::shared_ptr<Services::Configs::IBattleFieldLayoutConfig> GetBattleFieldConfig() const override {
        return nullptr;
    }
    std::shared_ptr<Services::Configs::IBoostersConfig> GetBoostersConfig() const override { return nullptr; }
    Task RefreshFullConfigurations() override { return Engine::Tasks::CompletedTask(); }

    std::shared_ptr<Services::Configs::IWinRewardsConfig> winRewards = std::make_shared<WinRewards>(5);

private:
    Engine::Reactive::Event<> _event;
};

// A match service on the manual clock with recording collaborators.
class MatchFixture {
public:
    // The members below are already built when this body runs. The signal is declared before the
    // service is made, so the service finds it on the bus.
    MatchFixture() {
        bus->DeclareSignal<Signals::GameplayFlowSwitchSignal>();
        service = std::make_shared<GamePlay::MatchService>(users, internet, factory, bus, times, levels, liveOps);
    }
    virtual ~MatchFixture() = default;

    std::shared_ptr<RecordingFlowProvider> Provider() const { return factory->Last(); }

    // Start-up plus a joined user field and bot field, the bot's field active.
    void JoinFields(const std::string& userPicture, const std::string& botPicture) {
        // Initializing comes first because it makes the provider that Start then calls to apply
        // the data and join the user.
        auto start = service->InitializeAsync();
        service->Start();
        // The recording provider answers Join with no event, so the fields are put in by hand: the
        // user's first, then the bot's, whose size becomes the board size.
        service->FieldDatas().push_back(RamfoldTests::MakeField(userPicture, USER));
        service->FieldDatas().push_back(RamfoldTests::MakeField(botPicture, BOT));
        service->SetBoardSize(GamePlay::Extensions::FieldDataExtension::GetSize(*service->FieldDatas().back()));
        service->CreateProperties();
        // Takes the player to move and makes the opposite field active, so it needs both fields in
        // place.
        service->SetNextField(USER);
    }

    // Counts events with exactly this name since the fixture was built; nothing here resets the
    // list, so later checks expect running totals.
    int Published(const std::string& name) const {
        int count = 0;
        for (const auto& e : liveOps->events) count += e.name == name ? 1 : 0;
        return count;
    }

    // Declared first and therefore destroyed last: the scoped registration below and the service
    // both go before the loop they use.
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Log::Capture log;
    std::shared_ptr<Engine::DI::SignalBus> bus = std::make_shared<Engine::DI::SignalBus>();
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<InternetChecker> internet = std::make_shared<InternetChecker>();
    std::shared_ptr<ProviderFactory> factory = std::make_shared<ProviderFactory>();
    std::shared_ptr<GamePlay::TimeManagement::GameplayTimeService> times =
        std::make_shared<GamePlay::TimeManagement::GameplayTimeService>();
    std::shared_ptr<LevelService> levels = std::make_shared<LevelService>();
    std::shared_ptr<ProgressionFakes::LiveOpsService> liveOps = std::make_shared<ProgressionFakes::LiveOpsService>();
    // Last in the list, because the constructor passes it the collaborators above; the fixture's
    // reference to it is also the first to be released.
    std::shared_ptr<GamePlay::MatchService> service;
};

}  // namespace MatchFakes

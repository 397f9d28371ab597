/*
 * Plays a whole local match without screens, network or real time. LocalFlowFixture wires a
 * LocalGameFlowProvider to fake services, subscribes to its event bus and answers each event with
 * the provider call that comes next. Start supplies the user's field and begins the search; after
 * that, time moves only when a test steps the loop, usually through RunUntil. Tests queue shots
 * for the user and the scripted bot, then inspect the recorded events and the final result.
 */
#pragma once

// A local match on the manual clock: scripted bot, fixed fields, and a driver that
// calls the provider the way the match service and the versus screen do.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Random/Random.h"
#include "game/GamePlay/GameFlowProvider/GameEvents.h"
#include "game/GamePlay/GameFlowProvider/LocalGameFlowProvider.h"
#include "game/Player/Player.h"
#include "tests/game/GamePlay/FieldPicture.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace LocalFlowTests {

namespace Data = QuorvexGames::Ramfold::GamePlay::Data;
namespace Flow = QuorvexGames::Ramfold::GamePlay::GameFlow;
namespace Bots = QuorvexGames::Ramfold::Services::BotService;
namespace ConfigsNs = QuorvexGames::Ramfold::Services::Configs;
using UserDateTime = QuorvexGames::Ramfold::Services::User::Data::DateTime;

// What the match screens would publish: a switch wait and a pre-game animation.
struct GameplayTimes final : QuorvexGames::Ramfold::GamePlay::TimeManagement::GameplayTimeService {
    GameplayTimes() {
        SwitchPlayerTimeInMilliSeconds = 500;
        GameStartTimeInMilliSeconds = 1000;
    }
};

// 2024-01-01 00:00 as DateTime ticks.
constexpr std::int64_t CLOCK_TICKS = 638'396'640'000'000'000;

// Time here stands still however far the loop is stepped, so a duration measured between two
// readings of this clock is zero.
struct FixedClock final : QuorvexGames::Ramfold::Services::Timer::ITimerService {
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "TimerService"; }
    // Both handlers return the same event, so raising one also reaches listeners of the other.
    Engine::Reactive::Event<>& InitTimersHandler() override { return handler; }
    Engine::Reactive::Event<>& SaveTimersHandler() override { return handler; }
    std::int64_t LastExitTimeTicks() const override { return CLOCK_TICKS; }
    std::int64_t CurrentTimeTicks() const override { return CLOCK_TICKS; }
    void SaveTimers() override {}
    UserDateTime GetCurrentDateTime() const override { return {CLOCK_TICKS}; }
    UserDateTime GetLastExitDateTime() const override { return {CLOCK_TICKS}; }
    double GetSecondsSinceLastLogin() const override { return 0; }
    bool IsNewDayStarted() const override { return false; }
    double GetSecondsUntilNextDayStarts() const override { return 3600; }
    Engine::Reactive::Event<> handler;
};

// Move time and lose limit vary by test, while the level for changing bot complexity stays fixed
// at 3.
struct GameConfig final : ConfigsNs::IGameConfig {
    GameConfig(int move, int limit) : moveTime(move), loseLimit(limit) {}
    int MoveTimeLeft() const override { return moveTime; }
    int TechnicalMovesLoseLimit() const override { return loseLimit; }
    int LevelWhenChangeBotComplexity() const override { return 3; }
    int moveTime;
    int loseLimit;
};

// Shoots a queue of coordinates, then far outside the field.
struct ScriptedBot final : Bots::IBot {
    int GetMoveDelay(bool) override { return delayMs; }
    Data::Vector2 GetShotCoordinates() override {
        // Checked first because front() on an empty queue is undefined. A bot whose script has run
        // out still answers, with a position outside the small test fields.
        if (shots.empty()) return {99, 99};
        const Data::Vector2 next = shots.front();
        shots.pop_front();
        return next;
    }
    // Results are kept in the order they are reported, so a test can see what the bot was told
    // about its shots.
    void SetLastShotResult(Data::TileDataPtr tileData) override { results.push_back(std::move(tileData)); }
    std::deque<Data::Vector2> shots;
    std::vector<Data::TileDataPtr> results;
    int delayMs = 1000;
};

// The bot's identity and field are fixed; the behaviour is the scripted bot.
struct FakeBotService final : Bots::IBotService {
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "BotService"; }
    Engine::Tasks::Task<Bots::GameplayBotWithField> GetGameplayBot() override {
        // Zero skips the wait altogether; a positive value keeps the search pending until the loop
        // has been stepped that far. The bot's picture is read after the wait.
        if (botDelayMs > 0) {
            auto wait = Engine::Tasks::Delay(botDelayMs);
            co_await std::move(wait);
        }
        auto player = std::make_shared<QuorvexGames::Ramfold::Player::Player>();
        player->SetUserId("bot");
        player->SetName("Shep");
        co_return Bots::GameplayBotWithField{std::make_shared<Bots::GameplayBot>(player, nullptr),
                                             std::make_shared<Data::UserFieldData>("bot", RamfoldTests::MakeGrid(botPicture))};
    }
    Engine::Tasks::Task<std::shared_ptr<Bots::IBot>> GetBot(Data::FieldDataPtr fieldData, float winRate) override {
        // The arguments are stored for tests to check. An empty askedWinRate means no bot was
        // requested, which a plain 0 could not show.
        askedField = fieldData;
        askedWinRate = winRate;
        // Returns the same object that the test holds through this member, so shots queued there
        // reach the bot even after the match has begun.
        co_return behaviour;
    }
    std::string botPicture = "S.\n..";
    std::shared_ptr<ScriptedBot> behaviour = std::make_shared<ScriptedBot>();
    Data::FieldDataPtr askedField;
    std::optional<float> askedWinRate;
    int botDelayMs = 0;
};

// A seed under which the first draw of the match (after the search wait) lets the user start, or not.
inline std::uint64_t SeedWhereUserStarts(bool userStarts) {
    for (std::uint64_t seed = 1;; ++seed) {
        Engine::Random::InitState(seed);
        (void)Engine::Random::Range(1.5F, 4.0F);
        const bool user = Engine::Random::Value() <= Flow::LocalGameFlowProvider::CHANCE_FOR_PLAYER_TO_START;
        if (user == userStarts) {
            // The trial used up two draws, so the generator is rewound and the match sees them
            // again. Nothing else may draw between this call and the search.
            Engine::Random::InitState(seed);
            return seed;
        }
    }
}

// Gives events short labels so that a whole match can be compared as a list of strings. Some
// labels carry a player id or the time left, as in "PlayerMove:bot", and an event of an unlisted
// class becomes "?".
inline std::string EventName(const Flow::GameEventPtr& e) {
    if (Flow::As<Flow::StartSearch>(e)) return "StartSearch";
    if (Flow::As<Flow::SearchCancelled>(e)) return "SearchCancelled";
    if (const auto* j = Flow::As<Flow::PlayerJoined>(e)) return "PlayerJoined:" + j->FieldData->UserId;
    if (Flow::As<Flow::MatchStart>(e)) return "MatchStart";
    if (const auto* s = Flow::As<Flow::SetPlayer>(e)) return "SetPlayer:" + s->PlayerId;
    if (const auto* p = Flow::As<Flow::PrepareStart>(e)) return "PrepareStart:" + std::to_string(p->TimeLeft);
    if (Flow::As<Flow::PrepareGame>(e)) return "PrepareGame";
    if (const auto* m = Flow::As<Flow::PlayerMove>(e)) return "PlayerMove:" + m->PlayerId;
    if (const auto* r = Flow::As<Flow::ShotResult>(e)) return "ShotResult:" + r->PlayerId;
    if (Flow::As<Flow::MatchEnded>(e)) return "MatchEnded";
    return "?";
}

struct LocalFlowFixture {
    // Member order matters. The loop comes first and is made current before the services are
    // built, and since members are destroyed in reverse, the subscription goes first and the loop
    // last.
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Log::Capture log;
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<FakeBotService> bots = std::make_shared<FakeBotService>();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<GameplayTimes> times = std::make_shared<GameplayTimes>();
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::shared_ptr<Flow::LocalGameFlowProvider> flow;
    std::vector<Flow::GameEventPtr> events;
    std::optional<Data::GameOverData> result;
    // The shots the scripted user makes on its moves, (row, column) on the bot's field.
    std::deque<Data::Vector2> userShots;
    int userShotAfterMs = 800;
    bool gameReady = false;
    Engine::Reactive::Event<Flow::GameEventPtr>::Subscription subscription;

    explicit LocalFlowFixture(int moveTime = 10, int loseLimit = 2) {
        // The numbers are captured by value because the factory can run after this constructor's
        // parameters are gone.
        configs->Provide<ConfigsNs::IGameConfig>(
            [moveTime, loseLimit](int) { return std::make_shared<GameConfig>(moveTime, loseLimit); });
        flow = std::make_shared<Flow::LocalGameFlowProvider>(users, bots, configs, times, clock);
        // Subscribed before any search starts, so the record begins with the first event. The
        // listener holds this fixture's address, so the fixture must not be copied or moved.
        subscription = flow->EventBus().Subscribe([this](const Flow::GameEventPtr& e) { OnEvent(e); });
    }
    // The destructor body runs before the members are destroyed, so the provider is disposed while
    // the loop and the services still exist.
    ~LocalFlowFixture() { flow->Dispose(); }

    std::string UserId() const { return users->Profile()->UserId().value_or(""); }

    // The match service, the states facade and the versus screen in one.
    void OnEvent(const Flow::GameEventPtr& e) {
        // Recorded before reacting, because the calls below may raise further events from inside
        // this one; the list then keeps the order in which events were raised.
        events.push_back(e);
        if (Flow::As<Flow::StartSearch>(e)) {
            flow->ApplyGameData();
            flow->Join(UserId());
        } else if (Flow::As<Flow::MatchStart>(e)) {
            flow->PrepareCallout();
            flow->StartPreGameCallout();
        } else if (Flow::As<Flow::PrepareGame>(e)) {
            flow->StartGame();
        } else if (const auto* move = Flow::As<Flow::PlayerMove>(e)) {
            // Moves by the bot are ignored, as the scripted bot answers those. With no shots
            // queued the user does nothing, which is how a test lets a move run out.
            if (move->PlayerId == UserId() && !userShots.empty()) {
                const Data::Vector2 at = userShots.front();
                userShots.pop_front();
                // Converts milliseconds to seconds: 800 / 1000.0 is 0.8, while integer division
                // would give 0. The position is copied into the callback because the local is gone
                // when it runs.
                loop.ScheduleAfter(userShotAfterMs / 1000.0, Engine::Loop::TimeBase::Scaled,
                                   [this, at] { flow->Shot("bot", {at}, false); });
            }
        } else if (const auto* ended = Flow::As<Flow::MatchEnded>(e)) {
            result = ended->GameOverData;
        }
    }

    // SetGameData with the user's field picture, then Search.
    void Start(const std::string& userPicture) {
        auto pre = std::make_shared<Data::PreGameData>();
        pre->AddUser(std::make_shared<Data::UserFieldData>(UserId(), RamfoldTests::MakeGrid(userPicture)));
        // Only the user's field is supplied here; the opponent's comes from the bot service during
        // the search.
        flow->SetGameData(pre, [this] { gameReady = true; });
        // The task is not awaited, since progress is followed through events as the loop is
        // stepped.
        auto search = flow->Search();
        (void)search;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(EventName(e));
        return names;
    }
    // The label must match in full, so "PlayerMove" alone counts nothing while "PlayerMove:bot"
    // counts the bot's moves.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += EventName(e) == name ? 1 : 0;
        return n;
    }
    template <class T>
    const T* Last() const {
        // Searches from the newest event back. The result points into an event held by the list,
        // so it must not be used after the list is cleared; null means no such event was raised.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (const T* found = Flow::As<T>(*it)) return found;
        return nullptr;
    }
    // Steps the clock until the predicate holds, at most maxMs.
    bool RunUntil(const std::function<bool()>& done, double maxMs = 120000) {
        // Here t counts milliseconds while Step takes seconds, and both advance by one sixtieth of
        // a second. The default limit is about 7200 steps. The condition is tested before each
        // step and once more at the end, so it must be safe to call repeatedly.
        for (double t = 0; t < maxMs && !done(); t += 1000.0 / 60.0) loop.Step(1.0 / 60.0);
        return done();
    }
};

}  // namespace LocalFlowTests

/*
 * Runs a match by answering the game flow's events on a loop that is stepped by hand. LevelFixture
 * reads one level's records and builds the services that matches share. PlayMatch wraps the real
 * bot service to force a strength, subscribes to the event bus, hands over the user's field and
 * steps frames until the match ends. The event handler both moves the match forward and checks the
 * reported tiles, and the totals are counted afterwards into a MatchOutcome. One seed drives the
 * fields, the bot and the scripted picks.
 */
#pragma once

// Complete headless matches on the shipped tuning content: the real bot service makes the
// bot and its field from the level's records, the chosen strength plays, and a scripted
// user shoots the first (or a random) tile it has not uncovered yet.

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Settings/ContentDirectory.h"
#include "game/CoreUtilities/EnumUtils.h"
#include "game/GamePlay/Extensions/FieldDataExtension.h"
#include "game/GamePlay/Extensions/MatchServiceUtility.h"
#include "game/GamePlay/Extensions/TileDataExtension.h"
#include "game/Services/Configs/Interfaces/MoveType.h"
#include "game/Player/ProfileAvatarsDatabase.h"
#include "game/Services/BotService/BotService.h"
#include "game/Services/BotService/EasyBot.h"
#include "game/Services/BotService/HardBot.h"
#include "game/Services/BotService/MediumBot.h"
#include "game/Services/Configs/Interfaces/IBotConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/Shuffle/Shuffle.h"
#include "tests/game/Fixtures/FakeConfigs.h"
#include "tests/game/GamePlay/GameFlowProvider/LocalFlowFixture.h"

namespace TuningMatch {

namespace Data = QuorvexGames::Ramfold::GamePlay::Data;
namespace Flow = QuorvexGames::Ramfold::GamePlay::GameFlow;
namespace Bots = QuorvexGames::Ramfold::Services::BotService;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
using nlohmann::json;

// Opens and parses the file again at each call. A missing file throws here and a missing "records"
// key throws in at(). The result is a copy, since the parsed document is a temporary.
inline json LiveRecords(const std::string& key) {
    std::ifstream in(Engine::Settings::ContentDirectory() / "config" / "live" / (key + ".json"));
    if (!in) throw std::runtime_error("tuning content missing: " + key);
    return json::parse(in).at("records");
}

// Record n serves level n; later levels take the last one.
inline json ByPosition(const json& records, int level) {
    // Level 1 reads index 0; with 5 records, level 9 gives min(8, 4) = 4. Levels start at 1. With
    // an empty list size() - 1 wraps to a huge number, the level's own index is used and at()
    // throws.
    const auto index = std::min<std::size_t>(static_cast<std::size_t>(level - 1), records.size() - 1);
    return records.at(index);
}

struct GameConfig final : Configs::IGameConfig {
    int MoveTimeLeft() const override { return move; }
    int TechnicalMovesLoseLimit() const override { return limit; }
    int LevelWhenChangeBotComplexity() const override { return balancerLevel; }
    // Not const, because LevelContent creates the object first and fills in the values afterwards.
    int move = 0, limit = 0, balancerLevel = 0;
};

struct BotConfig final : Configs::IBotConfig {
    float EasyBotLimit() const override { return easy; }
    float MediumBotLimit() const override { return medium; }
    float HardBotLimit() const override { return hard; }
    // LevelContent reads three limits, so the super hard one answers with the hard limit.
    float SuperHardBotLimit() const override { return hard; }
    float easy = 0, medium = 0, hard = 0;
};

// The records of one level, read straight from the live content files.
struct LevelContent {
    std::shared_ptr<RamfoldTests::FakeBoardConfig> board;
    std::shared_ptr<RamfoldTests::FakeLayoutConfig> layout;
    std::shared_ptr<GameConfig> game = std::make_shared<GameConfig>();
    std::shared_ptr<BotConfig> bot = std::make_shared<BotConfig>();
    std::shared_ptr<RamfoldTests::FakeBotEvaluationConfig> evaluation;
    std::shared_ptr<RamfoldTests::FakeEasyBotInitialPhaseConfig> initialPhase;

    // The files are matched to a level in different ways. Board and game records go by position,
    // with the last one serving later levels; bot limits and layout columns carry an explicit
    // level number; the evaluation and miss tables are loaded whole for any level. A missing file
    // or field throws, so no half-filled object comes out.
    explicit LevelContent(int level) {
        const json b = ByPosition(LiveRecords("BoardConfig"), level);
        board = std::make_shared<RamfoldTests::FakeBoardConfig>(b.at("FormationsAmount"), b.at("SheepAmount"),
                                                               b.at("MaxSheepPerFormation"), b.at("MaxSingleSheep"));
        const json g = ByPosition(LiveRecords("GameConfigConfigsV1"), level);
        game->move = g.at("moveTimeLeft");
        game->limit = g.at("technicalMovesLoseLimit");
        game->balancerLevel = g.at("levelWhenChangeBotComplexity");
        for (const json& r : LiveRecords("botLevel")) {
            // Without a matching record the three limits stay 0. The loop does not stop at a
            // match, so the last one wins.
            if (r.at("BarNumber") != level) continue;
            bot->easy = r.at("EasyBotLimit");
            bot->medium = r.at("MediumBotLimit");
            bot->hard = r.at("HardBotLimit");
        }
        RamfoldTests::FakeBotEvaluationConfig::Map evaluations;
        for (const json& r : LiveRecords("BotEvaluationConfig")) {
            // ParseEnum ignores letter case and throws on an unknown name, so a misspelt record
            // stops the load instead of being skipped.
            const auto complexity =
                QuorvexGames::Ramfold::CoreUtilities::EnumUtils::ParseEnum<Configs::Complexity>(r.at("difficultyId").get<std::string>());
            const auto moveType =
                QuorvexGames::Ramfold::CoreUtilities::EnumUtils::ParseEnum<Configs::MoveType>(r.at("moveType").get<std::string>());
            std::array<Configs::TimeRangeWeight, 3> ranges;
            for (int i = 0; i < 3; ++i) {
                const std::string n = std::to_string(i + 1);
                // The field names count from 1 and the array from 0: i = 0 reads minTime1,
                // maxTime1 and weight1.
                ranges[static_cast<std::size_t>(i)] = {r.at("minTime" + n), r.at("maxTime" + n), r.at("weight" + n)};
            }
            // A second record for the same pair replaces the first.
            evaluations[{complexity, moveType}] = ranges;
        }
        evaluation = std::make_shared<RamfoldTests::FakeBotEvaluationConfig>(evaluations);
        Configs::MissWeightsMap misses;
        for (const json& r : LiveRecords("EasyBotInitialPhaseConfig")) {
            // The weights are passed by position, misses2 first, so this order is part of their
            // meaning.
            misses.push_back({{r.at("minRange"), r.at("maxRange")},
                              {r.at("misses2"), r.at("misses3"), r.at("misses4"), r.at("misses5"), r.at("misses6")}});
        }
        initialPhase = std::make_shared<RamfoldTests::FakeEasyBotInitialPhaseConfig>(misses);
        layout = std::make_shared<RamfoldTests::FakeLayoutConfig>(Layout(level));
    }

    // Columns of nine cells; empty border rows and columns trimmed, the longer side first.
    static Data::Grid2D<int> Layout(int level) {
        std::vector<std::array<int, 9>> columns;
        for (const json& r : LiveRecords("BattleFieldLayout")) {
            if (r.at("level") != level) continue;
            // One record is one column, and row1 to row9 are its cells from top to bottom. The
            // order of the records in the file sets the order of the columns from left to right.
            std::array<int, 9> column{};
            for (int i = 0; i < 9; ++i) column[static_cast<std::size_t>(i)] = r.at("row" + std::to_string(i + 1));
            columns.push_back(column);
        }
        // The bounds start inside out, so the first positive cell sets all four and each later one
        // can only widen them.
        int top = 9, bottom = -1, left = static_cast<int>(columns.size()), right = -1;
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            for (int row = 0; row < 9; ++row)
                if (columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(row)] > 0) {
                    top = std::min(top, row), bottom = std::max(bottom, row);
                    left = std::min(left, c), right = std::max(right, c);
                }
        // Covers a level without records as well as one whose cells are all zero, because neither
        // moves bottom from -1.
        if (bottom < 0) throw std::runtime_error("no layout for level " + std::to_string(level));
        const int rows = bottom - top + 1, cols = right - left + 1;
        // Cells in rows 2 to 4 and columns 1 to 6 make 3 rows and 6 columns, so the grid becomes 6
        // by 3. The cell at column 3, row 2 is then r = 0, c = 2 and lands in grid(2, 0). A square
        // layout is not turned.
        const bool transpose = cols > rows;
        Data::Grid2D<int> grid(transpose ? cols : rows, transpose ? rows : cols, 0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const int code = columns[static_cast<std::size_t>(left + c)][static_cast<std::size_t>(top + r)];
                if (transpose) grid(c, r) = code;
                else grid(r, c) = code;
            }
        return grid;
    }
};

// Serves the board, bot and layout settings of the loaded content and null for the sheep, booster,
// win and level-up settings, so it suits only callers that do without those.
struct LevelService final : QuorvexGames::Ramfold::Services::LevelStars::ILevelService {
    // The copied content holds shared pointers, so both copies refer to the same settings objects.
    explicit LevelService(const LevelContent& c) : content(c) {}
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "LevelService"; }
    // Both accessors return the same event, so raising it reaches the subscribers of either.
    Engine::Reactive::Event<>& LevelUp() override { return event; }
    Engine::Reactive::Event<>& ConfigurationsUpdated() override { return event; }
    Engine::Tasks::Task<void> GainStars(int) override { return Engine::Tasks::CompletedTask(); }
    std::pair<int, int> GetCurrentStarsProgress() override { return {0, 0}; }
    // Stays 1 whatever level was loaded; the settings above, not this number, carry the level's
    // content.
    int GetCurrentLevelId() const override { return 1; }
    std::shared_ptr<Configs::ISheepConfig> GetSheepConfig() const override { return nullptr; }
    std::shared_ptr<Configs::IBoardConfig> GetBoardConfig() const override { return content.board; }
    std::shared_ptr<Configs::IBotConfig> GetBotConfig() const override { return content.bot; }
    std::shared_ptr<Configs::IWinRewardsConfig> GetWinRewardsConfig() const override { return nullptr; }
    std::shared_ptr<Configs::IWinStarsConfig> GetWinStarsPercentage() const override { return nullptr; }
    std::shared_ptr<Configs::ILevelUpRewardsConfig> GetLevelUpRewardsConfig() const override { return nullptr; }
    std::shared_ptr<Configs::ILevelUpRewardsConfig> GetPreviousLevelUpRewardsConfig() const override { return nullptr; }
    std::shared_ptr<Configs::IBattleFieldLayoutConfig> GetBattleFieldConfig() const override { return content.layout; }
    std::shared_ptr<Configs::IBoostersConfig> GetBoostersConfig() const override { return nullptr; }
    Engine::Tasks::Task<void> RefreshFullConfigurations() override { return Engine::Tasks::CompletedTask(); }
    LevelContent content;
    Engine::Reactive::Event<> event;
};

// Every key is there, as an empty asset.
struct AssetLoader final : QuorvexGames::Ramfold::Services::AssetLoader::IAssetLoader {
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "AssetLoader"; }
    // The co_return makes this a coroutine, so the exception goes to the task's promise. The key
    // is taken by value so that the coroutine owns its text.
    Engine::Tasks::Task<std::shared_ptr<Engine::Assets::Object>> LoadObjectAsync(std::string key) override {
        if (missingPictures) throw std::runtime_error("Missing addressable by key " + key);
        co_return std::make_shared<Engine::Assets::Object>(key);
    }
    // Makes LoadObjectAsync fail for every key. LevelFixture shares one loader, so the setting
    // lasts for its later matches too.
    bool missingPictures = false;
    Engine::Tasks::Task<std::shared_ptr<Engine::Assets::GameObject>> CreateInstanceAsync(
        std::string, std::shared_ptr<Engine::Assets::GameObject>) override {
        co_return nullptr;
    }
    void ReleaseInstance(const std::shared_ptr<Engine::Assets::Object>&) override {}
    void ReleaseAllInstances() override {}
    std::shared_ptr<Engine::Assets::Object> LoadObjectFromResources(const std::string&) override { return nullptr; }
    Engine::Tasks::Task<std::shared_ptr<Engine::Assets::Object>> LoadFromResourcesAsync(std::string) override {
        co_return nullptr;
    }
};

// The real bot service for the identity and field; the strength is the one asked for.
struct StrengthBotService final : Bots::IBotService {
    StrengthBotService(std::shared_ptr<Bots::BotService> real, const LevelContent& content,
                       Configs::Complexity complexity, std::uint64_t seed)
        : inner(std::move(real)), level(content), strength(complexity), botSeed(seed) {}
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "BotService"; }
    Engine::Tasks::Task<Bots::GameplayBotWithField> GetGameplayBot() override {
        auto request = inner->GetGameplayBot();
        auto made = co_await std::move(request);
        // Stores the grid as the bot was created; PlayMatch counts the bot's total sheep from it
        // after the match.
        botGrid = made.second->GameplayGrid();
        co_return made;
    }
    // The float argument is ignored because the strength was fixed in the constructor. Easy is the
    // fallback for any value other than Medium or Hard, and it is the one bot given the initial
    // phase table. Each call passes the same seed.
    Engine::Tasks::Task<std::shared_ptr<Bots::IBot>> GetBot(Data::FieldDataPtr fieldData, float) override {
        if (strength == Configs::Complexity::Medium)
            co_return std::make_shared<Bots::MediumBot>(fieldData, level.evaluation, botSeed);
        if (strength == Configs::Complexity::Hard)
            co_return std::make_shared<Bots::HardBot>(fieldData, level.evaluation, botSeed);
        co_return std::make_shared<Bots::EasyBot>(fieldData, level.evaluation, level.initialPhase, botSeed);
    }
    std::shared_ptr<Bots::BotService> inner;
    LevelContent level;
    Configs::Complexity strength;
    std::uint64_t botSeed;
    Data::TileGrid botGrid;
};

// Random picks come from a generator seeded with the match seed, so they can be repeated.
enum class PlayerScript { FirstShootable, Random };

struct MatchOutcome {
    // Stays false if the frame limit is reached first.
    bool ended = false;
    // Counted apart from ended, so that a repeated end event shows up as 2.
    int matchEndedEvents = 0;
    Data::GameOverData result;
    int userSheepLeft = 0;    // unfound sheep on the user's field
    int botSheepTotal = 0;    // sheep the bot's field was built with
    int botSheepFound = 0;    // hit or revealed in the user's view of the bot's field
    // Refers to the first tile of a shot result, not to the tiles that change along with it.
    bool tileShotTwice = false;
    bool badTransition = false;
    double gameSeconds = 0;
    std::string botDifficulty;
};

// Turns a tile's runtime type into a word that can be stored and compared. An unlisted type gives
// "Other", and IsForward then rejects any change into or out of it.
inline std::string StateName(const Data::TileTypePtr& t) {
    if (Data::Is<Data::TileEmptyType>(t)) return "Empty";
    if (Data::Is<Data::TileSheepType>(t)) return "Sheep";
    if (Data::Is<Data::TileMissType>(t)) return "Miss";
    if (Data::Is<Data::TileHitType>(t)) return "Hit";
    if (Data::Is<Data::TileRevealedType>(t)) return "Revealed";
    if (Data::Is<Data::TileFenceType>(t)) return "Fence";
    return "Other";
}

// Allowed changes between two reports of the same tile: a miss may be fenced, a hit revealed.
inline bool IsForward(const std::string& from, const std::string& to) {
    // An unchanged state is allowed because a tile may be reported more than once. Any step back,
    // such as Fence to Miss, is rejected.
    return from == to || (from == "Miss" && to == "Fence") || (from == "Hit" && to == "Revealed");
}

// The shared pieces of every match of one level.
struct LevelFixture {
    explicit LevelFixture(int level) : content(level), levelService(std::make_shared<LevelService>(content)) {}
    // Has to stay declared before levelService: members are initialised in declaration order, and
    // the service copies this one.
    LevelContent content;
    std::shared_ptr<LevelService> levelService;
    std::shared_ptr<AssetLoader> assets = std::make_shared<AssetLoader>();
    std::shared_ptr<QuorvexGames::Ramfold::Player::ProfileAvatarsDatabase> avatars =
        Configs::Providers::LocalConfig::LocalAssetJson::Load<QuorvexGames::Ramfold::Player::ProfileAvatarsDatabase>();
    std::shared_ptr<Configs::Providers::LocalConfig::ScriptableData::BotNameData> names =
        Configs::Providers::LocalConfig::LocalAssetJson::Load<Configs::Providers::LocalConfig::ScriptableData::BotNameData>();
};

// Plays one match on the current (manual) loop, from SetGameData to MatchEnded.
inline MatchOutcome PlayMatch(const LevelFixture& level, Configs::Complexity strength, std::uint64_t seed,
                              PlayerScript script) {
    // A loop must already be current, as the pointer is used at once.
    Engine::Loop::FrameLoop& loop = *Engine::Loop::FrameLoop::Current();
    // Resets the shared generator, so draws made by an earlier match do not carry over. The script
    // has a generator of its own and takes no draws from the shared one.
    Engine::Random::InitState(seed);
    Engine::RandomGenerator playerRandom(seed);
    auto users = ProgressionFakes::UserService::NewPlayer();
    const std::string userId = users->Profile()->UserId().value_or("");
    auto configs = std::make_shared<ProgressionFakes::ConfigService>();
    const auto game = level.content.game;
    // The level argument is ignored: any request gets this level's settings. The lambda holds its
    // own shared pointer to them.
    configs->Provide<Configs::IGameConfig>([game](int) { return game; });
    auto real = std::make_shared<Bots::BotService>(level.levelService, level.avatars, level.assets, level.names, users,
                                                   configs, seed);
    auto bots = std::make_shared<StrengthBotService>(real, level.content, strength, seed);
    auto times = std::make_shared<LocalFlowTests::GameplayTimes>();
    // These delays are in milliseconds, while the loop counts seconds: 300 is about 18 of the 1/60
    // s frames stepped below.
    times->SwitchPlayerTimeInMilliSeconds = 300;
    times->GameStartTimeInMilliSeconds = 500;
    auto flow = std::make_shared<Flow::LocalGameFlowProvider>(users, bots, configs, times,
                                                              std::make_shared<LocalFlowTests::FixedClock>());

    // The event handler captures these locals by reference. They are declared before the
    // subscription, so they are destroyed after it.
    MatchOutcome outcome;
    Data::FieldDataPtr botView;
    // The player id is part of the key because both fields use the same coordinates.
    std::map<std::tuple<std::string, int, int>, std::string> lastState;
    std::set<std::tuple<std::string, int, int>> shotTiles;

    // Each event is answered with the call that leads to the next: the search start applies the
    // data and joins the user, the match start runs the callout, and the prepare event starts the
    // game. Subscribing comes before SetGameData and Search, so their events are not missed.
    auto subscription = flow->EventBus().Subscribe([&](const Flow::GameEventPtr& e) {
        if (Flow::As<Flow::StartSearch>(e)) {
            flow->ApplyGameData();
            flow->Join(userId);
        } else if (const auto* joined = Flow::As<Flow::PlayerJoined>(e)) {
            // The bot's field as the user knows it. Shot results are written into it below, so its
            // empty tiles are the ones still open to the script.
            if (joined->FieldData->UserId != userId) botView = joined->FieldData;
        } else if (Flow::As<Flow::MatchStart>(e)) {
            flow->PrepareCallout();
            flow->StartPreGameCallout();
        } else if (Flow::As<Flow::PrepareGame>(e)) {
            flow->StartGame();
        } else if (const auto* move = Flow::As<Flow::PlayerMove>(e)) {
            // The other player's turn needs no action here, since the bot plays for itself.
            if (move->PlayerId != userId) return;
            // The shot is fired 0.4 s later, after this handler has returned. The inner lambda may
            // therefore use the locals of PlayMatch but not move or e.
            loop.ScheduleAfter(0.4, Engine::Loop::TimeBase::Scaled, [&] {
                // The open tiles are collected when the shot is due, so results that arrive during
                // the delay are counted.
                Data::TileList open = QuorvexGames::Ramfold::GamePlay::Extensions::TileDataExtension::SelectBy<
                    Data::TileEmptyType>(botView->Tiles);
                if (open.empty()) return;
                // The upper bound of Range is exclusive: 5 open tiles give an index from 0 to 4.
                // FirstShootable makes no draw.
                const std::size_t pick = script == PlayerScript::FirstShootable
                                             ? 0
                                             : static_cast<std::size_t>(playerRandom.Range(0, static_cast<int>(open.size())));
                flow->Shot(botView->UserId, {open[pick]->Coordinates}, false);
            });
        } else if (const auto* shot = Flow::As<Flow::ShotResult>(e)) {
            for (std::size_t i = 0; i < shot->Tiles.size(); ++i) {
                const auto& entry = shot->Tiles[i];
                const auto key = std::make_tuple(shot->PlayerId, static_cast<int>(entry.Coordinates.x),
                                                 static_cast<int>(entry.Coordinates.y));
                // Only the first entry counts as the tile shot at. Later entries may name a tile
                // seen before, as when a miss becomes fenced, and have to meet only the transition
                // rule.
                if (i == 0 && !shotTiles.insert(key).second) outcome.tileShotTwice = true;
                const std::string state = StateName(entry.NewTileType);
                const auto previous = lastState.find(key);
                // The first report of a tile has nothing to be compared with, so any state is
                // accepted.
                if (previous != lastState.end() && !IsForward(previous->second, state)) outcome.badTransition = true;
                lastState[key] = state;
                // In a shot result PlayerId names the owner of the field that was hit, whereas in
                // PlayerMove it names the player whose turn it is.
                if (shot->PlayerId == botView->UserId) {
                    const auto tile = QuorvexGames::Ramfold::GamePlay::Extensions::MatchServiceUtility::GetTileData(
                        *botView, entry.Coordinates.x, entry.Coordinates.y);
                    // The new type takes the tile out of the empty ones, which keeps the script
                    // from picking it again.
                    if (tile) tile->TileType = entry.NewTileType;
                }
            }
        } else if (const auto* ended = Flow::As<Flow::MatchEnded>(e)) {
            ++outcome.matchEndedEvents;
            outcome.ended = true;
            outcome.result = ended->GameOverData;
        }
    });

    // The offset gives the user's field a different seed from the one passed to the bot service.
    QuorvexGames::Ramfold::Services::Shuffle::Shuffle shuffle(level.content.board, level.content.layout, seed + 7);
    auto pre = std::make_shared<Data::PreGameData>();
    pre->AddUser(shuffle.DoShuffle_Old(userId));
    flow->SetGameData(pre, nullptr);
    const double start = loop.Time();
    // The task is not awaited, since stepping the loop drives the match; the variable keeps it
    // alive until the function returns.
    auto search = flow->Search();
    (void)search;
    // An hour of game time is far beyond any match; the loop stops at the end.
    for (int frame = 0; frame < 60 * 3600 && !outcome.ended; ++frame) loop.Step(1.0 / 60.0);
    // Includes the time for the search and the start. At the limit, 60 * 3600 frames of 1/60 s
    // make about 3600 s.
    outcome.gameSeconds = loop.Time() - start;
    // The flow is closed first, and two more frames then let the loop run work that is already due
    // while the captured locals still exist.
    flow->Dispose();
    loop.AdvanceFrames(2);

    // The field Join announced is replaced when the bot joins, so the user's sheep are
    // counted from the pre-game grid and the shot results.
    const auto& userGrid = pre->UserFieldDatas().front()->GameplayGrid();
    for (int r = 0; r < userGrid.Rows(); ++r)
        for (int c = 0; c < userGrid.Columns(); ++c)
            outcome.userSheepLeft += Data::Is<Data::TileSheepType>(userGrid(r, c).TileType) ? 1 : 0;
    // The map holds one entry per tile, so a tile that went from Hit to Revealed is subtracted
    // once: 12 sheep and 7 such tiles leave 5.
    for (const auto& [key, state] : lastState)
        if (std::get<0>(key) == userId && (state == "Hit" || state == "Revealed")) --outcome.userSheepLeft;
    // Taken from the grid saved at creation, because botView shows only what the user has
    // uncovered.
    for (int r = 0; r < bots->botGrid.Rows(); ++r)
        for (int c = 0; c < bots->botGrid.Columns(); ++c)
            outcome.botSheepTotal += Data::Is<Data::TileSheepType>(bots->botGrid(r, c).TileType) ? 1 : 0;
    // Without an opponent's field the found count stays 0. Otherwise it reaches botSheepTotal once
    // the user has found all the bot's sheep.
    if (botView) {
        for (const auto& tile : botView->Tiles)
            outcome.botSheepFound +=
                Data::Is<Data::TileHitType>(tile->TileType) || Data::Is<Data::TileRevealedType>(tile->TileType) ? 1 : 0;
    }
    return outcome;
}

}  // namespace TuningMatch

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"
#include "game/GamePlay/Data/PreGameData.h"
#include "game/GamePlay/GameFlowProvider/GameEvents.h"
#include "game/GamePlay/MatchService.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/Shuffle/Shuffle.h"
#include "game/Services/User/IUserService.h"
#include "tests/app/BootedGame.h"
#include "tests/app/SeededPlayer.h"
#include "tests/engine/StorageTempDir.h"
#include "tests/game/Fixtures/ContentCopy.h"

// A back end we do not control may serve any number in any record. Whatever
// one key holds, the next match still ends: each case boots the game on the
// shipped content with that one key made hostile and plays a match to its end.
namespace {

namespace Play = QuorvexGames::Ramfold::GamePlay;
namespace Flow = QuorvexGames::Ramfold::GamePlay::GameFlow;
using Play::Data::MatchState;
using nlohmann::json;

enum class Hostile { Zero, Negative, IntLimit, EmptyList, LevelZero };

const char* Name(Hostile h) {
    switch (h) {
        case Hostile::Zero: return "Zero";
        case Hostile::Negative: return "Negative";
        case Hostile::IntLimit: return "IntLimit";
        case Hostile::EmptyList: return "EmptyList";
        case Hostile::LevelZero: return "LevelZero";
    }
    return "?";
}

bool IsLevelMember(const std::string& name) { return name == "BarNumber" || name == "level" || name == "Level"; }

// The key's shipped records with every number (or every level member) made hostile.
json Made(json records, Hostile how) {
    if (how == Hostile::EmptyList) return json::array();
    for (auto& record : records) {
        for (auto& [name, value] : record.items()) {
            if (!value.is_number()) continue;
            if (how == Hostile::LevelZero) {
                if (IsLevelMember(name)) value = 0;
                continue;
            }
            const bool whole = value.is_number_integer();
            switch (how) {
                case Hostile::Zero: value = 0; break;
                case Hostile::Negative: value = whole ? json(INT_MIN) : json(-FLT_MAX); break;
                case Hostile::IntLimit: value = whole ? json(INT_MAX) : json(FLT_MAX); break;
                default: break;
            }
        }
    }
    return records;
}

struct Case {
    std::string key;
    Hostile how;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.key << " " << Name(c.how); }

std::vector<Case> Cases() {
    const std::vector<std::string> keys{
        "EndGameButtonsColors", "WinRewardsConfig", "winstarspercentsge", "local_push_notification_config",
        "NewPlayerData", "BoostersConfig", "SimpleLevelUpRewardsConfig", "TutorialConfig", "BoardConfig",
        "BarProgression", "AppFeaturesConfigs", "BattleFieldLayout", "ShopHeaderConfig", "SheepConfig",
        "LobbyHeaderConfig", "ShopContentConfigV2", "ShopSectionConfigV2", "GameConfigConfigsV1",
        "BotEvaluationConfig", "botLevel", "EasyBotInitialPhaseConfig"};
    std::vector<Case> cases;
    for (const auto& key : keys) {
        for (const auto how : {Hostile::Zero, Hostile::Negative, Hostile::IntLimit, Hostile::EmptyList, Hostile::LevelZero}) {
            cases.push_back({key, how});
        }
    }
    return cases;
}

class HostileLiveRecords : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(HostileLiveRecords, TheNextMatchStillEnds) {
    const Case& c = GetParam();
    // The level's own match, not the tutorial's scripted one: a player past the tutorial. The new
    // player's defaults are made from their own record at the first start, so that key seeds its
    // player on the hostile content; every other key starts from a copy of one seeded player.
    const bool makesThePlayer = c.key == "NewPlayerData";
    StorageTesting::TempDir dir;
    if (!makesThePlayer) AppTesting::CopyPastTheTutorial();
    ContentTesting::ContentCopy content;
    const auto file = std::filesystem::path("config") / "live" / (c.key + ".json");
    json document = json::parse(std::ifstream(content.Shipped(file)));
    const json made = Made(document.at("records"), c.how);
    if (c.how != Hostile::EmptyList && made == document.at("records")) GTEST_SKIP() << "no member to change";
    document["records"] = made;
    content.Write(file, document.dump());

    if (makesThePlayer) AppTesting::StartPastTheTutorial();
    Engine::Log::Capture log;
    AppTesting::BootedGame game;
    ASSERT_TRUE(game.Boot().IsCompletedSuccessfully());

    auto& scene = *game.host->SceneContainer();
    const auto match = scene.Resolve<Play::MatchService>();
    const auto levels = scene.Resolve<QuorvexGames::Ramfold::Services::LevelStars::ILevelService>();
    const auto user =
        game.host->Container().Resolve<QuorvexGames::Ramfold::Services::User::IUserService>()->GetData();
    const std::string userId = user->Profile()->UserId().value_or("");
    const auto provider = match->FlowProvider();
    ASSERT_NE(provider, nullptr);
    QuorvexGames::Ramfold::Services::Shuffle::Shuffle shuffle(levels->GetBoardConfig(), levels->GetBattleFieldConfig(), 7);
    auto preGame = std::make_shared<Play::Data::PreGameData>();
    preGame->AddUser(shuffle.DoShuffle(userId));
    provider->SetGameData(preGame, [] {});

    bool ended = false;
    auto events = provider->EventBus().Subscribe([&](const Flow::GameEventPtr& event) {
        if (Flow::As<Flow::MatchStart>(event) != nullptr) {
            provider->PrepareCallout();
            provider->StartPreGameCallout();
        }
        if (Flow::As<Flow::MatchEnded>(event) != nullptr) ended = true;
    });
    auto search = provider->Search();

    // The player shoots the first tile it may whenever it is its move; an hour of
    // game time is far past any match the game can play.
    for (int frame = 0; frame < 60 * 60 * 60 && !ended; ++frame) {
        game.loop.StepAfterWorkers(1.0 / 60.0);
        const auto state = match->GameState().Value();
        if ((state != MatchState::Move && state != MatchState::ExtraMove) || match->ActivePlayerId() != userId ||
            match->IsMatchPaused()) {
            continue;
        }
        const auto field = match->GetActiveField();
        if (!field) continue;
        for (const auto& tile : field->Tiles) {
            const Play::MatchService::Coordinates at{tile->Coordinates};
            if (match->CheckTilesIsEligibleForHit(at)) {
                match->HitTiles(at, false);
                break;
            }
        }
    }
    ASSERT_TRUE(ended) << "the match did not end within an hour of game time";
    // The game-over rewards are granted from the same records.
    game.Frames(600);
}

INSTANTIATE_TEST_SUITE_P(EveryKey, HostileLiveRecords, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return info.param.key + "_" + Name(info.param.how);
                         });

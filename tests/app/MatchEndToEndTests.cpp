#include <gtest/gtest.h>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "game/GamePlay/Data/PreGameData.h"
#include "game/GamePlay/GameFlowProvider/GameEvents.h"
#include "game/GamePlay/MatchService.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/Shuffle/Shuffle.h"
#include "game/Services/User/IUserService.h"
#include "tests/app/BootedGame.h"
#include "tests/engine/StorageTempDir.h"

namespace {

namespace Play = QuorvexGames::Ramfold::GamePlay;
namespace Flow = QuorvexGames::Ramfold::GamePlay::GameFlow;
using Play::Data::MatchState;

}  // namespace

// The whole game's services, booted as the app boots them, play one match
// against the level's bot: the test stands in for the screens (pre-game,
// versus screen and the player's taps) and the match runs to its end.
TEST(MatchEndToEnd, ABootedGamePlaysAMatchAgainstItsBotToTheEnd) {
    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    {
        AppTesting::BootedGame game;
        auto run = game.Boot();
        ASSERT_TRUE(run.IsCompletedSuccessfully());
        auto& startup = *game.startup;
        auto& loop = game.loop;

        auto& scene = *startup.SceneContainer();
        const auto match = scene.Resolve<Play::MatchService>();
        const auto levels = scene.Resolve<QuorvexGames::Ramfold::Services::LevelStars::ILevelService>();
        const auto user = startup.Container().Resolve<QuorvexGames::Ramfold::Services::User::IUserService>()->GetData();
        const std::string userId = user->Profile()->UserId().value_or("");
        const auto provider = match->FlowProvider();
        ASSERT_NE(provider, nullptr);

        // Pre-game screen: the player's shuffled field.
        QuorvexGames::Ramfold::Services::Shuffle::Shuffle shuffle(levels->GetBoardConfig(), levels->GetBattleFieldConfig(), 7);
        auto preGame = std::make_shared<Play::Data::PreGameData>();
        preGame->AddUser(shuffle.DoShuffle(userId));
        provider->SetGameData(preGame, [] {});
        // Versus screen: on MatchStart, the callouts.
        bool ended = false;
        auto events = provider->EventBus().Subscribe([&](const Flow::GameEventPtr& event) {
            if (Flow::As<Flow::MatchStart>(event) != nullptr) {
                EXPECT_NE(provider->GetOpponent(), nullptr);
                provider->PrepareCallout();
                provider->StartPreGameCallout();
            }
            if (Flow::As<Flow::MatchEnded>(event) != nullptr) ended = true;
        });
        auto search = provider->Search();

        // The player taps the first tile it may hit whenever it is its move.
        for (int frame = 0; frame < 60 * 60 * 30 && !ended; ++frame) {
            loop.StepAfterWorkers(1.0 / 60.0);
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
        ASSERT_TRUE(ended) << "the match did not end";
        for (int i = 0; i < 600; ++i) loop.StepAfterWorkers(1.0 / 60.0);
        const auto& result = match->GameOverData();
        EXPECT_GT(result.PlayerShots, 0);
        EXPECT_FALSE(result.IsLeave);
        if (result.IsWinner) {
            EXPECT_GT(result.SheepTotalAmount, 0);
        }
    }
}

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "game/GamePlay/Data/PreGameData.h"
#include "game/GamePlay/GameFlowProvider/GameEvents.h"
#include "game/GamePlay/GameFlowProvider/LocalGameFlowProvider.h"
#include "game/GamePlay/MatchService.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/Shuffle/Shuffle.h"
#include "game/Services/User/IUserService.h"
#include "tests/app/BootedGame.h"
#include "tests/app/SeededPlayer.h"
#include "tests/engine/StorageTempDir.h"

namespace {

namespace Play = QuorvexGames::Ramfold::GamePlay;
namespace Flow = QuorvexGames::Ramfold::GamePlay::GameFlow;
using Play::Data::MatchPauseReason;
using Play::Data::MatchState;

struct PreparedMatch {
    std::shared_ptr<Play::MatchService> match;
    std::shared_ptr<Flow::IGameFlowProvider> provider;
    std::string userId;
};

// The match of a booted game's scene, with the player's shuffled field handed
// over as the pre-game screen does.
PreparedMatch PrepareMatch(AppTesting::BootedGame& game) {
    auto& startup = *game.host;
    auto& scene = *startup.SceneContainer();
    PreparedMatch prepared;
    prepared.match = scene.Resolve<Play::MatchService>();
    const auto levels = scene.Resolve<QuorvexGames::Ramfold::Services::LevelStars::ILevelService>();
    const auto user = startup.Container().Resolve<QuorvexGames::Ramfold::Services::User::IUserService>()->GetData();
    prepared.userId = user->Profile()->UserId().value_or("");
    prepared.provider = prepared.match->FlowProvider();
    if (!prepared.provider) return prepared;
    QuorvexGames::Ramfold::Services::Shuffle::Shuffle shuffle(levels->GetBoardConfig(), levels->GetBattleFieldConfig(), 7);
    auto preGame = std::make_shared<Play::Data::PreGameData>();
    preGame->AddUser(shuffle.DoShuffle(prepared.userId));
    prepared.provider->SetGameData(preGame, [] {});
    return prepared;
}

}  // namespace

// The whole game's services, booted as the app boots them, play one match
// against the level's bot: the test stands in for the screens (pre-game,
// versus screen and the player's taps) and the match runs to its end.
TEST(MatchEndToEnd, ABootedGamePlaysAMatchAgainstItsBotToTheEnd) {
    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    AppTesting::StartPastTheTutorial();
    {
        AppTesting::BootedGame game;
        auto run = game.Boot();
        ASSERT_TRUE(run.IsCompletedSuccessfully());
        auto& loop = game.loop;
        const auto prepared = PrepareMatch(game);
        const auto& match = prepared.match;
        const auto& provider = prepared.provider;
        const std::string& userId = prepared.userId;
        ASSERT_NE(provider, nullptr);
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

// The countdown the match screen shows and the flow's own one tick on the same
// frames, also when the match is paused part-way through a second, again and
// again within one move. The user never taps, so its moves run out.
TEST(MatchEndToEnd, TheShownCountdownTicksOnTheFlowsFramesAcrossPauses) {
    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    AppTesting::StartPastTheTutorial();
    {
        AppTesting::BootedGame game;
        auto run = game.Boot();
        ASSERT_TRUE(run.IsCompletedSuccessfully());
        auto& loop = game.loop;
        const auto prepared = PrepareMatch(game);
        const auto& match = prepared.match;
        const std::string& userId = prepared.userId;
        const auto flow = std::dynamic_pointer_cast<Flow::LocalGameFlowProvider>(prepared.provider);
        ASSERT_NE(flow, nullptr);
        auto events = flow->EventBus().Subscribe([&](const Flow::GameEventPtr& event) {
            if (Flow::As<Flow::MatchStart>(event) != nullptr) {
                flow->PrepareCallout();
                flow->StartPreGameCallout();
            }
        });
        auto search = flow->Search();

        // A move that follows a change of player: both countdowns start on one frame
        // (a plain extra move starts the shown one a frame early, as it always has).
        bool found = false;
        for (int frame = 0; frame < 60 * 60 * 5 && !found; ++frame) {
            loop.StepAfterWorkers(1.0 / 60.0);
            found = match->GameState().Value() == MatchState::Move && match->ActivePlayerId() == userId &&
                    flow->MoveTimeLeft().Value() > 0;
        }
        ASSERT_TRUE(found) << "the user never got a move after the bot's";
        const int moveSeconds = flow->MoveTimeLeft().Value();
        ASSERT_GE(moveSeconds, 8);
        ASSERT_EQ(match->MoveTimeLeft().Value(), moveSeconds);

        // Pauses at 7.6, 5.3 and 2.6 s left, each of a length that is no whole second.
        struct Hold {
            int atFrame;  // frames of the move's own time, pauses left out
            int frames;
        };
        const std::vector<Hold> holds{{(moveSeconds * 10 - 76) * 6, 50}, {(moveSeconds * 10 - 53) * 6, 17},
                                      {(moveSeconds * 10 - 26) * 6, 83}};
        std::vector<int> shownChanges;
        int running = 0;
        std::size_t next = 0;
        while (flow->MoveTimeLeft().Value() >= 0 && running < (moveSeconds + 2) * 60) {
            if (next < holds.size() && running == holds[next].atFrame) {
                const int shown = match->MoveTimeLeft().Value();
                match->SetPaused(MatchPauseReason::Settings, true);
                for (int i = 0; i < holds[next].frames; ++i) {
                    loop.StepAfterWorkers(1.0 / 60.0);
                    ASSERT_EQ(match->MoveTimeLeft().Value(), shown) << "the shown countdown moved during a pause";
                }
                match->SetPaused(MatchPauseReason::Settings, false);
                ++next;
            }
            const int before = match->MoveTimeLeft().Value();
            loop.StepAfterWorkers(1.0 / 60.0);
            ++running;
            if (flow->MoveTimeLeft().Value() < 0) break;  // the flow's timeout ended the move
            ASSERT_EQ(match->MoveTimeLeft().Value(), flow->MoveTimeLeft().Value())
                << "at frame " << running << " of the move";
            if (match->MoveTimeLeft().Value() != before) shownChanges.push_back(running);
        }
        EXPECT_EQ(next, holds.size());
        ASSERT_EQ(shownChanges.size(), static_cast<std::size_t>(moveSeconds));
        for (int s = 0; s < moveSeconds; ++s) EXPECT_EQ(shownChanges[s], (s + 1) * 60);
        EXPECT_EQ(match->MoveTimeLeft().Value(), 0);
    }
}

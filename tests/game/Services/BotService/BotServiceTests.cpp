/*
 * Runs the bot service against fake configs, users and assets, and checks which bot it makes and
 * what happens when data is missing. The fixture owns a frame loop and a log capture, and its
 * constructor links the fake configs before a test asks for a service. Requests complete on the
 * loop, so tests advance one frame before they read a successful result.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/game/Fixtures/TuningMatch.h"

namespace {

namespace Bots = QuorvexGames::Ramfold::Services::BotService;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
using QuorvexGames::Ramfold::Player::ProfileAvatarData;
using QuorvexGames::Ramfold::Player::ProfileAvatarsDatabase;

// The member order matters: current refers to loop, so loop must be built first and destroyed
// last.
struct BotServiceFixture {
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Log::Capture log;
    TuningMatch::LevelFixture level{5};
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();

    BotServiceFixture() {
        auto game = level.content.game;
        game->balancerLevel = 4;
        // The lambdas hold the same shared config objects as the level content, so a limit changed
        // there is also seen through the config service.
        configs->Provide<Configs::IGameConfig>([game](int) { return game; });
        auto evaluation = level.content.evaluation;
        configs->Provide<Configs::IBotEvaluationConfig>([evaluation](int) { return evaluation; });
        level.content.bot->easy = 0.45F;
        level.content.bot->medium = 0.7F;
        level.content.bot->hard = 0.9F;
        level.levelService->content.bot = level.content.bot;
    }
    // Without an avatar database of its own, a caller gets the level's.
    std::shared_ptr<Bots::BotService> Service(std::shared_ptr<const ProfileAvatarsDatabase> avatars = nullptr) {
        return std::make_shared<Bots::BotService>(level.levelService, avatars ? avatars : level.avatars, level.assets,
                                                  level.names, users, configs, 5);
    }
    // The level is set before the service is made and asked, and the answer is the class name of
    // the bot.
    std::string Strength(int playerLevel, float winRate) {
        users->Profile()->SetLevel(playerLevel);
        auto request = Service()->GetBot(std::make_shared<QuorvexGames::Ramfold::GamePlay::Data::FieldData>(), winRate);
        loop.AdvanceFrames(1);
        return Bots::BotClassName(request.Result().get());
    }
};

TEST(BotService, StrengthFollowsLevelAndWinRate) {
    BotServiceFixture f;
    struct Case {
        int level;
        float winRate;
        const char* bot;
    };
    for (const Case& c : {Case{3, 0.8F, "EasyBot"},  // below the balancer level: always easy
                          Case{4, 0.2F, "EasyBot"}, Case{4, 0.45F, "MediumBot"}, Case{4, 0.69F, "MediumBot"},
                          Case{4, 0.7F, "HardBot"}, Case{4, 0.9F, "HardBot"},
                          Case{4, 0.95F, "EasyBot"}}) {  // above the hard limit: easy again
        // With limits 0.45, 0.7 and 0.9 a rate equal to the easy or medium limit moves up a
        // strength: 0.45 gives MediumBot and 0.7 HardBot. A rate of exactly 0.9 is still HardBot;
        // only above it does the choice fall back to EasyBot.
        EXPECT_EQ(f.Strength(c.level, c.winRate), c.bot) << c.level << " " << c.winRate;
    }
}

TEST(BotService, GameplayBotTakesItsIdFromTheAvatarAndNeverEntryZero) {
    BotServiceFixture f;
    const auto service = f.Service();
    std::set<std::string> ids;
    for (int i = 0; i < 300; ++i) {
        auto request = service->GetGameplayBot();
        f.loop.AdvanceFrames(1);
        auto [bot, field] = request.Result();
        ASSERT_EQ(bot->BotComplexity, nullptr);
        // The bot's field carries the bot's own user id, so the two can be matched later.
        EXPECT_EQ(field->UserId(), bot->Bot()->UserId());
        EXPECT_FALSE(bot->Bot()->Name().empty());
        ASSERT_NE(bot->Bot()->Avatar(), nullptr);
        ids.insert(bot->Bot()->UserId());
    }
    const auto& avatars = f.level.avatars->Avatars();
    ASSERT_GE(avatars.size(), 8U);
    EXPECT_EQ(ids.count(avatars.front().ID()), 0U);
    // The set holds one id for each avatar except the first. With 8 avatars, 300 requests spread
    // over 7 ids make it practically certain that each one turns up.
    EXPECT_EQ(ids.size(), avatars.size() - 1);
}

TEST(BotService, MissingBoardRecordFailsTheBotRequest) {
    BotServiceFixture f;
    f.level.levelService->content.board = nullptr;
    auto request = f.Service()->GetGameplayBot();
    // No frame is advanced here: the request has already failed when GetGameplayBot returns.
    EXPECT_TRUE(request.IsFaulted());
    EXPECT_TRUE(f.log.Contains("No board record"));
}

// A picture that cannot be loaded costs the bot its avatar, never the match.
TEST(BotService, AnAvatarPictureThatFailsToLoadStillMakesTheBot) {
    BotServiceFixture f;
    f.level.assets->missingPictures = true;
    auto request = f.Service()->GetGameplayBot();
    f.loop.AdvanceFrames(1);
    // Completion is asserted first, so a failed request stops the test before its result is read.
    ASSERT_TRUE(request.IsCompletedSuccessfully());
    auto [bot, field] = request.Result();
    EXPECT_EQ(bot->Bot()->Avatar(), nullptr);
    EXPECT_NE(field, nullptr);
    EXPECT_TRUE(f.log.Contains("could not be loaded"));
}

}  // namespace

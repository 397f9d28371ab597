/*
 * Checks how the avatar list behaves when it is too short and when an id is unknown. Either case
 * is logged as text and answered with a usable value instead of a throw.
 */
#include <gtest/gtest.h>

#include "engine/Log/Log.h"
#include "game/Player/ProfileAvatarsDatabase.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace {

namespace Configs = QuorvexGames::Ramfold::Services::Configs;
using QuorvexGames::Ramfold::Player::ProfileAvatarData;
using QuorvexGames::Ramfold::Player::ProfileAvatarsDatabase;

TEST(ProfileAvatarsDatabase, ShortListIsAnErrorAndADefaultAvatar) {
    Engine::Log::Capture log;
    const ProfileAvatarsDatabase one({ProfileAvatarData("only", "art/avatars/only.svg")});
    EXPECT_TRUE(log.Contains("needs at least 2 entries"));
    EXPECT_EQ(one.GetRandomAvatarData().ID(), "only");
    // With no entries there is nothing to fall back on: the random pick has an empty ID and the
    // lookup gives nullopt.
    const ProfileAvatarsDatabase none;
    EXPECT_EQ(none.GetRandomAvatarData().ID(), "");
    EXPECT_EQ(none.GetAssetNameById("x"), std::nullopt);

    // Cleared so that the next match can only come from the list read from JSON, which gets the
    // same length check.
    log.Clear();
    const auto loaded = Configs::Providers::LocalConfig::LocalAssetJson::FromText<ProfileAvatarsDatabase>(
        R"({"Avatars":[{"ID":"a","AssetName":"art/avatars/a.svg"}]})");
    EXPECT_EQ(loaded->Avatars().size(), 1U);
    EXPECT_TRUE(log.Contains("needs at least 2 entries, it has 1"));
}

TEST(ProfileAvatarsDatabase, AssetNameByIdFallsBackToTheFirstEntry) {
    Engine::Log::Capture log;
    const ProfileAvatarsDatabase db({ProfileAvatarData("a", "art/avatars/a.svg"), ProfileAvatarData("b", "art/avatars/b.svg")});
    EXPECT_EQ(db.GetAssetNameById("b"), "art/avatars/b.svg");
    EXPECT_EQ(db.GetAssetNameById("zzz"), "art/avatars/a.svg");
    EXPECT_TRUE(log.Contains("There is no avatar icon data for id = zzz. Will try to return first"));
}

}  // namespace

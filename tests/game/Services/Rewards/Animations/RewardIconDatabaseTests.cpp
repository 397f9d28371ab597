/*
 * Checks that the icon tables shipped with the game have an icon, backed by an art file, for the
 * values the screens look up. It also covers what a lookup does when an entry is missing, how the
 * tables bind into the container, and how RewardItem writes an amount and a sprite. The shipped
 * tables are read from the content files, so editing those or moving art can fail these tests
 * without a code change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/DI/DiContainer.h"
#include "engine/Log/Log.h"
#include "engine/Render/Sprite.h"
#include "engine/Settings/ContentDirectory.h"
#include "game/CoreUtilities/NumberFormatter.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/Rewards/Animations/RewardItem.h"
#include "game/Services/Rewards/Animations/RewardLevelUpIconDatabase.h"
#include "game/Services/Rewards/Animations/RewardSpriteDatabase.h"
#include "game/CoreUtilities/TextureUtils.h"
#include "game/Services/Rewards/RewardTypes/BoosterReward.h"
#include "game/Services/Rewards/RewardTypes/BoosterSlotReward.h"
#include "game/Services/Rewards/RewardTypes/CoinsReward.h"
#include "game/Services/Rewards/RewardTypes/EnergyReward.h"
#include "game/Services/Rewards/RewardTypes/FieldIncreaseReward.h"
#include "game/Services/Rewards/RewardTypes/FlockIncreaseReward.h"
#include "game/Services/Rewards/RewardTypes/StarsReward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {
namespace {

using Configs::Providers::LocalConfig::LocalAssetJson;
using namespace RewardTypes;

// Reads the whole file found through T::ASSET_KEY and parses it as the game's JSON assets are
// parsed. Each call reads again and returns a separate object.
template <typename T>
std::shared_ptr<T> Shipped() {
    std::ifstream in(LocalAssetJson::AssetPath(T::ASSET_KEY));
    std::stringstream text;
    text << in.rdbuf();
    return LocalAssetJson::FromText<T>(text.str());
}

// True only if there is a sprite, it yields a key, and the matching file is on disk. The key
// "rewards/coins" is looked up as art/rewards/coins.svg under the content directory.
bool ArtExists(const std::optional<Engine::Render::Sprite>& sprite) {
    if (!sprite) return false;
    const auto key = QuorvexGames::Ramfold::CoreUtilities::TextureUtils::ImageKey(&*sprite);
    return !key.empty() && std::filesystem::exists(Engine::Settings::ContentDirectory() / "art" / (key + ".svg"));
}

// The screens ask for every reward kind, every reward class and every unlock content type.
TEST(RewardIconDatabases, TheShippedTablesHoldAnIconForEverythingTheScreensAskFor) {
    // Starts capturing before the tables load, so errors from parsing count as well as those from
    // lookups.
    Engine::Log::Capture log;
    const auto sprites = Shipped<RewardSpriteDatabase>();
    // Walks the enum's name table, so a reward kind added there is checked without touching this
    // test.
    for (const auto& entry : Configs::RewardTypeIdNames) {
        EXPECT_TRUE(ArtExists(sprites->GetRewardSprite(entry.Value))) << entry.Name;
    }
    // Unlike the enum loops, this list is kept by hand, and a new reward class must be added to
    // it. The user service is null because the rewards are only looked up, never applied.
    const std::vector<std::shared_ptr<IReward>> rewards{
        std::make_shared<CoinsReward>(1, nullptr),        std::make_shared<StarsReward>(1, nullptr),
        std::make_shared<BoosterReward>(0, 1, nullptr),   std::make_shared<BoosterSlotReward>(1, nullptr),
        std::make_shared<FlockIncreaseReward>(1, nullptr), std::make_shared<EnergyReward>(1, nullptr),
        std::make_shared<FieldIncreaseReward>(1, nullptr)};
    for (const auto& reward : rewards) EXPECT_TRUE(ArtExists(sprites->GetRewardSprite(*reward)));
    const auto coins = sprites->GetRewardSprite(CoinsReward(1, nullptr));
    ASSERT_TRUE(coins.has_value());
    // Pins one exact key, since the checks above would also accept the wrong icon as long as its
    // file existed.
    EXPECT_EQ(QuorvexGames::Ramfold::CoreUtilities::TextureUtils::ImageKey(&*coins), "rewards/coins");

    const auto icons = Shipped<RewardLevelUpIconDatabase>();
    for (const auto& entry : Configs::UnlockContentTypeNames) {
        EXPECT_TRUE(ArtExists(icons->GetRewardSLevelUpSprite(entry.Value))) << entry.Name;
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST(RewardIconDatabases, AMissingEntryIsAnErrorLineAndNoSprite) {
    Engine::Log::Capture log;
    // One entry for coins only, so the lookups for stars below find nothing.
    const RewardSpriteDatabase sprites({{Configs::RewardTypeId::Coins, "CoinsReward", {}}});
    EXPECT_FALSE(sprites.GetRewardSprite(Configs::RewardTypeId::Stars));
    EXPECT_TRUE(log.Contains("You need to add sprite data in RewardSpriteDatabase for type = Stars"));
    // The same miss through the overload that takes a reward. It logs the full dotted class name,
    // where the lookup by kind logs just "Stars".
    EXPECT_FALSE(sprites.GetRewardSprite(StarsReward(1, nullptr)));
    EXPECT_TRUE(log.Contains(
        "You need to add sprite data in RewardSpriteDatabase for type = QuorvexGames.Ramfold.Services.Rewards.RewardTypes.StarsReward"));

    // An empty table is valid to build, and a lookup in it must give no sprite and a log line.
    const RewardLevelUpIconDatabase icons(std::vector<RewardLevelUpContentSpriteData>{});
    EXPECT_FALSE(icons.GetRewardSLevelUpSprite(Configs::UnlockContentType::GiftCoins));
    EXPECT_TRUE(log.Contains("You need to add sprite data in RewardLevelUpIconDatabase for type = GiftCoins"));
}

// Install receives a reference, yet Resolve has to return the very object the test holds. The
// shared pointers are compared by address, so binding a copy would fail.
TEST(RewardIconDatabases, BothBindThemselvesIntoTheContainer) {
    Engine::DI::DiContainer container;
    const auto sprites = Shipped<RewardSpriteDatabase>();
    const auto icons = Shipped<RewardLevelUpIconDatabase>();
    container.Install(*sprites);
    container.Install(*icons);
    EXPECT_EQ(container.Resolve<RewardSpriteDatabase>(), sprites);
    EXPECT_EQ(container.Resolve<RewardLevelUpIconDatabase>(), icons);
}

// Builds the row by hand instead of from a template. The components belong to the row's nodes, so
// the references and the pointers given to Bind stay valid while the row exists.
TEST(RewardItem, WritesTheShortAmountAndTheIcon) {
    Engine::Scene::Node row("Row", true);
    auto& amount = row.CreateChild("Amount").AddComponent<Engine::UI::Text>();
    auto& image = row.CreateChild("Icon").AddComponent<Engine::UI::Image>();
    auto& item = row.AddComponent<RewardItem>();
    item.Bind(&amount, &image);
    item.SetAmount(2500000);
    // Takes the expected text from the formatter itself, so a change of the short form does not
    // break this test. The next check makes sure the digits were in fact shortened.
    EXPECT_EQ(amount.GetText(), CoreUtilities::NumberFormatter::FormatNumber(2500000));
    EXPECT_NE(amount.GetText(), "2500000") << "the short form";
    Engine::Render::Sprite sprite;
    auto texture = std::make_shared<Engine::Render::Texture>();
    // The key is derived from the texture's Id: the leading "art/" and the ".svg" ending fall
    // away, leaving "rewards/stars".
    texture->Id = "art/rewards/stars.svg";
    sprite.SourceTexture = texture;
    item.SetSprite(sprite);
    EXPECT_EQ(image.SpriteKey, "rewards/stars");
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations

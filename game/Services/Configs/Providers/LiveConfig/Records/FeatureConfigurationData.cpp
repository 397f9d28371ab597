/*
 * Keeps the table of record classes and the default behaviour of a record without members. Each
 * table entry joins a class's key and version to a function that creates an empty instance, which
 * lets code that knows only a key from JSON obtain the right class. The table is a compile-time
 * constant, so lookups need no set-up call and pointers into it stay valid for the whole run. The
 * remaining functions are fallbacks and helpers for record classes.
 */
#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationData.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <typeinfo>

#include "game/Services/Configs/Providers/LiveConfig/Records/BotEvaluation.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/EasyBotInitialPhase.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/GameConfigConfigs.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigAppFeatures.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBarProgression.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBattleFieldLayout.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBoard.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBoosters.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBotLevel.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigEndGameScreenColor.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigLevelUpRewards.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigLobbyHeader.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigLocalPushNotifications.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigNewUser.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigSheep.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigShopContent.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigShopHeader.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigShopSection.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigTutorial.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigWinRewards.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigWinStars.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

namespace {

// The lambda captures nothing and so converts to the plain function pointer in Config, which is
// what allows the table to be constexpr.
template <class T>
constexpr Config Register() {
    return Config{T::KEY, T::VERSION, []() -> std::shared_ptr<FeatureConfigurationData> { return std::make_shared<T>(); }};
}

// The order matters, as it is the download-request order. CONFIG_COUNT has to change with the
// list: too many entries fail to compile, while too few leave trailing entries with an empty key
// and a null Create.
constexpr std::array<Config, CONFIG_COUNT> CONFIGS{{
        Register<LiveConfigEndGameScreenColor>(),
        Register<LiveConfigWinRewards>(),
        Register<LiveConfigWinStars>(),
        Register<LiveConfigLocalPushNotifications>(),
        Register<LiveConfigNewUser>(),
        Register<LiveConfigBoosters>(),
        Register<LiveConfigLevelUpRewards>(),
        Register<LiveConfigTutorial>(),
        Register<LiveConfigBoard>(),
        Register<LiveConfigBarProgression>(),
        Register<LiveConfigAppFeatures>(),
        Register<LiveConfigBattleFieldLayout>(),
        Register<LiveConfigShopHeader>(),
        Register<LiveConfigSheep>(),
        Register<LiveConfigLobbyHeader>(),
        Register<LiveConfigShopContent>(),
        Register<LiveConfigShopSection>(),
        Register<GameConfigConfigs>(),
        Register<BotEvaluation>(),
        Register<LiveConfigBotLevel>(),
        Register<EasyBotInitialPhase>(),
}};

}  // namespace

// Typeid on the references gives the actual classes of both objects, not the base class they are
// seen through, so only an exact match passes.
void FeatureConfigurationData::Combine(const FeatureConfigurationData& other) {
    // A bare record has no members; it only combines with another bare one.
    if (typeid(other) != typeid(*this)) ThrowDifferentTypes();
}

// Zero means no ordering, so sorting bare records by this result leaves none ahead of another.
int FeatureConfigurationData::Compare(const FeatureConfigurationData* /*other*/) const { return 0; }

void FeatureConfigurationData::ReadJson(const nlohmann::json& /*object*/) {}

void FeatureConfigurationData::WriteJson(nlohmann::ordered_json& /*object*/) const {}

const std::array<Config, CONFIG_COUNT>& FeatureConfigurationData::Configs() { return CONFIGS; }

// Exact, case-sensitive match by linear search. The result points into the static table, so the
// caller must not delete it.
const Config* FeatureConfigurationData::FindConfig(std::string_view key) {
    const auto found = std::find_if(CONFIGS.begin(), CONFIGS.end(), [key](const Config& config) { return config.Key == key; });
    return found == CONFIGS.end() ? nullptr : &*found;
}

// Protected, so record classes can report a mismatch with the same exception and text.
void FeatureConfigurationData::ThrowDifferentTypes() {
    throw std::logic_error("Unable to combine two SettingsData of different types");
}

int FeatureConfigurationData::LevelDifference(int mine, int theirs) {
    // Widened so extreme levels keep the sign of the comparison instead of overflowing.
    const auto difference = static_cast<long long>(mine) - static_cast<long long>(theirs);
    // Clamped because the true difference may not fit an int: 5 against 3 gives 2, but 2147483647
    // against -1 gives 2147483648, which becomes 2147483647 and stays positive.
    return static_cast<int>(std::clamp<long long>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig

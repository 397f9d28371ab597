/*
 * Maps configuration interfaces at compile time to the kind of source that answers them and to the
 * keys their data is found under. The primary template is declared without a body, and one full
 * specialisation per interface supplies the constants Kind and Keys. The ConfigInterface concept
 * probes for Kind, so templates constrained by it accept a type only if it derives from IConfig
 * and has a specialisation here. No objects or run-time state are involved: a caller can branch on
 * Kind with if constexpr and loop over Keys, whatever their number.
 */
#pragma once

#include <array>
#include <concepts>
#include <string_view>

#include "game/Services/Configs/Interfaces/IAdvertisementConfig.h"
#include "game/Services/Configs/Interfaces/IAnalyticsConfig.h"
#include "game/Services/Configs/Interfaces/IAppFeatureConfig.h"
#include "game/Services/Configs/Interfaces/IBattleFieldLayoutConfig.h"
#include "game/Services/Configs/Interfaces/IBoardConfig.h"
#include "game/Services/Configs/Interfaces/IBoostersConfig.h"
#include "game/Services/Configs/Interfaces/IBotConfig.h"
#include "game/Services/Configs/Interfaces/IBotEvaluationConfig.h"
#include "game/Services/Configs/Interfaces/IEasyBotInitialPhaseConfig.h"
#include "game/Services/Configs/Interfaces/IEndGameScreenConfig.h"
#include "game/Services/Configs/Interfaces/IGameConfig.h"
#include "game/Services/Configs/Interfaces/IHeaderViewConfig.h"
#include "game/Services/Configs/Interfaces/ILevelConfig.h"
#include "game/Services/Configs/Interfaces/ILevelProgressionConfig.h"
#include "game/Services/Configs/Interfaces/ILevelUpRewardsConfig.h"
#include "game/Services/Configs/Interfaces/ILobbyHeaderConfig.h"
#include "game/Services/Configs/Interfaces/ILocalPushNotificationConfig.h"
#include "game/Services/Configs/Interfaces/INewPlayerConfig.h"
#include "game/Services/Configs/Interfaces/ISettingsViewConfig.h"
#include "game/Services/Configs/Interfaces/ISheepConfig.h"
#include "game/Services/Configs/Interfaces/IShopContent.h"
#include "game/Services/Configs/Interfaces/IShopHeaderConfig.h"
#include "game/Services/Configs/Interfaces/ITileSpritesConfig.h"
#include "game/Services/Configs/Interfaces/ITutorialConfig.h"
#include "game/Services/Configs/Interfaces/IWinRewardsConfig.h"
#include "game/Services/Configs/Interfaces/IWinStarsConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs {

// Which source answers a configuration interface, fixed per interface.
//
// Live: a live adapter built from the records downloaded from the live-ops back
// end. Such an interface is answered by the live source even when no record of
// its key was downloaded (the adapter keeps its defaults), so the local
// settings asset of the same topic, if any, is never used for it.
// Local: a local configuration object filled from the settings asset whose key
// is listed.
//
// `ConfigSource<T>::Kind` is the source, `ConfigSource<T>::Keys` the record keys
// (live) or the asset key (local). Only the 26 top-level interfaces are
// specialised; asking about any other type does not compile.
enum class ConfigSourceKind { Live, Local };

// Because the type is incomplete, naming Kind for an unlisted T makes the concept false, while the
// same use in ordinary code is a compile error. Giving this template a body with a default Kind
// would let any class derived from IConfig pass the concept.
template <class T>
struct ConfigSource;  // defined for configuration interfaces only

// A top-level configuration interface with a known source.
template <class T>
concept ConfigInterface = std::derived_from<T, IConfig> && requires {
    { ConfigSource<T>::Kind } -> std::convertible_to<ConfigSourceKind>;
};

// A specialisation must be declared before anything uses ConfigSource for that interface, so new
// ones belong in this header beside the others, together with the include of their interface.
template <>
struct ConfigSource<IAppFeatureConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    // The array type is deduced, here as one std::string_view. Spelling out std::string_view
    // matters: a bare literal would be deduced as const char*, and comparing elements would then
    // compare addresses instead of text. The views point at string literals, which live for the
    // whole run.
    static constexpr std::array Keys{std::string_view{"AppFeaturesConfigs"}};
};

template <>
struct ConfigSource<IBattleFieldLayoutConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    static constexpr std::array Keys{std::string_view{"BattleFieldLayout"}};
};

template <>
struct ConfigSource<IBoardConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    static constexpr std::array Keys{std::string_view{"BoardConfig"}};
};

template <>
struct ConfigSource<IBoostersConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    static constexpr std::array Keys{std::string_view{"BoostersConfig"}};
};

template <>
struct ConfigSource<IBotConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    // This key starts with a small letter, unlike the keys above. String views compare
    // case-sensitively, so the spelling has to match the record's key exactly.
    static constexpr std::array Keys{std::string_view{"botLevel"}};
};

template <>
struct ConfigSource<IBotEvaluationConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    static constexpr std::array Keys{std::string_view{"BotEvaluationConfig"}};
};

template <>
struct ConfigSource<IEasyBotInitialPhaseConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    static constexpr std::array Keys{std::string_view{"EasyBotInitialPhaseConfig"}};
};

template <>
struct ConfigSource<IEndGameScreenConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    // The key does not follow the interface name, so it cannot be worked out from the type and has
    // to be looked up here.
    static constexpr std::array Keys{std::string_view{"EndGameButtonsColors"}};
};

template <>
struct ConfigSource<IGameConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    // The version suffix is part of the key; a record stored without it would not match.
    static constexpr std::array Keys{std::string_view{"GameConfigConfigsV1"}};
};

template <>
struct ConfigSource<ILevelProgressionConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    // Another key that differs from its interface: level progression is found under
    // BarProgression.
    static constexpr std::array Keys{std::string_view{"BarProgression"}};
};

template <>
struct ConfigSource<ILevelUpRewardsConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    static constexpr std::array Keys{std::string_view{"SimpleLevelUpRewardsConfig"}};
};

template <>
struct ConfigSource<ILobbyHeaderConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    static constexpr std::array Keys{std::string_view{"LobbyHeaderConfig"}};
};

template <>
struct ConfigSource<ILocalPushNotificationConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    // Written in snake case, again to be matched letter for letter.
    static constexpr std::array Keys{std::string_view{"local_push_notification_config"}};
};

template <>
struct ConfigSource<INewPlayerConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    static constexpr std::array Keys{std::string_view{"NewPlayerData"}};
};

template <>
struct ConfigSource<ISheepConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    static constexpr std::array Keys{std::string_view{"SheepConfig"}};
};

template <>
struct ConfigSource<IShopContent> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    // The one interface with two keys, which makes this a two-element array of a different type
    // from the rest. Code that reads just Keys[0] would find ShopContentConfigV2 and miss
    // ShopSectionConfigV2, so generic code should loop over Keys.
    static constexpr std::array Keys{std::string_view{"ShopContentConfigV2"}, std::string_view{"ShopSectionConfigV2"}};
};

template <>
struct ConfigSource<IShopHeaderConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    static constexpr std::array Keys{std::string_view{"ShopHeaderConfig"}};
};

template <>
struct ConfigSource<ITutorialConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    static constexpr std::array Keys{std::string_view{"TutorialConfig"}};
};

template <>
struct ConfigSource<IWinRewardsConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    static constexpr std::array Keys{std::string_view{"WinRewardsConfig"}};
};

template <>
struct ConfigSource<IWinStarsConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Live;
    // All small letters with no separators, so a search for the interface name will not find this
    // key.
    static constexpr std::array Keys{std::string_view{"winstarspercentsge"}};
};

template <>
struct ConfigSource<IAdvertisementConfig> {
    // First of the local group. Check Kind before using Keys, because the same member names a
    // settings asset here and downloaded records in the live entries above.
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Local;
    static constexpr std::array Keys{std::string_view{"AdvertisementSettings"}};
};

template <>
struct ConfigSource<IAnalyticsConfig> {
    // Moving an interface between sources means changing Kind and Keys together, since an asset
    // key left under Live would be taken for a record key.
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Local;
    static constexpr std::array Keys{std::string_view{"AnalyticsSettings"}};
};

template <>
struct ConfigSource<IHeaderViewConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Local;
    static constexpr std::array Keys{std::string_view{"HeaderViewSettings"}};
};

template <>
struct ConfigSource<ISettingsViewConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Local;
    static constexpr std::array Keys{std::string_view{"SettingsViewSettings"}};
};

template <>
struct ConfigSource<ILevelConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Local;
    static constexpr std::array Keys{std::string_view{"LevelSettings"}};
};

template <>
struct ConfigSource<ITileSpritesConfig> {
    static constexpr ConfigSourceKind Kind = ConfigSourceKind::Local;
    static constexpr std::array Keys{std::string_view{"TileSpritesSettings"}};
};

}  // namespace QuorvexGames::Ramfold::Services::Configs

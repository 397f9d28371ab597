/*
 * Connects each config interface to the adapter that can build it from live records, and answers
 * requests through that table. The constructor fills the table once, and TryGet only reads it. A
 * request finds the builder by interface type and runs it against the shared live-ops service, so
 * every answer comes from a freshly filled adapter.
 */
#include "game/Services/Configs/Providers/LiveConfig/LiveConfigProvider.h"

#include <stdexcept>

#include "game/Services/Configs/Providers/LiveConfig/ConfigData/AppFeatures.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/BattleFieldLayout.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/BoostersConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/BotConfigs.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/EndGameScreenColor.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LevelUpRewards.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/LocalPushNotificationLiveConfig.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/RecordHolders.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Shop.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Tutorial.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

LiveConfigProvider::LiveConfigProvider(std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService)
    : _liveOpsService(std::move(liveOpsService)) {
    // Tests the member because the parameter has just been moved from. Failing here lets TryGet
    // dereference the service without a check of its own.
    if (!_liveOpsService) throw std::invalid_argument("LiveConfigProvider needs a live-ops service");
    // One line per interface. A second registration of the same interface would replace the first
    // without notice, and an interface with no line here is answered as not handled.
    Register<IAppFeatureConfig, AppFeatures>();
    Register<IBattleFieldLayoutConfig, BattleFieldLayout>();
    Register<IBoardConfig, Board>();
    Register<IBoostersConfig, BoostersConfig>();
    Register<IBotConfig, BotLevel>();
    Register<IBotEvaluationConfig, BotEvaluationConfig>();
    Register<IEasyBotInitialPhaseConfig, EasyBotInitialPhaseConfig>();
    Register<IEndGameScreenConfig, EndGameScreenColor>();
    Register<IGameConfig, GameConfig>();
    Register<ILevelProgressionConfig, LevelProgression>();
    Register<ILevelUpRewardsConfig, LevelUpRewards>();
    Register<ILobbyHeaderConfig, LobbyHeader>();
    Register<ILocalPushNotificationConfig, LocalPushNotificationLiveConfig>();
    Register<INewPlayerConfig, NewPlayer>();
    Register<ISheepConfig, Sheep>();
    Register<IShopContent, Shop>();
    Register<IShopHeaderConfig, ShopHeader>();
    Register<ITutorialConfig, Tutorial>();
    Register<IWinRewardsConfig, WinRewards>();
    Register<IWinStarsConfig, WinStarsPercentage>();
}

Engine::Tasks::Task<ConfigAnswer> LiveConfigProvider::TryGet(std::type_index type, int level) {
    const auto found = _handledConfigs.find(type);
    // An unregistered type is an ordinary outcome, not an error: it gets a default ConfigAnswer
    // and the service is not touched.
    if (found == _handledConfigs.end()) co_return ConfigAnswer{};
    // The builder runs inside the coroutine, so an exception it throws is delivered through the
    // task. The body also uses members, so the provider must outlive it.
    co_return found->second(*_liveOpsService, level);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig

/*
 * Creates bot opponents: GetGameplayBot makes the player identity and a shuffled field, and GetBot
 * makes the behaviour that plays on a given field. GetBot loads the configurations before it
 * chooses a strength, because the balancer check reads the stored game configuration. Missing
 * board data stops GetGameplayBot with an exception, whereas a missing avatar picture, game
 * configuration or bot record is logged and play goes on with a simpler choice. Both methods take
 * seeds from one counter, so reproducible runs also need the same order of calls.
 */
#include "game/Services/BotService/BotService.h"

#include <stdexcept>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/Player/Player.h"
#include "game/Services/BotService/EasyBot.h"
#include "game/Services/BotService/HardBot.h"
#include "game/Services/BotService/MediumBot.h"
#include "game/Services/BotService/RandomBot.h"
#include "game/Services/BotService/TutorialBot.h"
#include "game/Services/Configs/Interfaces/IBotConfig.h"
#include "game/Services/Configs/Interfaces/IEasyBotInitialPhaseConfig.h"
#include "game/Services/Shuffle/Shuffle.h"

namespace QuorvexGames::Ramfold::Services::BotService {

// The casts run in order and the first match wins, so a class derived from a listed bot reports
// the name of that bot. Other behaviours fall through to "IBot".
std::string BotClassName(const IBot* bot) {
    if (bot == nullptr) return {};
    if (dynamic_cast<const EasyBot*>(bot) != nullptr) return "EasyBot";
    if (dynamic_cast<const MediumBot*>(bot) != nullptr) return "MediumBot";
    if (dynamic_cast<const HardBot*>(bot) != nullptr) return "HardBot";
    if (dynamic_cast<const TutorialBot*>(bot) != nullptr) return "TutorialBot";
    if (dynamic_cast<const RandomBot*>(bot) != nullptr) return "RandomBot";
    return "IBot";
}

BotService::BotService(std::shared_ptr<LevelStars::ILevelService> levelService,
                       std::shared_ptr<const Player::ProfileAvatarsDatabase> playerAvatarDatabase,
                       std::shared_ptr<AssetLoader::IAssetLoader> assetLoader,
                       std::shared_ptr<const Configs::Providers::LocalConfig::ScriptableData::BotNameData> botNameData,
                       std::shared_ptr<User::IUserService> userService,
                       std::shared_ptr<Configs::IConfigService> configService, std::optional<std::uint64_t> randomSeed)
    : _levelService(std::move(levelService)),
      _playerAvatarDatabase(std::move(playerAvatarDatabase)),
      _assetLoader(std::move(assetLoader)),
      _botNameData(std::move(botNameData)),
      _userService(std::move(userService)),
      _configService(std::move(configService)),
      _randomSeed(randomSeed) {}

// Nothing is loaded ahead of time; GetBot requests its configurations on each call.
Engine::Tasks::Task<void> BotService::InitializeAsync() { return Engine::Tasks::CompletedTask(); }

// Hands out the current value and then advances it. Starting at 7, GetGameplayBot followed by
// GetBot uses 7 for the shuffle and 8 for the behaviour.
std::optional<std::uint64_t> BotService::NextSeed() {
    if (!_randomSeed) return std::nullopt;
    return (*_randomSeed)++;
}

Engine::Tasks::Task<GameplayBotWithField> BotService::GetGameplayBot() {
    auto player = std::make_shared<Player::Player>();
    auto gameplayBot = std::make_shared<GameplayBot>(player, nullptr);

    _boardConfig = _levelService->GetBoardConfig();
    _battlefieldLayout = _levelService->GetBattleFieldConfig();
    // Checked before the avatar is loaded and before NextSeed runs, so a failed call does not
    // shift the seeds of later bots. If both records are missing, only the board is named.
    if (!_boardConfig || !_battlefieldLayout) {
        const std::string missing = !_boardConfig ? "board" : "battlefield layout";
        DebugManager::WriteError("[BotService] No " + missing + " record for the current level. The bot can not be made.");
        throw std::runtime_error("BotService: no " + missing + " record for the current level");
    }

    const Player::ProfileAvatarData avatar =
        _playerAvatarDatabase ? _playerAvatarDatabase->GetRandomAvatarData() : Player::ProfileAvatarData();
    std::shared_ptr<Engine::Render::Texture> texture;
    if (!avatar.AssetName().empty()) {
        // A picture that fails to load costs the bot its avatar, never the match.
        std::shared_ptr<Engine::Assets::Object> asset;
        // The call and the await are both inside the block, so an error thrown while starting the
        // load is handled like one from the load itself.
        try {
            auto load = _assetLoader->LoadObjectAsync(avatar.AssetName());
            asset = co_await std::move(load);
        } catch (const Engine::Tasks::OperationCanceledException&) {
            throw;
        } catch (const std::exception& error) {
            DebugManager::WriteError("[BotService] Avatar picture " + avatar.AssetName() + " could not be loaded: " +
                                     error.what());
        }
        // The loaded object only proves that the picture exists; the texture carries its name as
        // Id. After a failed load asset is still null, so the "not found" message follows the load
        // error.
        if (asset) {
            texture = std::make_shared<Engine::Render::Texture>();
            texture->Id = avatar.AssetName();
        } else {
            DebugManager::WriteError("[BotService] Avatar picture " + avatar.AssetName() + " not found.");
        }
    }

    player->SetAvatar(texture);
    // The flow tells players apart by id; an empty one would read as "nobody's move" and stall it.
    if (avatar.ID().empty()) {
        DebugManager::WriteError("[BotService] The avatar has no id; the bot plays as \"bot\".");
        player->SetUserId("bot");
    } else {
        player->SetUserId(avatar.ID());
    }
    player->SetName(_botNameData ? _botNameData->GetRandomName() : std::string());

    const auto seed = NextSeed();
    auto shuffle = seed ? Shuffle::Shuffle(_boardConfig, _battlefieldLayout, *seed)
                        : Shuffle::Shuffle(_boardConfig, _battlefieldLayout);
    // Runs after the user id is set, because that id is handed to the shuffle.
    auto field = shuffle.DoShuffle_Old(player->UserId());
    co_return GameplayBotWithField{gameplayBot, field};
}

// False until GetBot has stored a game configuration, and false when the user data or profile is
// missing. The threshold is inclusive: with a required level of 5, a level 5 player qualifies.
bool BotService::IsBalancerAvailable() const {
    if (!_gameConfig) return false;
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    if (!profile) return false;
    return profile->Level() >= _gameConfig->LevelWhenChangeBotComplexity();
}

Engine::Tasks::Task<std::shared_ptr<IBot>> BotService::GetBot(GamePlay::Data::FieldDataPtr fieldData, float winRate) {
    // Fetched before the configuration requests are awaited, so a level change during the wait
    // does not replace this record.
    const std::shared_ptr<Configs::IBotConfig> botConfig = _levelService->GetBotConfig();

    auto gameRequest = _configService->GetConfig<Configs::IGameConfig>(0);
    _gameConfig = co_await std::move(gameRequest);
    auto evaluationRequest = _configService->GetConfig<Configs::IBotEvaluationConfig>(0);
    _botEvaluationConfig = co_await std::move(evaluationRequest);
    auto initialPhaseRequest = _configService->GetConfig<Configs::IEasyBotInitialPhaseConfig>(0);
    const std::shared_ptr<Configs::IEasyBotInitialPhaseConfig> initialPhase = co_await std::move(initialPhaseRequest);

    if (!_gameConfig) DebugManager::WriteError("[BotService] No game configuration: the bot stays easy.");

    Configs::Complexity complexity = Configs::Complexity::Easy;
    // Needs _gameConfig from the request above. Below the required level the win rate is ignored
    // and the bot is easy.
    if (IsBalancerAvailable()) {
        if (!botConfig) {
            DebugManager::WriteError("[BotService] No bot record for the current level: the bot stays easy.");
        } else if (winRate < botConfig->EasyBotLimit()) {
            complexity = Configs::Complexity::Easy;
        } else if (winRate < botConfig->MediumBotLimit()) {
            complexity = Configs::Complexity::Medium;
        } else if (winRate <= botConfig->HardBotLimit()) {
            complexity = Configs::Complexity::Hard;
        } else {
            // A player above the hard limit meets the easy bot again.
            complexity = Configs::Complexity::Easy;
        }
    }

    // One seed is taken whatever the strength, so the choice of bot does not shift the seeds of
    // later ones.
    const auto seed = NextSeed();
    switch (complexity) {
        case Configs::Complexity::Medium:
            co_return std::make_shared<MediumBot>(fieldData, _botEvaluationConfig, seed);
        case Configs::Complexity::Hard:
            co_return std::make_shared<HardBot>(fieldData, _botEvaluationConfig, seed);
        // Covers Easy and any value without its own case. Only this bot receives the initial phase
        // configuration.
        default:
            co_return std::make_shared<EasyBot>(fieldData, _botEvaluationConfig, initialPhase, seed);
    }
}

}  // namespace QuorvexGames::Ramfold::Services::BotService

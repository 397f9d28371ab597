/*
 * Settles a finished match and shows its result. Show hides the neighbouring popups, then
 * ShowResult copies the match data into the model, collects the rewards in _rewards, builds the
 * visible rows, sends the analytics report, queues the rewards and publishes the live event, in
 * that order. The collect button leads to HidePopup, which resets the field, opens the main menu
 * and fires the closing signals. Show takes the same way out by itself when there is no view or
 * model. Most services may be null, and the step that needs a missing one is skipped or works with
 * defaults.
 */
#include "game/MVC_UI/Popups/GameOver/GameOverController.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Popups/ExitGame/ExitGameController.h"
#include "game/Services/Configs/Interfaces/IEndGameScreenConfig.h"
#include "game/Services/Rewards/RewardRegistry.h"
#include "game/Services/Rewards/RewardTypes/CoinsReward.h"
#include "game/Services/Rewards/RewardTypes/EnergyReward.h"
#include "game/Services/Rewards/RewardTypes/StarsReward.h"
#include "game/Signals/GameEndedSignal.h"
#include "game/Signals/GameplayFlowSwitchSignal.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

using Engine::Tasks::Task;
using Services::Rewards::RewardRegistry;
using Services::Rewards::RewardTypes::CoinsReward;
using Services::Rewards::RewardTypes::EnergyReward;
using Services::Rewards::RewardTypes::IReward;
using Services::Rewards::RewardTypes::StarsReward;
using ButtonType = GameOverView::ButtonType;

namespace {

constexpr const char* LOG_HEADER = "[GameOverController] :";
// Limits on the share of free tiles left, used by AddStars when the level service gives no star
// configuration.
constexpr float DEFAULT_FIRST_STAR_LIMIT = 0.32F;
constexpr float DEFAULT_SECOND_STAR_LIMIT = 0.65F;

// One source name for reward, balance, click and screen calls, so they all report the same origin.
std::string Source() {
    return std::string(Services::Analytics::ContextScreenName(Services::Analytics::ContextScreen::End_Game));
}

std::string MissingScreen(std::string_view kind, std::string_view typeName) {
    return "There is no " + std::string(kind) + " typeof = " + std::string(typeName) +
           ". You need to create it for current scene";
}

// Gives an empty name both when there is no database and when the database has no sprite for the
// colour.
std::string SpriteOf(const Components::ButtonColorDatabase* database, Services::Configs::ButtonColor color) {
    if (database == nullptr) return {};
    return database->GetSpriteByColor(color).value_or(std::string());
}

// The class name without its namespace, as the reward log names it.
std::string RewardName(const IReward& reward) {
    // A reward the registry does not know is logged as plain "Reward". The prefix is cut only
    // where the name really starts with it.
    std::string name = RewardRegistry::FullNameOf(reward).value_or("Reward");
    if (name.starts_with(RewardRegistry::NAMESPACE_PREFIX)) name.erase(0, RewardRegistry::NAMESPACE_PREFIX.size());
    return name;
}

// A random (version 4) GUID in its 36-character text form.
std::string NewGuid() {
    // Seeded once on the first call and then kept, so later calls continue the same sequence.
    static std::mt19937_64 engine{std::random_device{}()};
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uint64_t high = bits(engine);
    std::uint64_t low = bits(engine);
    // Clears bits 12 to 15 and sets them to 4, the version digit that opens the third group.
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
    // Forces the top two bits to binary 10, the variant mark, so the fourth group starts with 8,
    // 9, a or b.
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
    // 32 hex digits and 4 dashes make 36 characters, plus one for the terminating zero.
    char text[37];
    // The groups of 8, 4 and 4 digits come from the high half, those of 4 and 12 from the low
    // half. The zero padding keeps the length fixed even for small values.
    std::snprintf(text, sizeof(text), "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
}

// These are the names sent with click analytics. A value outside the enum gives an empty string
// instead of throwing, which lets OnButtonClicked report the click before it rejects the value.
std::string LowerName(ButtonType type) {
    switch (type) {
        case ButtonType::Collect: return "collect";
        case ButtonType::AdCoin: return "adcoin";
        case ButtonType::AdSheep: return "adsheep";
    }
    return "";
}

// A lost match whose flock still has unfound sheep was not lost by finding them: the player left,
// or missed too many moves in a row.
GameOverOutcome OutcomeOf(const GamePlay::Data::GameOverData& result) {
    // The order decides: a player who left with 3 sheep unfound counts as Left, although the last
    // test alone would say OutOfTime. With 0 sheep surviving and no leave flag the outcome is
    // FlockFound.
    if (result.IsWinner) return GameOverOutcome::Won;
    if (result.IsLeave) return GameOverOutcome::Left;
    return result.SheepSurvivedAmount > 0 ? GameOverOutcome::OutOfTime : GameOverOutcome::FlockFound;
}

}  // namespace

GameOverController::GameOverController(
    Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
    std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
    std::shared_ptr<Services::Configs::IConfigService> configService, std::shared_ptr<GamePlay::MatchService> matchService,
    std::shared_ptr<GamePlay::GameplayBoosterService> gameplayBoosterService,
    std::shared_ptr<Services::Timer::ITimerService> timerService, std::shared_ptr<Services::Analytics::IAnalytics> analytics,
    std::shared_ptr<Services::Rewards::IRewardService> rewardService,
    std::shared_ptr<const Components::ButtonColorDatabase> buttonColorDatabase,
    std::shared_ptr<const Services::Rewards::Animations::RewardSpriteDatabase> rewardSpriteDatabase,
    std::shared_ptr<Services::LevelStars::ILevelService> levelService,
    std::shared_ptr<Services::LiveOps::ILiveOpsService> liveOpsService,
    std::shared_ptr<Services::User::IUserService> userService,
    std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
    std::shared_ptr<Engine::DI::SignalBus> signalBus, NeighbourScreens neighbours)
    : PopupFoundAs(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                          std::move(userDataEventListener), Services::Analytics::ContextScreen::End_Game),
      _configService(std::move(configService)),
      _matchService(std::move(matchService)),
      _gameplayBoosterService(std::move(gameplayBoosterService)),
      _timerService(std::move(timerService)),
      _rewardService(std::move(rewardService)),
      _buttonColorDatabase(std::move(buttonColorDatabase)),
      _rewardSpriteDatabase(std::move(rewardSpriteDatabase)),
      _levelService(std::move(levelService)),
      _liveOpsService(std::move(liveOpsService)),
      _userService(std::move(userService)),
      _signalBus(std::move(signalBus)),
      _neighbours(std::move(neighbours)) {}

Task<void> GameOverController::InitializeAsync() {
    auto init = BasePopupController::InitializeAsync();
    co_await std::move(init);
    // Rewards() is empty until the first showing after initialisation.
    _rewards.clear();
    if (GameOverView* view = View()) {
        _buttonSubscription = view->ButtonClicked.Subscribe([this](ButtonType type) { OnButtonClicked(type); });
    }
}

Task<std::shared_ptr<GameOverModel>> GameOverController::CreateModelAsync() {
    std::shared_ptr<Services::Configs::IEndGameScreenConfig> colours;
    if (_configService) {
        // A failed read is logged and swallowed, so colours stays null and the popup is still
        // created through the branch below.
        try {
            auto request = _configService->GetConfig<Services::Configs::IEndGameScreenConfig>(0);
            colours = co_await std::move(request);
        } catch (const std::exception& e) {
            DebugManager::WriteError(std::string("The end-game button colours could not be read: ") + e.what(),
                                     LOG_HEADER);
        }
    }
    if (!colours) {
        // The buttons keep their template faces; the popup itself works as ever.
        DebugManager::WriteError("There is no end-game button colour configuration", LOG_HEADER);
        // Empty sprite names stand for "no colour chosen", the same value SpriteOf returns when it
        // finds nothing.
        co_return std::make_shared<GameOverModel>("", "", "");
    }
    const auto* database = _buttonColorDatabase.get();
    co_return std::make_shared<GameOverModel>(SpriteOf(database, colours->LoseAdSheepColor()),
                                              SpriteOf(database, colours->WinAdCoinColor()),
                                              SpriteOf(database, colours->WinAdSheepColor()));
}

Task<GameOverView*> GameOverController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    GameOverView* view = co_await std::move(load);
    co_return view;
}

void GameOverController::Dispose() {
    // The handler captures this, so it is detached before the base class releases the popup.
    if (View() != nullptr) _buttonSubscription.Dispose();
    BasePopupController::Dispose();
}

void GameOverController::Hide() { BasePopupController::Hide(); }

// Folds a missing user service, missing user data and a missing profile into one null result, so
// callers need a single test.
std::shared_ptr<Services::User::Data::IUserProfile> GameOverController::Profile() const {
    const auto data = _userService ? _userService->GetData() : nullptr;
    return data ? data->Profile() : nullptr;
}

// A missing profile or tutorial counts as not running.
bool GameOverController::IsTutorialRunning() const {
    const auto profile = Profile();
    const auto tutorial = profile ? profile->Tutorial() : nullptr;
    return tutorial && tutorial->IsActive();
}

void GameOverController::Show(const std::string& source) {
    BasePopupController::Show(source);
    // Without its view the popup cannot be collected: the match is still settled and the player goes
    // straight back to the menu, so nobody is left on the match screen without the rewards.
    std::shared_ptr<GameOverModel> model = View() != nullptr ? Model() : nullptr;
    // A missing view and a missing model are treated alike: either way the popup cannot be used.
    const bool detached = model == nullptr;
    if (detached) {
        DebugManager::WriteError("There is no game-over view; the rewards are queued and the main menu is shown",
                                 LOG_HEADER);
        // A temporary model lets ShowResult run unchanged. It lives only until the end of this
        // call.
        model = std::make_shared<GameOverModel>("", "", "");
    }
    HideSettingsAndLeaveMatch();
    ShowResult(*model);
    // No button can be pressed in this case, so the way back to the menu is taken at once. It
    // comes after ShowResult because HidePopup resets the field state.
    if (detached) HidePopup();
}

// Either popup may be open when the match ends and is closed before the result is shown. The
// settings popup is looked up through its optional type entry, the leave popup by its class; one
// that is not found is skipped.
void GameOverController::HideSettingsAndLeaveMatch() {
    if (_neighbours.Settings) {
        if (auto* settings = _uiLoader->GetPopup(*_neighbours.Settings)) settings->Hide();
    }
    if (auto* leave = _uiLoader->GetPopup<ExitGameController>()) leave->Hide();
}

void GameOverController::ShowResult(GameOverModel& model) {
    // Starts each showing with an empty list, otherwise the rewards of the previous match would be
    // queued again.
    _rewards.clear();
    const auto winRewards = _levelService ? _levelService->GetWinRewardsConfig() : nullptr;
    if (!winRewards) DebugManager::WriteError("There is no win rewards configuration of the current level", LOG_HEADER);

    // Without a match service the default-constructed result is used, so the model is filled in
    // any case.
    const GamePlay::Data::GameOverData noResult;
    const GamePlay::Data::GameOverData& result = _matchService ? _matchService->GameOverData() : noResult;
    model.IsTutorialActive(!IsTutorialRunning());
    model.IsWin(result.IsWinner);
    model.NonSheepTilesLeft(result.NonSheepTilesLeft);
    model.NonSheepTilesTotal(result.NonSheepTilesTotal);
    model.SheepSurvivedAmount(result.SheepSurvivedAmount);
    model.Outcome(OutcomeOf(result));
    // The stars and rows of the previous showing are reset here, because a lost match never
    // reaches AddStars and BuildRewardRows may return early.
    model.StarsCount(0);
    model.Rewards(std::nullopt);
    model.ADCoinsMultiplier(winRewards ? winRewards->AdCoinsMultiplier() : 0);
    model.SheepPerAd(winRewards ? winRewards->SheepPerAd() : 0);

    // The view is null in the detached case, where only the bookkeeping is done.
    if (GameOverView* view = View()) view->SetAnimatorIsWinner(model.IsWin());

    if (model.IsWin()) {
        // This assigns the whole list, so it must precede AddStars, which appends to it.
        if (_rewardService) _rewards = _rewardService->GetWinGameRewards(model.SheepSurvivedAmount());
        ReturnSheepToFlock(model.SheepSurvivedAmount());
        if (model.IsTutorialActive()) {
            const auto profile = Profile();
            if (const auto push = profile ? profile->LocalPushNotificationData() : nullptr) {
                push->SetIsNeedAskPermissionThisAppSession(true);
            }
        }
        AddStars(model);
    } else if (const auto board = _levelService ? _levelService->GetBoardConfig() : nullptr) {
        // Only shown: a sheep reward of no gain changes nothing when applied.
        _rewards.push_back(std::make_shared<EnergyReward>(-board->SheepAmount(), _userService));
    } else {
        DebugManager::WriteError("There is no board configuration; the lost sheep are not shown", LOG_HEADER);
    }

    // Has to follow both branches above, since it turns the finished reward list into rows.
    BuildRewardRows(model);

    // Only coin rewards are summed for the report; with coin rewards of 30 and 20 among others the
    // sum is 50. The sum is kept in 64 bits and narrowed to int when it is passed on.
    std::int64_t coins = 0;
    for (const auto& reward : _rewards)
        if (dynamic_cast<const CoinsReward*>(reward.get())) coins += reward->Amount();
    // Sent before the rewards are handed over, but after ReturnSheepToFlock, so for a win the
    // reported flock already contains the returned sheep.
    SendGameEnded(model, static_cast<int>(coins));

    if (_rewardService) {
        // The list is handed over for a loss too, with Other as the reason instead of GameWon.
        _rewardService->AddReward(_rewards, Source(),
                                  model.IsWin() ? Services::User::BalanceChangeReason::GameWon
                                                : Services::User::BalanceChangeReason::Other);
    }
    PublishGamePlayed(model);
}

// The flock stops at its limit; the change is reported whenever sheep were really added, also when the
// limit cut the sum, so the report carries the amount that arrived.
void GameOverController::ReturnSheepToFlock(int survivors) {
    const auto profile = Profile();
    const auto flock = profile ? profile->Energy() : nullptr;
    if (!flock) {
        DebugManager::WriteError("There is no user profile; the surviving sheep are not returned", LOG_HEADER);
        return;
    }
    // The amount is compared before and after TryAdd, so a flock that stays at 20 raises no
    // balance event, whatever the number of survivors.
    const int before = flock->GetAmount();
    flock->TryAdd(survivors);
    if (flock->GetAmount() != before && _userDataEventListener) {
        _userDataEventListener->BalanceChanged(Services::Configs::RewardTypeId::Sheep,
                                               Services::User::BalanceChangeReason::GameWon, Source());
    }
}

void GameOverController::AddStars(GameOverModel& model) {
    // Both counts are cast before dividing, as integer division would give 0 for any partly
    // cleared field. With the default limits, 20 of 50 tiles left is 0.4 and earns two stars, 10
    // of 50 is 0.2 and earns one, and 40 of 50 is 0.8 and earns three.
    const float ratio = static_cast<float>(model.NonSheepTilesLeft()) / static_cast<float>(model.NonSheepTilesTotal());
    const auto config = _levelService ? _levelService->GetWinStarsPercentage() : nullptr;
    const float first = config ? config->FirstStarLimit() : DEFAULT_FIRST_STAR_LIMIT;
    const float second = config ? config->SecondStarLimit() : DEFAULT_SECOND_STAR_LIMIT;
    // Strict comparisons: a ratio on a limit earns the higher count, and one that is not a number
    // (a field without free tiles) fails both and earns all three.
    const int stars = ratio < first ? 1 : (ratio < second ? 2 : 3);
    model.StarsCount(stars);
    auto reward = std::make_shared<StarsReward>(stars, _userService);
    // The reward gets the level service before it joins the list, which ShowResult later passes to
    // the reward service.
    reward->SetLevelService(_levelService);
    _rewards.push_back(std::move(reward));
}

void GameOverController::BuildRewardRows(GameOverModel& model) {
    // With no rewards the model keeps the empty optional set by ShowResult, not a list of zero
    // rows.
    if (_rewards.empty()) return;
    std::vector<RewardInfo> rows;
    for (const auto& reward : _rewards) {
        // Stars get no row; the model carries them in StarsCount. If they are the only reward, the
        // row list is present but empty.
        if (dynamic_cast<const StarsReward*>(reward.get())) continue;
        std::optional<Engine::Render::Sprite> icon;
        if (_rewardSpriteDatabase) icon = _rewardSpriteDatabase->GetRewardSprite(*reward);
        // A reward without a known sprite still gets its row, with a default sprite in place of
        // the icon.
        rows.emplace_back(reward->Amount(), icon.value_or(Engine::Render::Sprite{}));
    }
    model.Rewards(std::move(rows));
    // Logs the full list, including the stars left out of the rows.
    for (const auto& reward : _rewards) {
        DebugManager::WriteLog("Reward is = " + RewardName(*reward) + " : amount = " + std::to_string(reward->Amount()));
    }
}

// Returns 0 when the level has no board configuration.
int GameOverController::BoardSheepAmount() const {
    const auto board = _levelService ? _levelService->GetBoardConfig() : nullptr;
    return board ? board->SheepAmount() : 0;
}

int GameOverController::BattleDurationSeconds() const {
    // Each missing input, be it a service or a start time, gives a duration of 0 in the report.
    if (!_matchService || !_timerService) return 0;
    const auto& started = _matchService->GameOverData().MatchStartedTime;
    if (!started) return 0;
    const auto now = _timerService->GetCurrentDateTime().ToTimePoint();
    // The cast drops fractions: 90.7 seconds are reported as 90.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now - *started).count());
}

void GameOverController::SendGameEnded(const GameOverModel& model, int coinsGained) {
    const GamePlay::Data::GameOverData noResult;
    const auto& result = _matchService ? _matchService->GameOverData() : noResult;
    const auto board = _levelService ? _levelService->GetBoardConfig() : nullptr;
    const auto profile = Profile();
    // A player without a profile or flock is reported with 0 sheep.
    const int flock = profile && profile->Energy() ? profile->Energy()->GetAmount() : 0;
    // Computed from the match's own total, not from the board configuration: 5 sheep with 3
    // surviving gives 2 lost.
    const int sheepLost = result.SheepTotalAmount - result.SheepSurvivedAmount;

    // One slot for each of the booster ids 0 to 2. An id without an entry, or a missing booster
    // service, leaves the default values in its slot.
    GamePlay::Data::BoosterGameStatistics stats[3];
    if (_gameplayBoosterService) {
        for (int id = 0; id < 3; ++id) {
            const auto it = _gameplayBoosterService->BoosterGameStatistics.find(id);
            if (it != _gameplayBoosterService->BoosterGameStatistics.end()) stats[id] = it->second;
        }
    }
    // The arguments are positional and many are plain ints, so a swapped pair would still compile;
    // keep them in the order of GameEnded. The flock argument adds the lost sheep back: a flock of
    // 18 with 2 lost is sent as 20. A new GUID is made for every report.
    _analytics->GameEnded(model.IsWin(), model.NonSheepTilesTotal(), board ? board->SheepAmount() : 0,
                          model.NonSheepTilesTotal() + result.SheepTotalAmount, flock + sheepLost, sheepLost,
                          model.SheepSurvivedAmount(), result.PlayerShots, result.PlayerHits, result.BotDifficulty,
                          BattleDurationSeconds(), board ? board->FormationsAmount() : 0, coinsGained,
                          model.StarsCount(), NewGuid(), _matchService && _matchService->DidUserStart(),
                          result.WasStartCalloutShown, stats[0].Used, stats[0].Available, stats[0].Cap, stats[1].Used,
                          stats[1].Available, stats[1].Cap, stats[2].Used, stats[2].Available, stats[2].Cap, true);
}

void GameOverController::PublishGamePlayed(const GameOverModel& model) {
    // Live events are optional, and without the service nothing is gathered.
    if (!_liveOpsService) return;
    const int turns = _matchService ? _matchService->GameOverData().UserTurns : 0;
    // The parameters are looked up by string key, so the key spelling is part of the event's
    // contract.
    Services::LiveOps::EventParameters data;
    data["is_win"] = model.IsWin();
    data["turns_count"] = turns;
    data["sheep_lost"] = BoardSheepAmount() - model.SheepSurvivedAmount();
    data["stars_gained"] = model.StarsCount();
    _liveOpsService->PublishEvent("game_played", data);
}

void GameOverController::OnButtonClicked(ButtonType buttonType) {
    // The click is reported before the switch, so it is recorded whichever button was pressed.
    _analytics->Click(LowerName(buttonType), Source(), true);
    switch (buttonType) {
        case ButtonType::AdCoin:
        case ButtonType::AdSheep:
            return;
        case ButtonType::Collect:
            HidePopup();
            return;
    }
    // Reached only by a value cast from outside the enum, since each named button returns above.
    throw std::out_of_range("buttonType");
}

void GameOverController::HidePopup() {
    // The field is reset before the menu is shown, so the finished match is cleared by the time
    // the player is back there.
    if (_matchService) _matchService->ResetFieldState();
    if (_neighbours.MainMenu) {
        // The menu is shown before this popup hides. If no menu type is bound, the error is logged
        // and the popup still closes and fires its signals.
        _uiLoader->ShowScreen(*_neighbours.MainMenu, Source());
    } else {
        DebugManager::WriteError(
            MissingScreen("screen", "QuorvexGames.Ramfold.MVC.Screens.MainMenu.MainMenuController"));
    }
    Hide();
    if (_signalBus) {
        // The tutorial state is read afresh here and picks the provider for the next match. The
        // switch goes out before GameEndedSignal, so listeners to the latter run after the
        // provider has been announced.
        _signalBus->Fire(Signals::GameplayFlowSwitchSignal(IsTutorialRunning()
                                                               ? Signals::GameplayFlowProviderType::Tutorial
                                                               : Signals::GameplayFlowProviderType::Local));
        _signalBus->Fire(Signals::GameEndedSignal{});
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups

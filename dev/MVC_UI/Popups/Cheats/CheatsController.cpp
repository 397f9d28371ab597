/*
 * Runs the cheats popup: each button of the view is tied to a handler that changes the player's
 * profile or calls a game service. InitializeAsync lets the base set up first, then loads the
 * booster catalogue and subscribes the handlers, which Dispose later releases. Coins, segment, bot
 * and flock cheats act on the profile at once, whereas the reward cheats hand rewards to the
 * reward service, which Close then tells to perform them. Changing the segment or resetting the
 * profile also starts a configuration refresh, during which the main menu is blocked.
 */
#include "dev/MVC_UI/Popups/Cheats/CheatsController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Environment/Environment.h"
#include "game/Services/Rewards/RewardTypes/BoosterReward.h"
#include "game/Services/Rewards/RewardTypes/BoosterSlotReward.h"
#include "game/Services/Rewards/RewardTypes/CoinsReward.h"
#include "game/Services/Rewards/RewardTypes/StarsReward.h"
#include "game/Signals/MainMenuBlockSignal.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Cheats {

namespace {

constexpr const char* TAG = "[CheatsController] : ";
namespace RewardTypes = Services::Rewards::RewardTypes;

// A whole number in the 64-bit range, with an optional sign and spaces around it.
std::optional<std::int64_t> ParseAmount(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars understands a minus sign but not a plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12abc", and the error code covers input with no
    // digits and numbers beyond 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

CheatsController::CheatsController(Engine::Scene::NodeRef canvasParent,
                                   std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                                   std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                                   std::shared_ptr<Services::User::IUserService> userService,
                                   std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                                   std::shared_ptr<Services::Configs::IConfigService> configService,
                                   std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                                   std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                                   std::shared_ptr<Services::LiveOps::ILiveOpsService> liveOpsService,
                                   std::shared_ptr<Engine::DI::SignalBus> signalBus,
                                   std::shared_ptr<Services::Rewards::IRewardService> rewardService,
                                   std::shared_ptr<Services::Boosters::IBoosterService> boosterService)
    : BasePopupController(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                          std::move(userDataEventListener), Services::Analytics::ContextScreen::Cheats),
      _userService(std::move(userService)),
      _levelService(std::move(levelService)),
      _configService(std::move(configService)),
      _liveOpsService(std::move(liveOpsService)),
      _signalBus(std::move(signalBus)),
      _rewardService(std::move(rewardService)),
      _boosterService(std::move(boosterService)) {}

Engine::Tasks::Task<void> CheatsController::InitializeAsync() {
    auto init = BasePopupController::InitializeAsync();
    // The base must finish first, because the code below uses the view.
    co_await std::move(init);
    try {
        auto load = _assetLoader->LoadAsync<BoostersData>(std::string(BoostersData::ASSET_KEY));
        _boostersData = co_await std::move(load);
    } catch (const std::exception& e) {
        // A failed load is not fatal: _boostersData stays unset, RemoveBooster tests for that, and
        // the remaining buttons are still connected.
        DebugManager::WriteError(std::string(TAG) + "the booster catalogue did not load (" + e.what() +
                                 "); the remove-booster cheats do nothing.");
    }
    CheatsView* view = View();
    if (view == nullptr) co_return;
    // Ties an event without arguments to a member function and keeps the subscription in the list
    // that Dispose walks through.
    const auto on = [this](Engine::Reactive::Event<>& event, void (CheatsController::*handler)()) {
        _subscriptions.push_back(event.Subscribe([this, handler] { (this->*handler)(); }));
    };
    on(view->Close, &CheatsController::Close);
    // This event carries the typed text, so its subscription has another type and is kept apart
    // from the list.
    _addCoinsSubscription = view->AddCoinsClicked.Subscribe([this](const std::string& text) { AddCoins(text); });
    on(view->AddOneStarClicked, &CheatsController::AddStar);
    on(view->AddStarsClicked, &CheatsController::AddStars);
    on(view->IncreaseTestSegment, &CheatsController::IncreaseSegmentByOne);
    on(view->DecreaseTestSegment, &CheatsController::DecreaseSegmentByOne);
    on(view->ResetProfile, &CheatsController::ResetProfile);
    on(view->ChangeBot, &CheatsController::ChangeBot);
    on(view->EmptyFlock, &CheatsController::EmptyFlock);
    on(view->GetRewardsLikeWinGame, &CheatsController::GetRewardsLikeWinGame);
    on(view->OpenBoosterSlot, &CheatsController::OpenBoosterSlot);
    on(view->AddBooster_1, &CheatsController::AddBooster1);
    on(view->AddBooster_2, &CheatsController::AddBooster2);
    on(view->AddBooster_3, &CheatsController::AddBooster3);
    on(view->RemoveBooster_1, &CheatsController::RemoveBooster1);
    on(view->RemoveBooster_2, &CheatsController::RemoveBooster2);
    on(view->RemoveBooster_3, &CheatsController::RemoveBooster3);
}

void CheatsController::Dispose() {
    // The handlers capture this object, so they are all disconnected before the base is disposed.
    for (auto& subscription : _subscriptions) subscription.Dispose();
    _subscriptions.clear();
    _addCoinsSubscription.Dispose();
    BasePopupController::Dispose();
}

Engine::Tasks::Task<std::shared_ptr<CheatsModel>> CheatsController::CreateModelAsync() {
    const auto profile = Profile();
    // A missing profile or segment is shown as 0, as is the bot level below, so the popup can
    // still be built.
    const std::int32_t segment = profile && profile->SegmentNumber() ? profile->SegmentNumber()->Value() : 0;
    co_return std::make_shared<CheatsModel>(segment, profile ? profile->BotLevel() : 0);
}

Engine::Tasks::Task<CheatsView*> CheatsController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    CheatsView* view = co_await std::move(load);
    co_return view;
}

void CheatsController::Show(const std::string& source) {
    // The check comes before the base is called, so in production a request to show the popup
    // leaves only a log line.
    if (Environment::Environment::EnvironmentType() == Environment::EnvironmentType::Prod) {
        DebugManager::WriteLog(std::string(TAG) + "the cheats stay hidden in production.");
        return;
    }
    BasePopupController::Show(source);
}

// Returns null when the user service or its data is missing, so callers must test the result
// before using it.
std::shared_ptr<Services::User::Data::IUserProfile> CheatsController::Profile() const {
    const auto data = _userService ? _userService->GetData() : nullptr;
    return data ? data->Profile() : nullptr;
}

void CheatsController::Close() {
    Hide();
    // The rewards collected while the popup was open are performed now, after it is hidden. The
    // task is not awaited, so closing does not wait for them.
    if (_rewardService) Engine::Tasks::Forget(_rewardService->PerformRewards());
}

void CheatsController::AddCoins(const std::string& text) {
    const auto amount = ParseAmount(text);
    const auto profile = Profile();
    if (!amount || !profile) return;
    // For example, with 50 coins and "-80" typed, the change becomes the larger of -80 and -50, so
    // 50 coins are taken and the wallet ends at 0.
    const auto coins = profile->Coins();
    // Held to the wallet's range: never below 0 (TryAdd caps the top at the limit and the type).
    const std::int64_t change = std::max(*amount, -coins->GetAmount());
    coins->TryAdd(change);
}

void CheatsController::AddStar() {
    // Stars are gained through the level service rather than written to the profile here.
    if (_levelService) Engine::Tasks::Forget(_levelService->GainStars(1));
}

void CheatsController::AddStars() {
    if (_levelService) Engine::Tasks::Forget(_levelService->GainStars(2));
}

void CheatsController::IncreaseSegmentByOne() {
    const auto profile = Profile();
    if (!profile || !profile->SegmentNumber()) return;
    const std::int32_t segment = profile->SegmentNumber()->Value();
    // Adding 1 to the largest 32-bit value would overflow, which is undefined for signed numbers,
    // so the press is ignored.
    if (segment == std::numeric_limits<std::int32_t>::max()) return;
    profile->SegmentNumber()->SetValue(segment + 1);
    // The model takes the value read back from the profile, so the popup shows what was actually
    // stored.
    if (Model()) Model()->SetSegmentNumber(profile->SegmentNumber()->Value());
    StartRefresh();
}

void CheatsController::DecreaseSegmentByOne() {
    const auto profile = Profile();
    if (!profile || !profile->SegmentNumber()) return;
    const std::int32_t segment = profile->SegmentNumber()->Value();
    // Segment 1 can still go down to 0; from 0 the press changes nothing and starts no refresh.
    if (segment <= 0) {
        DebugManager::WriteLog(std::string(TAG) + "there is no test segment below 0.");
        return;
    }
    profile->SegmentNumber()->SetValue(segment - 1);
    if (Model()) Model()->SetSegmentNumber(profile->SegmentNumber()->Value());
    StartRefresh();
}

void CheatsController::ResetProfile() {
    // Asks the live-ops service to delete its user, then resets the local data, and only then
    // starts the refresh.
    if (_liveOpsService) _liveOpsService->DeleteUser();
    if (_userService) _userService->ResetUserData();
    StartRefresh();
}

// Steps the bot through its levels by rewriting the win statistics to match. Repeated presses go
// round: 500 of 1000 is a rate of 0.5 and leads to level 3 with 750 wins; 0.75 leads to level 1
// with 1 win; 0.001 leads back to level 2 with 500 wins.
void CheatsController::ChangeBot() {
    const auto profile = Profile();
    if (!profile || !profile->WinGames() || !profile->TotalPlayedGames()) return;
    const auto wins = static_cast<float>(profile->WinGames()->Value());
    const auto played = static_cast<float>(profile->TotalPlayedGames()->Value());
    // No games played counts as a rate of 0.
    const float rate = played > 0.0F ? wins / played : 0.0F;
    // The rate had to be worked out before this line, which overwrites one of the two numbers it
    // comes from.
    profile->TotalPlayedGames()->SetValue(1000);
    std::int32_t level = 2;
    std::int64_t newWins = 500;
    // The higher limit is tested first, since a rate above 0.55 would also pass the 0.45 test.
    // Rates up to 0.45 keep the defaults set above.
    if (rate > 0.55F) {
        newWins = 1;
        level = 1;
    } else if (rate > 0.45F) {
        newWins = 750;
        level = 3;
    }
    profile->WinGames()->SetValue(newWins);
    if (Model()) Model()->SetBotLevel(level);
    profile->SetBotLevel(level);
}

void CheatsController::EmptyFlock() {
    const auto profile = Profile();
    if (!profile || !profile->Energy()) return;
    // Takes one unit at a time until TrySubtract refuses, so the body is empty and the loop
    // depends on that refusal to end.
    while (profile->Energy()->TrySubtract(1)) {
    }
}

void CheatsController::GetRewardsLikeWinGame() {
    if (!_rewardService) return;
    auto coins = std::make_shared<RewardTypes::CoinsReward>(20, _userService);
    auto stars = std::make_shared<RewardTypes::StarsReward>(2, _userService);
    // The reward does not get the level service through its constructor, so it is set before the
    // reward is handed over.
    stars->SetLevelService(_levelService);
    // Coins and stars go over in one call, as one set; PerformRewards is left to Close.
    _rewardService->UpdateReward({coins, stars});
}

void CheatsController::OpenBoosterSlot() {
    if (!_rewardService) return;
    auto slot = std::make_shared<RewardTypes::BoosterSlotReward>(1, _userService);
    // As with the stars, the service the reward works with is supplied before it is handed over.
    slot->SetBoosterService(_boosterService);
    _rewardService->UpdateReward({slot});
}

// Takes a booster's ID, unlike RemoveBooster, which takes a position in the catalogue.
void CheatsController::AddBooster(int boosterId) {
    if (!_rewardService) return;
    auto booster = std::make_shared<RewardTypes::BoosterReward>(boosterId, 2, _userService);
    booster->SetBoosterService(_boosterService);
    _rewardService->UpdateReward({booster});
}

void CheatsController::RemoveBooster(std::size_t index) {
    // Does nothing if the catalogue did not load or is too short: with two entries, index 2 is
    // refused.
    if (!_boostersData || !_boosterService || _boostersData->Booster().size() <= index) return;
    _boosterService->RemoveBoosterFromInventory(_boostersData->Booster()[index].ID);
}

// Passes the services as arguments and lets the task run on its own, so the button handlers return
// without waiting for the refresh.
void CheatsController::StartRefresh() { Engine::Tasks::Forget(RefreshConfigsAsync(_signalBus, _configService)); }

// The parameters are taken by value because a coroutine keeps such copies in its own frame. The
// bus and the configuration service therefore stay alive across both waits, even if the popup is
// destroyed meanwhile.
Engine::Tasks::Task<void> CheatsController::RefreshConfigsAsync(std::shared_ptr<Engine::DI::SignalBus> signalBus,
                                                                std::shared_ptr<Services::Configs::IConfigService> configs) {
    if (signalBus) signalBus->Fire(Signals::MainMenuBlockSignal(true));
    auto wait = Engine::Tasks::Delay(REFRESH_WAIT_MS);
    co_await std::move(wait);
    try {
        if (configs) {
            auto refresh = configs->RefreshConfigurations();
            co_await std::move(refresh);
        }
    } catch (const std::exception& e) {
        // The menu must not stay blocked by a download that failed.
        DebugManager::WriteError(std::string(TAG) + "refreshing the configurations failed: " + e.what());
    }
    // Stands after the try block, so the menu is unblocked both when the refresh succeeds and when
    // its exception was caught and logged.
    if (signalBus) signalBus->Fire(Signals::MainMenuBlockSignal(false));
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Cheats

/*
 * Moves the player's star progress from the level service through the model to the view, and
 * reacts when the view reports that its animation ended. Construct starts Initialize, which waits
 * for the base setup and then subscribes to the service, the view, the profile's stars and the
 * popup signal. A level-up sets _isLevelRaised, which keeps the bar full and turns the end of the
 * next animation into a popup instead of a permission request. The popup's close signal reads the
 * progress again and lowers the counted menu blocks. Coroutines hold a shared flag, so they can
 * tell after a wait whether the controller still exists.
 */
#include "game/MVC_UI/Screens/MainMenu/LevelStars/LevelStarsController.h"

#include <stdexcept>
#include <string>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/TimeUtils.h"
#include "game/Signals/MainMenuBlockSignal.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpPopupSupport.h"
#include "game/Signals/PushNotificationPermissionSignal.h"

namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars {

using Engine::Tasks::Task;
using Services::Configs::UnlockContentType;
using Signals::MainMenuBlockSignal;

namespace {
// The number is printed because a value outside the enum has no name to show.
std::string OutOfRange(UnlockContentType type) {
    return "UnlockContentType " + std::to_string(static_cast<int>(type)) + " is not a level-up reward kind";
}
}  // namespace

void LevelStarsController::Construct(
    std::shared_ptr<Services::LevelStars::ILevelService> levelService, std::shared_ptr<Engine::DI::SignalBus> signalBus,
    std::shared_ptr<Popups::LevelUp::LevelUpScreenLauncher> levelUpScreenLauncher,
    std::shared_ptr<const Services::Rewards::Animations::RewardLevelUpIconDatabase> rewardLevelUpIconDatabase,
    std::shared_ptr<const Services::Rewards::Animations::RewardSpriteDatabase> rewardSpriteDatabase) {
    // The services are stored before Initialize is called, because CreateModelAsync reads the
    // level service and both reward tables.
    _levelService = std::move(levelService);
    _signalBus = std::move(signalBus);
    _levelUpScreenLauncher = std::move(levelUpScreenLauncher);
    _rewardLevelUpIconDatabase = std::move(rewardLevelUpIconDatabase);
    _rewardSpriteDatabase = std::move(rewardSpriteDatabase);
    _disposable = std::make_unique<Engine::Reactive::CompositeDisposable>();
    _isTooltipActive = false;
    Engine::Tasks::Forget(Initialize());
}

// Clears the flag that waiting coroutines share, so one that resumes later leaves before it
// touches a member of the destroyed controller.
LevelStarsController::~LevelStarsController() {
    *_alive = false;
    _cancellationTokenSource.Cancel();
}

Task<void> LevelStarsController::Initialize() {
    // A local copy of the pointer outlives the controller; reading the member _alive after the
    // wait could touch freed memory.
    const std::shared_ptr<bool> alive = _alive;
    auto init = InitializeAsync();
    co_await std::move(init);
    // The flag is tested first because _disposed is itself a member. A controller disposed during
    // the wait subscribes to nothing.
    if (!*alive || _disposed) co_return;

    _cancellationTokenSource = Engine::Tasks::CancellationTokenSource();
    LevelStarsView* view = View();
    if (view != nullptr) {
        _rewardClicked = view->NextLevelRewardClicked.Subscribe([this] { Engine::Tasks::Forget(OnNextLevelRewardClicked()); });
    }
    _levelUp = _levelService->LevelUp().Subscribe([this] { OnLevelUp(); });
    _configurationsUpdated = _levelService->ConfigurationsUpdated().Subscribe([this] { OnConfigurationsUpdated(); });
    if (view != nullptr) _sliderFinished = view->SliderAnimationFinished.Subscribe([this] { OnSliderAnimationFinished(); });

    const auto& model = Model();
    // Shows the starting progress without a sweep. It comes before the star subscription, so that
    // a later change animates from this value.
    if (view != nullptr && model) view->SetSliderValuesImmediately(model->CurrentStars(), model->RequiredStars());

    const auto user = _dataService ? _dataService->GetData() : nullptr;
    const auto profile = user ? user->Profile() : nullptr;
    // Without a profile the bar still reacts to level-ups, configuration updates and popup closes;
    // only the star subscription is left out.
    if (profile && profile->TotalStars()) {
        _disposable->Add(profile->TotalStars()->Value()->Subscribe([this](const int& stars) { StarsValueChanged(stars); }));
    } else {
        DebugManager::WriteError("[LevelStarsController] : there is no user profile; the bar does not follow the stars.");
    }
    // This subscription is a plain id with 0 for none, so Dispose has to hand it back to the bus
    // itself.
    _popupClosed = _signalBus->Subscribe<Signals::LevelUpPopupClosedSignal>([this] { OnLevelUpPopupClosed(); });
    _started = true;
}

// Needs a level service, unlike GetRewardViewData, which accepts a null one and then yields the
// empty reward.
Task<std::shared_ptr<LevelStarsModel>> LevelStarsController::CreateModelAsync() {
    const auto [current, required] = _levelService->GetCurrentStarsProgress();
    co_return std::make_shared<LevelStarsModel>(current, required, GetRewardViewData());
}

RewardViewData LevelStarsController::GetRewardViewData() const {
    const auto config = _levelService ? _levelService->GetLevelUpRewardsConfig() : nullptr;
    return GetRewardViewData(config.get(), _rewardLevelUpIconDatabase.get(), _rewardSpriteDatabase.get());
}

int LevelStarsController::GetRewardContentAmount(const Services::Configs::IReward* firstReward) {
    return firstReward != nullptr ? firstReward->RewardAmount() : 0;
}

// Gives the prefix of the button's amount: 3 gifted boosters read "x3", a field increase of 2
// reads "+2", and 50 coins stay "50".
std::string LevelStarsController::GetRewardContentAmountSign(const Services::Configs::IReward* firstReward) {
    if (firstReward == nullptr) return {};
    switch (firstReward->UnlockContentType()) {
        case UnlockContentType::GiftBooster: return "x";
        case UnlockContentType::IncreaseFieldAndFlock: return "+";
        case UnlockContentType::UnlockBoosterSlot:
        case UnlockContentType::GiftCoins:
        case UnlockContentType::Other: return {};
    }
    // The switch has no default, so a compiler can warn about an unhandled kind; this line is
    // reached only by a value outside the five.
    throw std::out_of_range(OutOfRange(firstReward->UnlockContentType()));
}

// Amount and prefix come from the first reward alone, and further rewards are ignored. An empty
// list gives the amount 0 and the text "0". The icon is chosen by the configuration's own unlock
// type, which is read separately from that of the reward.
RewardViewData LevelStarsController::GetRewardViewData(
    const Services::Configs::ILevelUpRewardsConfig* config,
    const Services::Rewards::Animations::RewardLevelUpIconDatabase* rewardLevelUpIconDatabase,
    const Services::Rewards::Animations::RewardSpriteDatabase* rewardSpriteDatabase) {
    // A level without a record shows no reward; the level service has logged the missing record.
    if (config == nullptr) {
        RewardViewData none(std::nullopt, 0);
        none.SetAmountText("0");
        return none;
    }
    const Services::Configs::IReward* first = config->Rewards().empty() ? nullptr : config->Rewards().front().get();
    RewardViewData data;
    data.Amount = GetRewardContentAmount(first);
    data.AmountText = GetRewardContentAmountSign(first) + std::to_string(data.Amount);
    switch (config->UnlockContentType()) {
        case UnlockContentType::GiftBooster:
            // A booster's icon depends on which booster is given, so it is looked up by reward
            // type; the kinds below share one icon per unlock type. With no reward or no table the
            // sprite stays empty and the view hides its images.
            if (first != nullptr && rewardSpriteDatabase != nullptr) {
                data.RewardContentSprite = rewardSpriteDatabase->GetRewardSprite(first->RewardType());
            }
            return data;
        case UnlockContentType::Other: return data;
        case UnlockContentType::UnlockBoosterSlot:
        case UnlockContentType::IncreaseFieldAndFlock:
        case UnlockContentType::GiftCoins:
            if (rewardLevelUpIconDatabase != nullptr) {
                data.RewardContentSprite = rewardLevelUpIconDatabase->GetRewardSLevelUpSprite(config->UnlockContentType());
            }
            return data;
    }
    throw std::out_of_range(OutOfRange(config->UnlockContentType()));
}

void LevelStarsController::StarsValueChanged(int /*stars*/) {
    // During a level-up the service's progress must not replace the full bar; OnLevelUpPopupClosed
    // reads it afresh.
    if (_isLevelRaised) return;
    const auto& model = Model();
    if (!model) return;
    const auto [current, required] = _levelService->GetCurrentStarsProgress();
    // The stars argument is only a trigger: the model needs the stars inside the current level,
    // not the player's total. Each setter notifies the view, so the second one restarts the
    // animation toward the final ratio.
    model->SetCurrentStars(current);
    model->SetRequiredStars(required);
}

// Takes over the bar's size and the reward but leaves the star count to StarsValueChanged. During
// a level-up nothing is written, as closing the popup reads all three again.
void LevelStarsController::OnConfigurationsUpdated() {
    const auto [current, required] = _levelService->GetCurrentStarsProgress();
    (void)current;
    if (_isLevelRaised) return;
    const auto& model = Model();
    if (!model) return;
    model->SetRequiredStars(required);
    model->SetRewardViewData(GetRewardViewData());
}

// The flag has to be up before the model changes, because the end of that animation is what leads
// to the popup. With 7 of 10 stars shown, the model goes to 10 of 10 and the bar fills. The block
// is counted so that it can be lowered later.
void LevelStarsController::OnLevelUp() {
    _signalBus->Fire(MainMenuBlockSignal(true));
    ++_heldMenuBlocks;
    _isLevelRaised = true;
    if (const auto& model = Model()) model->SetCurrentStars(model->RequiredStars());
}

// The menu stays blocked after the launcher is called, until the popup's close signal arrives.
void LevelStarsController::OnSliderAnimationFinished() {
    if (_isLevelRaised) {
        if (_levelUpScreenLauncher) {
            _levelUpScreenLauncher->ShowLevelUpPopup();
        } else {
            // Nothing could ever collect a popup: give the menu back.
            DebugManager::WriteError("[LevelStarsController] : there is no level-up launcher; no level-up popup opens.");
            OnLevelUpPopupClosed();
        }
        return;
    }
    TryFirePushNotificationPermissionSignal();
}

void LevelStarsController::OnLevelUpPopupClosed() {
    const auto& model = Model();
    LevelStarsView* view = View();
    if (model) {
        // Emptying the bar first lets the new level fill from zero: going from 10 of 10 to 3 of
        // 15, it rises from 0 to 0.2 instead of sliding back from 1.
        if (view != nullptr) view->SetSliderValuesImmediately(0, model->RequiredStars());
        const auto [current, required] = _levelService->GetCurrentStarsProgress();
        model->SetCurrentStars(current);
        model->SetRequiredStars(required);
        model->SetRewardViewData(GetRewardViewData());
    }
    // A close signal that arrives while no block is held fires nothing here.
    LowerMenuBlocks();
    _isLevelRaised = false;
}

void LevelStarsController::LowerMenuBlocks() {
    // Every block this bar raised is lowered once, however many level-ups came before the close.
    for (; _heldMenuBlocks > 0; --_heldMenuBlocks) _signalBus->Fire(MainMenuBlockSignal(false));
}

// The token ties the delayed request to this bar, so Dispose and the destructor can both cancel
// it.
void LevelStarsController::TryFirePushNotificationPermissionSignal() {
    Engine::Tasks::Forget(Popups::LevelUp::LevelUpPopupSupport::FirePermissionSignalAfterDelay(
        _signalBus, _cancellationTokenSource.Token()));
}

// The first click opens the tooltip, waits for that animation and then closes it again. A click
// while it is still active flips the flag to false, so both animation calls ask for the closed
// state.
Task<void> LevelStarsController::OnNextLevelRewardClicked() {
    const std::shared_ptr<bool> alive = _alive;
    const bool wasActive = _isTooltipActive;
    _isTooltipActive = !_isTooltipActive;
    // Only a click that opens the tooltip is reported; one that closes it is not.
    if (!wasActive && _analytics) _analytics->Click("progress_bar", "lobby", true);
    LevelStarsView* view = View();
    if (view == nullptr) co_return;
    auto open = view->RunTooltipAnimationAsync(_isTooltipActive);
    co_await std::move(open);
    if (!*alive || _disposed) co_return;
    _isTooltipActive = false;
    // The view is fetched again because it may have gone during the wait.
    view = View();
    if (view == nullptr) co_return;
    auto close = view->RunTooltipAnimationAsync(false);
    co_await std::move(close);
}

// Flag and view are reset together; a flag left true would make the next click count as a close.
void LevelStarsController::SetTooltipDisabled() {
    _isTooltipActive = false;
    if (LevelStarsView* view = View()) view->DisableTooltip();
}

// A menu hidden with its tooltip open comes back with it closed.
void LevelStarsController::OnEnable() { SetTooltipDisabled(); }

void LevelStarsController::Dispose() {
    if (_disposed) return;
    // Set before the teardown, so that Initialize or a tooltip coroutine still waiting stops when
    // it resumes. It also makes a second Dispose do nothing.
    _disposed = true;
    _rewardClicked.Dispose();
    _sliderFinished.Dispose();
    if (_signalBus && _popupClosed != 0) _signalBus->Unsubscribe<Signals::LevelUpPopupClosedSignal>(_popupClosed);
    _popupClosed = 0;
    // A permission request still waiting belongs to this bar.
    _cancellationTokenSource.Cancel();
    if (_disposable) _disposable->Dispose();
    _levelUp.Dispose();
    _configurationsUpdated.Dispose();
    // A menu going away with a level-up still shown must not leave the next menu blocked.
    if (_signalBus) LowerMenuBlocks();
    BaseComponentController::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars

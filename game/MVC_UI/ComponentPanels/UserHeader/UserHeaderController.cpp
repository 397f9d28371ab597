/*
 * Keeps the header's coins, stars, avatar and free-item badge in step with the user profile, and
 * opens screens from its buttons. Construct starts Initialize, which lets the base create the
 * model through CreateModelAsync, applies the configured element states, subscribes to buttons and
 * profile values, and sets the first counts without animation. Later profile changes go into the
 * model. Initialize and the updates started from it check the shared _alive flag after waiting,
 * and Dispose clears it.
 */
#include "game/MVC_UI/ComponentPanels/UserHeader/UserHeaderController.h"

#include <stdexcept>

#include "engine/Device/Clock.h"

#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Screens/Game/ISettingsController.h"
#include "game/MVC_UI/Screens/MainMenu/MainMenuController.h"
#include "game/MVC_UI/Screens/Shop/IShopController.h"
#include "game/Services/Analytics/ContextScreen.h"
#include "game/Services/Configs/Interfaces/IHeaderViewConfig.h"
#include "game/Services/Configs/Interfaces/IShopContent.h"
#include "game/Services/Configs/Interfaces/PriceType.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader {

using Engine::Tasks::Task;
using Services::Analytics::ContextScreen;

namespace {
constexpr const char* TAG = "[UserHeaderController] : ";
}

void UserHeaderController::Construct(std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                                     std::shared_ptr<const Player::ProfileAvatarsDatabase> playerAvatarDatabase,
                                     std::shared_ptr<Services::Configs::IConfigService> configService,
                                     std::shared_ptr<Services::User::IUserService> userService) {
    _assetLoader = std::move(assetLoader);
    _playerAvatarDatabase = std::move(playerAvatarDatabase);
    _configService = std::move(configService);
    _userService = std::move(userService);
    // Created before Initialize starts, because that adds the profile subscriptions to it.
    _disposable = std::make_unique<Engine::Reactive::CompositeDisposable>();
    _contextScreen = ContextScreen::Topbar;
    Engine::Tasks::Forget(Initialize());
}

std::string UserHeaderController::Context() const {
    // The number stands in only if no name entry matches, so an unnamed type 7 would give a
    // context ending in _7.
    std::string type = std::to_string(static_cast<int>(_headerViewType));
    for (const auto& entry : Services::Configs::ScriptableData::HeaderViewTypeNames) {
        if (entry.Value == _headerViewType) type = entry.Name;
    }
    return std::string(Services::Analytics::ContextScreenName(_contextScreen)) + "_" + type;
}

std::shared_ptr<Services::User::Data::IUserProfile> UserHeaderController::Profile() const {
    // Fetched anew on each call rather than cached; null when the service, its data or the profile
    // is missing, so callers must check.
    const auto user = _userService ? _userService->GetData() : nullptr;
    return user ? user->Profile() : nullptr;
}

Task<void> UserHeaderController::Initialize() {
    // The coroutine holds its own reference to the flag, so it can be read after the controller is
    // destroyed. After each await *alive is tested first; only if it is still true may _disposed,
    // a member, be touched.
    const std::shared_ptr<bool> alive = _alive;
    auto init = InitializeAsync();
    co_await std::move(init);
    if (!*alive || _disposed) co_return;

    std::shared_ptr<Services::Configs::IHeaderViewConfig> config;
    if (_configService) {
        auto request = _configService->GetConfig<Services::Configs::IHeaderViewConfig>(0);
        config = co_await std::move(request);
        if (!*alive || _disposed) co_return;
    }
    UserHeaderView* view = View();
    if (config) {
        if (const auto state = config->GetStateByViewType(_headerViewType); state && view != nullptr) {
            view->UpdateObjectUIStates(*state);
        }
    } else {
        DebugManager::WriteError(std::string(TAG) + "no header configuration; the template's element states stay.");
    }

    if (view != nullptr) _buttonClicked = view->ButtonClicked.Subscribe([this](ButtonType type) { OnButtonClicked(type); });

    const auto profile = Profile();
    const auto& model = Model();
    // The subscriptions live in _disposable, which ends them in Dispose; their lambdas capture
    // this and must not run later.
    if (profile && model) {
        if (const auto coins = profile->Coins()) {
            _disposable->Add(coins->Value()->Subscribe([this](const std::int64_t& value) { CoinsValueChanged(value); }));
        }
        if (const auto icon = profile->IconGUID()) {
            _disposable->Add(icon->Subscribe([this](const std::string& id) { Engine::Tasks::Forget(ProfileIconChanged(id)); }));
        }
        if (const auto stars = profile->TotalStars()) {
            _disposable->Add(stars->Value()->Subscribe([this](const int& value) { StarsValueChanged(value); }));
        }
    }

    // The header starts on the balances, whatever count-ups the first draws began.
    if (model) {
        // Current is set to the target before the view reads it: a target of 250 is shown as 250
        // at once instead of being counted up from 0.
        model->SetPlayerCoinsCurrent(model->PlayerCoinsTarget());
        model->SetStarsAmountCurrent(model->StarsAmountTarget());
        if (view != nullptr) {
            view->SetCoinsImmediately(model->PlayerCoinsCurrent());
            view->SetStarsImmediately(model->StarsAmountCurrent());
        }
    }
    _initialized = true;
    // Not awaited, so the header counts as initialised before the shop catalogue arrives, and the
    // badge may appear later.
    Engine::Tasks::Forget(SetFreeShopItemAvailableStatus());
}

Task<std::shared_ptr<UserHeaderModel>> UserHeaderController::CreateModelAsync() {
    const auto profile = Profile();
    std::string iconId;
    if (profile && profile->IconGUID()) iconId = profile->IconGUID()->Value();
    auto load = GetUserSprite(iconId);
    auto sprite = co_await std::move(load);
    // Read after the picture arrived: the balances may have moved meanwhile.
    const auto current = Profile();
    if (!current) DebugManager::WriteError(std::string(TAG) + "there is no user profile; the header shows 0.");
    const std::int64_t coins = current && current->Coins() ? current->Coins()->GetAmount() : 0;
    const int stars = current && current->TotalStars() ? current->TotalStars()->GetAmount() : 0;
    co_return std::make_shared<UserHeaderModel>(coins, std::move(sprite), stars);
}

// Resolves an icon ID to an asset name and loads it; null means no avatar and has been logged. The
// ID is taken by value, since a reference could dangle while the coroutine waits. After the await
// only locals are used.
Task<std::shared_ptr<const Engine::Render::Texture>> UserHeaderController::GetUserSprite(std::string iconId) {
    const auto key = _playerAvatarDatabase ? _playerAvatarDatabase->GetAssetNameById(iconId) : std::nullopt;
    if (!key || !_assetLoader) {
        DebugManager::WriteError(std::string(TAG) + "no avatar picture for id = " + iconId + "; the frame stays empty.");
        co_return nullptr;
    }
    std::shared_ptr<Engine::Assets::Object> asset;
    try {
        auto load = _assetLoader->LoadObjectAsync(*key);
        asset = co_await std::move(load);
    } catch (const Engine::Tasks::OperationCanceledException&) {
        // Cancellation is passed on to the caller and not treated as a picture that failed.
        throw;
    } catch (const std::exception& error) {
        // A picture that fails costs the header its avatar, never its counts.
        DebugManager::WriteError(std::string(TAG) + "avatar picture " + *key + " could not be loaded: " + error.what());
        co_return nullptr;
    }
    if (!asset) {
        DebugManager::WriteError(std::string(TAG) + "avatar picture " + *key + " not found.");
        co_return nullptr;
    }
    // The loaded object only confirms that the picture exists; the texture carries just its key.
    auto texture = std::make_shared<Engine::Render::Texture>();
    texture->Id = *key;
    co_return texture;
}

Task<void> UserHeaderController::ProfileIconChanged(std::string iconId) {
    const std::shared_ptr<bool> alive = _alive;
    auto load = GetUserSprite(std::move(iconId));
    auto sprite = co_await std::move(load);
    if (!*alive || _disposed) co_return;
    // A null sprite is set too, so a failed load clears the previous avatar.
    if (const auto& model = Model()) model->SetPlayerSprite(std::move(sprite));
}

void UserHeaderController::CoinsValueChanged(std::int64_t coins) {
    // Only the target moves here, unlike in Initialize, so the shown count can run up to it.
    if (const auto& model = Model()) model->SetPlayerCoinsTarget(coins);
}

void UserHeaderController::StarsValueChanged(int stars) {
    if (const auto& model = Model()) model->SetStarsAmountTarget(stars);
}

template <class TScreen>
void UserHeaderController::ShowScreenIfBound(const std::string& source) {
    if (_uiLoader->GetPopup<TScreen>() == nullptr) {
        DebugManager::WriteError(std::string(TAG) + "there is no screen typeof = " +
                                 Services::UILoader::ControllerType::Of<TScreen>().FullName() +
                                 " in this scene; the current screen stays.");
        return;
    }
    _uiLoader->ShowScreen<TScreen>(source);
}

void UserHeaderController::OnButtonClicked(ButtonType buttonType) {
    const std::string context = Context();
    const char* name = nullptr;
    switch (buttonType) {
        case ButtonType::Shop: name = "Shop"; break;
        case ButtonType::Settings: name = "Settings"; break;
        case ButtonType::MainMenu: name = "MainMenu"; break;
    }
    if (name == nullptr) {
        // Logged, not thrown: an exception here would escape the button's click.
        DebugManager::WriteError(std::string(TAG) + "buttonType is out of range: " +
                                 std::to_string(static_cast<int>(buttonType)));
        return;
    }
    // A known button sends this general click even if no UI loader exists; the switch below adds a
    // second, so Shop sends Shop and then coin_balance with the same context.
    if (_analytics) _analytics->Click(name, context, true);
    if (!_uiLoader) {
        DebugManager::WriteError(std::string(TAG) + "no UI loader; the " + name + " button opens nothing.");
        return;
    }
    switch (buttonType) {
        case ButtonType::MainMenu:
            if (_analytics) _analytics->Click("Lobby", context, true);
            ShowScreenIfBound<Screens::MainMenu::MainMenuController>(context);
            break;
        case ButtonType::Settings:
            if (_analytics) _analytics->Click("Settings", context, true);
            _uiLoader->ShowPopup<Screens::Game::ISettingsController>(context);
            break;
        case ButtonType::Shop:
            if (_analytics) _analytics->Click("coin_balance", context, true);
            ShowScreenIfBound<Screens::Shop::IShopController>(context);
            if (const auto& model = Model()) model->SetFreeShopItemAvailable(false);
            break;
    }
}

// Only ever turns the badge on: the first claimable item ends the search, and without one the
// model is left as it was.
Task<void> UserHeaderController::SetFreeShopItemAvailableStatus() {
    if (!_configService) co_return;
    const std::shared_ptr<bool> alive = _alive;
    auto request = _configService->GetConfig<Services::Configs::IShopContent>(0);
    const auto shop = co_await std::move(request);
    if (!*alive || _disposed) co_return;
    const auto profile = Profile();
    const auto& model = Model();
    if (!shop || !profile || !model) {
        if (!shop) DebugManager::WriteError(std::string(TAG) + "no shop catalogue; the free-item badge stays off.");
        co_return;
    }
    // Held here for the whole loop, because the check receives only the raw pointer.
    const auto limits = profile->ShopItems();
    const auto user = _userService ? _userService->GetData() : nullptr;
    const std::int64_t lastExit = user ? user->LastExitTimeTicks() : 0;
    const std::int64_t now = Engine::Device::Clock::Now();
    // Without a recorded exit, or with a clock that is behind it, the absence counts as 0. The
    // cast comes before the division, so fractions of a second are kept.
    const double secondsAway =
        lastExit > 0 && now > lastExit ? static_cast<double>(now - lastExit) / Engine::Device::Clock::TICKS_PER_SECOND : 0.0;
    // Compares dates, not elapsed time: ten minutes across midnight make a new day, twenty hours
    // within one date do not.
    const bool newDay = lastExit > 0 && Engine::Device::Clock::DatePart(now) > Engine::Device::Clock::DatePart(lastExit);
    for (const auto& section : shop->ShopSections()) {
        if (!section || section->Id() < 0) continue;
        for (const auto& item : section->ShopItems()) {
            if (item && IsFreeShopItemClaimable(*item, limits.get(), profile->Level(), secondsAway, newDay)) {
                model->SetFreeShopItemAvailable(true);
                co_return;
            }
        }
    }
}

// Only free items at or below the player's level qualify. With no record for the item, the
// catalogue's availability decides; otherwise the record needs uses left, a daily allowance or a
// new day, and a finished cooldown.
bool UserHeaderController::IsFreeShopItemClaimable(const Services::Configs::IShopItem& item,
                                                   Services::User::Data::IShopItemLimitData* limits, int level,
                                                   double secondsAway, bool newDay) {
    if (item.Price().Type() != Services::Configs::PriceType::Free || level < item.Level()) return false;
    const std::string id = std::to_string(item.Id());
    if (limits == nullptr || !limits->HasItem(id)) return item.Availability() != 0;
    const auto& record = limits->Get(id);
    if (record.Amount == 0) return false;
    if (record.AmountPerDay == 0 && !newDay) return false;
    // The cooldown is treated as seconds left at the last exit: 300 with 240 seconds away leaves
    // 60 and refuses, 300 away leaves 0 and allows.
    return static_cast<double>(record.CooldownTimestamp) - secondsAway <= 0.0;
}

void UserHeaderController::Dispose() {
    if (_disposed) return;
    // Set together with clearing the flag before anything is torn down, so Initialize,
    // ProfileIconChanged and the free-item check quit when they resume. _disposable is null if the
    // four-argument Construct never ran.
    _disposed = true;
    *_alive = false;
    _buttonClicked.Dispose();
    if (_disposable) _disposable->Dispose();
    BaseComponentController::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader

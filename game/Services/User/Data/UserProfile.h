#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "game/Services/Configs/Interfaces/INewPlayerConfig.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/User/Data/IUserProfile.h"
#include "game/Services/User/Data/LocalPushNotificationData.h"
#include "game/Services/User/Data/ShopItemLimitData.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

class UserProfile final : public IUserProfile {
    struct FullTag {};

public:
    static constexpr const char* DEFAULT_NAME = "PlayerDefaultGeneratedName";
    static constexpr const char* DEFAULT_ICON_GUID = "28b1483b-a4f1-4563-bb6f-f05c03cc150f";

    // Reading constructor: the parts every record has, the rest absent until completed.
    UserProfile();
    UserProfile(FullTag, std::optional<std::string> userId, std::int32_t level, std::string name, std::int64_t coins,
                std::string iconId, std::int32_t stars, std::int32_t energy, std::int32_t energyLimit,
                std::int32_t adsLobby, std::int32_t adsLobbyLimit, std::int64_t totalPlayedGames,
                std::int64_t winGames, std::int32_t segmentNumber);
    UserProfile(const UserProfile&) = delete;
    UserProfile& operator=(const UserProfile&) = delete;

    // A new player's profile from the new-player configuration.
    static std::shared_ptr<UserProfile> GetDefaultInstance(const Configs::INewPlayerConfig& config);

    // Creates every absent part and the wallets' reactive values, moving "LevelStarsMinimum" into the
    // level stars. Coins, lobby ads and flock missing from a damaged record start from `defaults`
    // (logged) instead of leaving the profile unusable. The back-end restore and the mirrors follow it.
    void CompleteMissingParts(const Configs::INewPlayerConfig& defaults);

    // Coins, lobby ads and flock are present: completing needs no new-player values.
    bool HasRequiredParts() const { return _coins && _adsLobby && _energy; }

    // Completes the profile with the live-ops client: absent parts, the back end's values over the
    // device's, then the mirrors that copy every later change into the player state and send it.
    // `defaults` may be null when HasRequiredParts(); otherwise a missing part throws.
    void Init(std::shared_ptr<LiveOps::ILiveOpsService> liveOps, const Configs::INewPlayerConfig* defaults);
    // The back end's player state overrides the device's values.
    void InitLocalDataFromKinoa(const std::shared_ptr<LiveOps::ILiveOpsService>& liveOps);

    // Raised after the level changed; the wallets and booster records have their own events.
    Engine::Reactive::Event<>& LevelChanged() { return _levelChanged; }
    // Raised after SetRewards changed the saved pending rewards.
    Engine::Reactive::Event<>& RewardsChanged() { return _rewardsChanged; }

    // One line each: id, name, icon, flock, ads, segment, level, stars, level-bar stars.
    std::string ToString() const;

    const std::optional<std::string>& UserId() const override { return _userId; }
    std::int32_t Level() const override { return _level; }
    // Stores the level and mirrors it.
    void SetLevel(std::int32_t value) override;
    std::int32_t BotLevel() const override { return _botLevel; }
    void SetBotLevel(std::int32_t value) override { _botLevel = value; }
    std::int32_t LevelStarsMinimum() const { return _levelStarsMinimum; }
    ReactivePtr<std::int32_t> SegmentNumber() const override { return _segmentNumber; }
    void SetSegmentNumber(ReactivePtr<std::int32_t> value) override { _segmentNumber = std::move(value); }
    ReadOnlyReactivePtr<std::string> Name() const override { return _name; }
    // The writable name, for the back-end restore and the cheats.
    ReactivePtr<std::string> NameProperty() const { return _name; }
    ReadOnlyReactivePtr<std::string> IconGUID() const override { return _iconGuid; }
    std::shared_ptr<Wallets::WalletInt> TotalStars() const override { return _totalStars; }
    std::shared_ptr<Wallets::WalletInt> LevelStars() const override { return _levelStars; }
    void SetLevelStars(std::shared_ptr<Wallets::WalletInt> value) override { _levelStars = std::move(value); }
    std::shared_ptr<Wallets::WalletLong> Coins() const override { return _coins; }
    std::shared_ptr<Wallets::WalletInt> AdsLobby() const override { return _adsLobby; }
    std::shared_ptr<Wallets::WalletRegenerateInt> Energy() const override { return _energy; }
    std::shared_ptr<std::vector<RewardSaveData>> Rewards() const override { return _rewards; }
    // Raises RewardsChanged when the saved rewards differ from the ones held.
    void SetRewards(std::shared_ptr<std::vector<RewardSaveData>> value) override;
    std::shared_ptr<IShopItemLimitData> ShopItems() const override { return _shopItems; }
    std::shared_ptr<Data::BoosterSlotData> BoosterSlotData() const override { return _boosterSlotData; }
    void SetBoosterSlotData(std::shared_ptr<Data::BoosterSlotData> value) override {
        _boosterSlotData = std::move(value);
    }
    std::shared_ptr<Data::BoosterItemData> BoosterItemData() const override { return _boosterItemData; }
    void SetBoosterItemData(std::shared_ptr<Data::BoosterItemData> value) override {
        _boosterItemData = std::move(value);
    }
    ReactivePtr<std::int64_t> TotalPlayedGames() const override { return _totalPlayedGames; }
    void SetTotalPlayedGames(ReactivePtr<std::int64_t> value) override { _totalPlayedGames = std::move(value); }
    ReactivePtr<std::int64_t> WinGames() const override { return _winGames; }
    void SetWinGames(ReactivePtr<std::int64_t> value) override { _winGames = std::move(value); }
    std::shared_ptr<TutorialData> Tutorial() const override { return _tutorial; }
    std::shared_ptr<ILocalPushNotificationData> LocalPushNotificationData() const override {
        return _localPushNotificationData;
    }
    ReactivePtr<bool> IsUserGotFreeSheeps() const override { return _isUserGotFreeSheeps; }
    void SetIsUserGotFreeSheeps(ReactivePtr<bool> value) override { _isUserGotFreeSheeps = std::move(value); }

private:
    friend void to_json(Json& j, const UserProfile& p);
    friend void from_json(const Json& j, UserProfile& p);

    void CompleteParts(const Configs::INewPlayerConfig* defaults);
    void SubscribeMirrors();
    // Runs `copy` on the player state and sends it; nothing without a client or a state.
    template <typename Copy>
    void Mirror(Copy&& copy);
    // Every mirrored value at once, for a back-end account that has none of them yet.
    void CopyAllToPlayerState(LiveOps::IPlayerData& player) const;

    void CopyLevel(LiveOps::IPlayerData& player) const;
    void CopyCoins(LiveOps::IPlayerData& player) const;
    void CopyTotalStars(LiveOps::IPlayerData& player) const;
    void CopyLevelStars(LiveOps::IPlayerData& player) const;
    void CopyFlock(LiveOps::IPlayerData& player) const;
    void CopyTotalPlayedGames(LiveOps::IPlayerData& player) const;
    void CopyWinGames(LiveOps::IPlayerData& player) const;
    void CopyBoosterSlots(LiveOps::IPlayerData& player) const;
    void CopyTutorialStep(LiveOps::IPlayerData& player) const;
    void CopyBoosterItems(LiveOps::IPlayerData& player) const;

    std::optional<std::string> _userId;
    std::int32_t _level = 0;
    std::int32_t _botLevel = 0;
    std::int32_t _levelStarsMinimum = 0;
    ReactivePtr<std::int32_t> _segmentNumber;
    ReactivePtr<std::string> _name;
    ReactivePtr<std::string> _iconGuid;
    std::shared_ptr<Wallets::WalletInt> _totalStars;
    std::shared_ptr<Wallets::WalletInt> _levelStars;
    std::shared_ptr<Wallets::WalletLong> _coins;
    std::shared_ptr<Wallets::WalletInt> _adsLobby;
    std::shared_ptr<Wallets::WalletRegenerateInt> _energy;
    std::shared_ptr<std::vector<RewardSaveData>> _rewards;
    std::shared_ptr<ShopItemLimitData> _shopItems;
    std::shared_ptr<Data::BoosterSlotData> _boosterSlotData;
    std::shared_ptr<Data::BoosterItemData> _boosterItemData;
    ReactivePtr<std::int64_t> _totalPlayedGames;
    ReactivePtr<std::int64_t> _winGames;
    std::shared_ptr<TutorialData> _tutorial;
    std::shared_ptr<Data::LocalPushNotificationData> _localPushNotificationData;
    ReactivePtr<bool> _isUserGotFreeSheeps;

    // Not saved.
    std::shared_ptr<LiveOps::ILiveOpsService> _liveOps;
    Engine::Reactive::Event<> _levelChanged;
    Engine::Reactive::Event<> _rewardsChanged;
    // Last, so they go before the values they watch.
    std::vector<Engine::Reactive::Event<>::Subscription> _mirrorEvents;
    Engine::Reactive::CompositeDisposable _mirrorValues;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data

/*
 * Gives the rest of the game one interface to the player's progress, wallets, boosters, shop
 * limits, tutorial and notification state. Most parts are handed out as shared pointers, so
 * callers change a wallet or a counter through the returned object itself. The setters that take a
 * pointer exchange the part for another object instead.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Reactive/ReactiveProperty.h"
#include "game/Services/User/Data/BoosterItemData.h"
#include "game/Services/User/Data/BoosterSlotData.h"
#include "game/Services/User/Data/ILocalPushNotificationData.h"
#include "game/Services/User/Data/IShopItemLimitData.h"
#include "game/Services/User/Data/RewardSaveData.h"
#include "game/Services/User/Data/TutorialData.h"
#include "game/Services/User/Wallets/WalletInt.h"
#include "game/Services/User/Wallets/WalletLong.h"
#include "game/Services/User/Wallets/WalletRegenerateInt.h"

namespace QuorvexGames::Ramfold::Services::User::Data {

// A value shared by its holders: a change made through one pointer is seen through the others.
template <typename T>
using ReactivePtr = std::shared_ptr<Engine::Reactive::ReactiveProperty<T>>;
// The const read-only view of such a value, for holders that may watch it but not set it.
template <typename T>
using ReadOnlyReactivePtr = std::shared_ptr<const Engine::Reactive::IReadOnlyReactiveProperty<T>>;

// The player's profile. Parts a stored record lacks are none until the record is completed.
class IUserProfile {
public:
    virtual ~IUserProfile() = default;

    // Returned by reference, so a caller that needs the id beyond the profile's lifetime must copy
    // it.
    virtual const std::optional<std::string>& UserId() const = 0;
    virtual std::int32_t Level() const = 0;
    virtual void SetLevel(std::int32_t value) = 0;
    virtual std::int32_t BotLevel() const = 0;
    virtual void SetBotLevel(std::int32_t value) = 0;
    virtual ReactivePtr<std::int32_t> SegmentNumber() const = 0;
    // Takes a whole property, not a number. Code that still holds the earlier property goes on
    // looking at that one.
    virtual void SetSegmentNumber(ReactivePtr<std::int32_t> value) = 0;
    // The name and the icon have no setter in this interface.
    virtual ReadOnlyReactivePtr<std::string> Name() const = 0;
    virtual ReadOnlyReactivePtr<std::string> IconGUID() const = 0;
    virtual std::shared_ptr<Wallets::WalletInt> TotalStars() const = 0;
    virtual std::shared_ptr<Wallets::WalletInt> LevelStars() const = 0;
    virtual void SetLevelStars(std::shared_ptr<Wallets::WalletInt> value) = 0;
    virtual std::shared_ptr<Wallets::WalletLong> Coins() const = 0;
    virtual std::shared_ptr<Wallets::WalletInt> AdsLobby() const = 0;
    virtual std::shared_ptr<Wallets::WalletRegenerateInt> Energy() const = 0;
    // The list itself is shared: adding to it through this pointer needs no SetRewards call.
    virtual std::shared_ptr<std::vector<RewardSaveData>> Rewards() const = 0;
    virtual void SetRewards(std::shared_ptr<std::vector<RewardSaveData>> value) = 0;
    virtual std::shared_ptr<IShopItemLimitData> ShopItems() const = 0;
    // The Data:: qualifier is required, since inside the class the method's name hides the type of
    // the same name.
    virtual std::shared_ptr<Data::BoosterSlotData> BoosterSlotData() const = 0;
    virtual void SetBoosterSlotData(std::shared_ptr<Data::BoosterSlotData> value) = 0;
    virtual std::shared_ptr<Data::BoosterItemData> BoosterItemData() const = 0;
    virtual void SetBoosterItemData(std::shared_ptr<Data::BoosterItemData> value) = 0;
    virtual ReactivePtr<std::int64_t> TotalPlayedGames() const = 0;
    virtual void SetTotalPlayedGames(ReactivePtr<std::int64_t> value) = 0;
    virtual ReactivePtr<std::int64_t> WinGames() const = 0;
    virtual void SetWinGames(ReactivePtr<std::int64_t> value) = 0;
    // The concrete class, not ITutorialData, because callers also need members the interface
    // lacks, such as SetIsFeatureActive.
    virtual std::shared_ptr<TutorialData> Tutorial() const = 0;
    virtual std::shared_ptr<ILocalPushNotificationData> LocalPushNotificationData() const = 0;
    virtual ReactivePtr<bool> IsUserGotFreeSheeps() const = 0;
    virtual void SetIsUserGotFreeSheeps(ReactivePtr<bool> value) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::User::Data

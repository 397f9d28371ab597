/*
 * Holds the display and purchase state of one shop item as plain fields, each behind a getter and
 * a setter of the same name. A notifying setter stores its value first and calls ModelUpdated()
 * after, so whatever reacts to the call already reads the new value. Nothing is validated, clamped
 * or compared with the old value, so setting an equal value notifies again and filling several
 * fields notifies once per field.
 */
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/MVC_UI/Base/BaseUIModel.h"
#include "game/Services/Configs/Interfaces/IReward.h"
#include "game/Services/Configs/Interfaces/PriceType.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

// A default-constructed price has type None and amount 0, which differs from the model's price
// being unset.
struct ShopPrice {
    Services::Configs::PriceType Type = Services::Configs::PriceType::None;
    float Price = 0.0F;
};

// One shop item widget's data. Every setter redraws, except those of ProductId and Level.
class ShopItemModel : public BaseUIModel {
public:
    using RewardList = std::vector<std::shared_ptr<const Services::Configs::IReward>>;
    using TimeSpan = std::chrono::duration<double>;

    int ID() const { return _id; }
    void ID(int id) { _id = id; ModelUpdated(); }
    const std::string& ItemName() const { return _itemName; }
    void ItemName(std::string name) { _itemName = std::move(name); ModelUpdated(); }
    // Null while none was given.
    const std::shared_ptr<const RewardList>& Reward() const { return _reward; }
    // Builds a new immutable list instead of editing the old one, so code still holding the
    // earlier pointer keeps its rewards unchanged. An empty list gives a non-null pointer to zero
    // rewards.
    void Reward(RewardList rewards) { _reward = std::make_shared<const RewardList>(std::move(rewards)); ModelUpdated(); }
    // Empty until the setter first runs, so check it before dereferencing; the setter cannot empty
    // it again.
    const std::optional<ShopPrice>& Price() const { return _price; }
    void Price(ShopPrice price) { _price = price; ModelUpdated(); }
    int Availability() const { return _availability; }
    void Availability(int value) { _availability = value; ModelUpdated(); }
    int AvailabilityPerDay() const { return _availabilityPerDay; }
    void AvailabilityPerDay(int value) { _availabilityPerDay = value; ModelUpdated(); }
    int Priority() const { return _priority; }
    void Priority(int value) { _priority = value; ModelUpdated(); }
    const std::string& ProductId() const { return _productId; }
    // Set this before a notifying setter, or the change stays unannounced until the next one runs.
    void ProductId(std::string id) { _productId = std::move(id); }
    float Cooldown() const { return _cooldown; }
    void Cooldown(float seconds) { _cooldown = seconds; ModelUpdated(); }
    bool IsItemAvailableByTimer() const { return _isItemAvailableByTimer; }
    void IsItemAvailableByTimer(bool value) { _isItemAvailableByTimer = value; ModelUpdated(); }
    bool IsItemAvailable() const { return _isItemAvailable; }
    void IsItemAvailable(bool value) { _isItemAvailable = value; ModelUpdated(); }
    bool IsItemAvailableByWatchAd() const { return _isItemAvailableByWatchAd; }
    void IsItemAvailableByWatchAd(bool value) { _isItemAvailableByWatchAd = value; ModelUpdated(); }
    TimeSpan TimeLeft() const { return _timeLeft; }
    // Counts in fractional seconds: 1500 ms converts implicitly to 1.5.
    void TimeLeft(TimeSpan left) { _timeLeft = left; ModelUpdated(); }
    bool IsOpenedByLevel() const { return _isOpenedByLevel; }
    void IsOpenedByLevel(bool value) { _isOpenedByLevel = value; ModelUpdated(); }
    int Level() const { return _level; }
    void Level(int level) { _level = level; }
    // The flock cannot take the item's sheep now: it is not sold, and says so.
    bool IsFlockFull() const { return _isFlockFull; }
    void IsFlockFull(bool value) { _isFlockFull = value; ModelUpdated(); }

private:
    int _id = 0;
    std::string _itemName;
    std::shared_ptr<const RewardList> _reward;
    std::optional<ShopPrice> _price;
    int _availability = 0;
    int _availabilityPerDay = 0;
    int _priority = 0;
    std::string _productId;
    float _cooldown = 0.0F;
    // The timer and ad flags start true while the general and level flags start false, so a fresh
    // model is not yet available.
    bool _isItemAvailableByTimer = true;
    bool _isItemAvailable = false;
    bool _isItemAvailableByWatchAd = true;
    TimeSpan _timeLeft{0.0};
    bool _isOpenedByLevel = false;
    int _level = 0;
    bool _isFlockFull = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop

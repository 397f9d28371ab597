/*
 * Draws one shop card from its model: price line, reward rows, cooldown clock and the state of the
 * buy button. Bind finds the card's nodes by path, Initialize routes the button's click into
 * ButtonClicked, and UpdateView then redraws from whatever ShopItemModel it is given, so the view
 * takes no purchase decision itself. The price travels as one string in which an icon may be
 * written as a leading sprite tag, and SetPrice splits that string into label text and a separate
 * image. Reward rows are built from a template and kept while the model holds the same reward
 * list. The claim animation uses slots already in the card, filled from that list too.
 */
#include "game/MVC_UI/Screens/Shop/Item/ShopItemView.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/Scene/TemplateBinder.h"
#include "game/CoreUtilities/AnimatorExtension.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/NumberFormatter.h"
#include "game/CoreUtilities/TextureUtils.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

using Services::Configs::PriceType;

namespace {

constexpr const char* SPRITE_TAG = "<sprite index=";

// The shortest decimal form with a point, whatever the device's locale: 4.99, 2, 0.5.
std::string PlainPrice(float price) {
    // NaN and infinity have no decimal form to show, so they read as "0".
    if (!std::isfinite(price)) return "0";
    // The longest finite float needs 39 digits; with sign, point, two decimals and the terminator
    // that is 44 characters, so 48 is enough.
    char text[48];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(price));
    std::string digits(text);
    // snprintf writes the decimal separator of the C locale in force, which can be a comma.
    for (char& c : digits) {
        if (c == ',') c = '.';
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // The two decimals guarantee a separator, so stripping zeros stops there at the latest:
    // "10.00" becomes "10." and then "10", never "1".
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    return digits;
}

// The inline icons of the price texts: 1 the ad, 2 the coin.
std::string SpriteOfTag(int index) {
    // An index not listed gives an empty key, which SetPrice treats as no icon.
    switch (index) {
        case 1: return "ads/ad_tag";
        case 2: return "header/coin_icon";
        default: return {};
    }
}

}  // namespace

// Each known type returns from the switch, so a value outside the enum's cases falls through to
// the throw, which SetPrice catches. A coin price loses its fraction before formatting: 1500.7 is
// formatted as 1500. The tags written here must keep the prefix in SPRITE_TAG and an index known
// to SpriteOfTag, or the icon is lost.
std::string ShopItemView::PriceText(const ShopPrice& price) {
    switch (price.Type) {
        case PriceType::Dollar: return "$" + PlainPrice(price.Price);
        case PriceType::Coins: {
            const double whole = std::isfinite(price.Price) ? std::trunc(static_cast<double>(price.Price)) : 0.0;
            return "<sprite index=2> " + CoreUtilities::NumberFormatter::FormatNumber(static_cast<std::int64_t>(whole));
        }
        case PriceType::Ads: return "<sprite index=1>Watch Ad";
        case PriceType::Free: return "Free";
        case PriceType::None: return PlainPrice(price.Price);
    }
    throw std::out_of_range("price type " + std::to_string(static_cast<int>(price.Type)) + " is not one the shop knows");
}

std::string ShopItemView::CountdownText(ShopItemModel::TimeSpan timeLeft) {
    double seconds = timeLeft.count();
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    const auto total = static_cast<long long>(seconds);
    const long long hours = (total / 3600) % 24;
    const long long minutes = (total / 60) % 60;
    const long long secs = total % 60;
    char text[16];
    std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", hours, minutes, secs);
    return text;
}

// Runs from the template's deferred step and again from Initialize, so the flag makes later calls
// do nothing; a second pass would append every claim slot to _animationRewards again. The flag is
// set before the lookups, so a node not found the first time is not looked for later.
void ShopItemView::Bind() {
    if (_bound) return;
    _bound = true;
    Engine::Scene::TemplateBinder binder(GetNode(), "ShopItemView");
    _buyButton = binder.Require<Engine::UI::Button>("Card/BuyButton");
    _priceText = binder.Require<Engine::UI::Text>("Card/BuyButton/Price");
    _priceIcon = binder.Require<Engine::UI::Image>("Card/BuyButton/PriceIcon");
    if (Engine::Scene::Node* countdown = binder.RequireNode("Card/Countdown")) _countdownObject = countdown->Ref();
    _countdownText = binder.Require<Engine::UI::Text>("Card/Countdown/Time");
    if (Engine::Scene::Node* parent = binder.RequireNode("Card/Rewards")) _rewardRowParent = parent->Ref();
    if (Engine::Scene::Node* claim = binder.RequireNode("Claim/Slots")) {
        for (std::size_t i = 0; i < claim->ChildCount(); ++i) {
            Engine::Scene::Node* slot = claim->Child(i);
            AnimationReward reward;
            reward.Slot = slot->Ref();
            // Icon and amount are each optional in a slot; a missing one leaves its reference
            // empty, and RebuildRewards tests both before writing.
            if (Engine::Scene::Node* icon = slot->Find("Icon")) reward.AnimationImage = icon->GetComponent<Engine::UI::Image>();
            if (Engine::Scene::Node* amount = slot->Find("Amount")) {
                reward.AnimationAmountText = amount->GetComponent<Engine::UI::Text>();
            }
            _animationRewards.push_back(reward);
        }
    }
    _animator = GetNode().GetComponent<Engine::UI::AnimatorComponent>();
}

void ShopItemView::Initialize() {
    BaseUIView::Initialize();
    Bind();
    _rewardRows.clear();
    // The handler captures this, which is why Dispose clears the button's handlers.
    if (auto* button = _buyButton.Get()) button->OnClick.Add([this] { ButtonClicked.Raise(); });
}

Engine::Animation::Animator* ShopItemView::ItemAnimator() const {
    auto* component = _animator.Get();
    return component != nullptr ? component->Animator() : nullptr;
}

// Runs on every redraw, countdown ticks included, so the costly part, the reward rows, is guarded
// by a comparison of list pointers. A new list object triggers a rebuild even if its contents are
// equal to the old one.
void ShopItemView::UpdateView(const ShopItemModel& model) {
    // Set before the animator is touched below, because that step asks whether the node is active
    // in the hierarchy.
    GetNode().SetActive(model.IsOpenedByLevel());
    const bool isAds = model.Price() && model.Price()->Type == PriceType::Ads;
    if (auto* button = _buyButton.Get()) {
        // All four conditions must hold: stock left, cooldown over, ad allowance left and room in
        // the flock.
        button->SetInteractable(model.IsItemAvailable() && model.IsItemAvailableByTimer() &&
                                model.IsItemAvailableByWatchAd() && !model.IsFlockFull());
        // An item paid for by an ad has its whole buy button hidden, price label and icon
        // included, since both are children of that node.
        if (isAds) button->GetNode().SetActive(false);
    }
    if (model.Price()) SetPrice(model);
    if (model.Reward() && model.Reward() != _rowsBuiltFrom) {
        _rowsBuiltFrom = model.Reward();
        RebuildRewards(*model.Reward());
    }
    if (_countdownObject.Get() != nullptr) {
        if (Engine::Animation::Animator* animator = ItemAnimator(); animator != nullptr && GetNode().ActiveInHierarchy()) {
            animator->SetBool(IS_AVAILABLE_BOOL, model.IsItemAvailableByTimer());
        }
        // The clock text is written only during the cooldown; once the item is available the last
        // text stays and the animator's bool carries the change.
        if (!model.IsItemAvailableByTimer()) {
            if (auto* text = _countdownText.Get()) text->SetText(CountdownText(model.TimeLeft()));
        }
    }
}

// Needs a model with a price, which UpdateView checks before calling. A full flock replaces the
// price with FLOCK_FULL_TEXT, which has no tag and so hides the icon. An unknown price type leaves
// the text empty and the icon hidden.
void ShopItemView::SetPrice(const ShopItemModel& model) {
    std::string text;
    try {
        text = model.IsFlockFull() ? std::string(FLOCK_FULL_TEXT) : PriceText(*model.Price());
    } catch (const std::out_of_range& e) {
        // The card still draws; a click on it gives it back at once.
        DebugManager::WriteError(std::string("Item ") + std::to_string(model.ID()) + ": " + e.what(), "[ShopItemView] :");
    }
    // The text's inline icon, "<sprite index=N>", is drawn by the icon beside it.
    std::string icon;
    if (text.starts_with(SPRITE_TAG)) {
        const auto close = text.find('>');
        if (close != std::string::npos) {
            // atoi reads the digits after the prefix and stops at '>'. "<sprite index=2> 500"
            // gives index 2 and the coin icon; erasing the tag and then one space leaves "500" for
            // the label.
            icon = SpriteOfTag(std::atoi(text.c_str() + std::char_traits<char>::length(SPRITE_TAG)));
            text.erase(0, close + 1);
            if (!text.empty() && text.front() == ' ') text.erase(0, 1);
        }
    }
    if (auto* label = _priceText.Get()) label->SetText(std::move(text));
    if (auto* image = _priceIcon.Get()) {
        image->GetNode().SetActive(!icon.empty());
        image->SpriteKey = icon;
    }
}

// Replaces the rows under the card, then fills the claim slots. Null rewards get no row, so row
// numbers can differ from reward numbers.
void ShopItemView::RebuildRewards(const ShopItemModel::RewardList& rewards) {
    for (auto& row : _rewardRows) {
        // The reference gives null for a node that is already gone, so only living rows are
        // destroyed.
        if (Engine::Scene::Node* node = row.Get()) node->Destroy();
    }
    _rewardRows.clear();
    for (const auto& reward : rewards) {
        if (!reward) continue;
        Engine::Scene::Node* row =
            _templates ? _templates->Create(ShopTemplates::REWARD_ROW_TEMPLATE, _rewardRowParent.Get()) : nullptr;
        if (row == nullptr) continue;
        row->SetActive(true);
        if (Engine::Scene::Node* amount = row->Find("Amount")) {
            if (auto* text = amount->GetComponent<Engine::UI::Text>()) {
                text->SetText(CoreUtilities::NumberFormatter::FormatNumber(reward->RewardAmount()));
            }
        }
        if (Engine::Scene::Node* iconNode = row->Find("Icon")) {
            auto* icon = iconNode->GetComponent<Engine::UI::Image>();
            const auto sprite = _shopSpritesDatabase ? _shopSpritesDatabase->GetShopSprite(reward->RewardType()) : std::nullopt;
            if (icon != nullptr && sprite) icon->SpriteKey = CoreUtilities::TextureUtils::ImageKey(&*sprite);
        }
        _rewardRows.push_back(row->Ref());
    }
    // Slots pair with rewards by index, and the shorter list ends the loop: with three rewards and
    // two slots, the third has a row but no part in the claim. A null reward skips its slot
    // without moving the later ones up.
    for (std::size_t i = 0; i < _animationRewards.size() && i < rewards.size(); ++i) {
        const auto& reward = rewards[i];
        if (!reward) continue;
        // The template's slots wait hidden; those the item fills take part in the claim.
        if (Engine::Scene::Node* slot = _animationRewards[i].Slot.Get()) slot->SetActive(true);
        const auto sprite = _shopSpritesDatabase ? _shopSpritesDatabase->GetShopSprite(reward->RewardType()) : std::nullopt;
        if (auto* image = _animationRewards[i].AnimationImage.Get(); image != nullptr && sprite) {
            image->SpriteKey = CoreUtilities::TextureUtils::ImageKey(&*sprite);
        }
        if (auto* text = _animationRewards[i].AnimationAmountText.Get()) {
            text->SetText(CoreUtilities::NumberFormatter::FormatNumber(static_cast<std::int64_t>(reward->RewardAmount())));
        }
    }
}

void ShopItemView::PlayPurchased() {
    if (Engine::Animation::Animator* animator = ItemAnimator()) animator->SetTrigger(PURCHASED_TRIGGER);
}

Engine::Tasks::Task<void> ShopItemView::WaitAnimatorState() {
    return _animatorWait.CheckAnimationCompletion(_animator.Get(), Components::AnimatorWait::_baseLayerName);
}

float ShopItemView::ClaimAnimationLength() const {
    // Measures the same animator component that WaitAnimatorState waits on.
    return CoreUtilities::AnimatorExtension::GetAnimationsMaxLength(_animator.Get());
}

void ShopItemView::Dispose() {
    if (auto* button = _buyButton.Get()) button->OnClick.Clear();
    _animatorWait.Dispose();
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Node.h"
#include "engine/UI/AnimatorComponent.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Components/AnimatorWait.h"
#include "game/MVC_UI/Screens/Shop/Item/ShopItemModel.h"
#include "game/MVC_UI/Screens/Shop/ShopTemplates.h"
#include "game/Services/Rewards/Data/ShopSpritesDatabase.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

// One slot of the claim animation.
struct AnimationReward {
    Engine::Scene::NodeRef Slot;
    Engine::Scene::ComponentRef<Engine::UI::Image> AnimationImage;
    Engine::Scene::ComponentRef<Engine::UI::Text> AnimationAmountText;
};

// content/ui/ShopItem.json: a shop item's card. Animator parameters: trigger "Purchased" (the
// claim) and bool "IsAvailable" (false while the cooldown runs).
class ShopItemView : public BaseUIView<ShopItemModel> {
public:
    static constexpr const char* PURCHASED_TRIGGER = "Purchased";
    static constexpr const char* IS_AVAILABLE_BOOL = "IsAvailable";
    static constexpr const char* FLOCK_FULL_TEXT = "Flock full";

    Engine::Reactive::Event<> ButtonClicked;

    // Binds the card's nodes; called once the template's tree is built.
    void Bind();
    void Initialize() override;
    void UpdateView(const ShopItemModel& model) override;
    void Dispose() override;

    void SetShopSpritesDatabase(std::shared_ptr<const Services::Rewards::Data::ShopSpritesDatabase> database) {
        _shopSpritesDatabase = std::move(database);
    }
    void SetTemplates(std::shared_ptr<const ShopTemplates> templates) { _templates = std::move(templates); }
    void PlayPurchased();
    // Until the state playing on the base layer has played through once.
    Engine::Tasks::Task<void> WaitAnimatorState();
    // The longest clip of the card's animator, in seconds (1 when it has none).
    float ClaimAnimationLength() const;

    // The price as the card shows it; std::out_of_range for a type the card does not know.
    static std::string PriceText(const ShopPrice& price);
    // "hh:mm:ss", whole days left out.
    static std::string CountdownText(ShopItemModel::TimeSpan timeLeft);

    Engine::UI::Button* BuyButton() const { return _buyButton.Get(); }
    Engine::UI::Text* PriceLabel() const { return _priceText.Get(); }
    Engine::UI::Text* CountdownLabel() const { return _countdownText.Get(); }
    std::size_t RewardRowCount() const { return _rewardRows.size(); }

private:
    Engine::Animation::Animator* ItemAnimator() const;
    void SetPrice(const ShopItemModel& model);
    void RebuildRewards(const ShopItemModel::RewardList& rewards);

    Engine::Scene::ComponentRef<Engine::UI::Text> _priceText;
    Engine::Scene::ComponentRef<Engine::UI::Image> _priceIcon;
    Engine::Scene::ComponentRef<Engine::UI::Text> _countdownText;
    Engine::Scene::NodeRef _countdownObject;
    Engine::Scene::ComponentRef<Engine::UI::Button> _buyButton;
    Engine::Scene::ComponentRef<Engine::UI::AnimatorComponent> _animator;
    Engine::Scene::NodeRef _rewardRowTemplate;
    Engine::Scene::NodeRef _rewardRowParent;
    std::vector<AnimationReward> _animationRewards;
    std::vector<Engine::Scene::NodeRef> _rewardRows;
    std::shared_ptr<const Services::Rewards::Data::ShopSpritesDatabase> _shopSpritesDatabase;
    std::shared_ptr<const ShopTemplates> _templates;
    // The list the rows were built from: a countdown tick redraws the card but keeps its rows.
    std::shared_ptr<const ShopItemModel::RewardList> _rowsBuiltFrom;
    Components::AnimatorWait _animatorWait;
    bool _bound = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop

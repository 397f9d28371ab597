/*
 * Finds the header's elements by node path, turns button clicks into ButtonClicked events and
 * draws the model, counting coins and stars up through one tween sequence. OnAwake fills the
 * references, Initialize hooks the buttons, and UpdateView then runs for each drawn state. The
 * sequence is shared: whatever sets a count's text kills it first, so an old count can't write
 * over a newer one. The tween steps store the shown value in the model, which lets the next update
 * carry on from there.
 */
#include "game/MVC_UI/ComponentPanels/UserHeader/UserHeaderView.h"

#include <cmath>
#include <string>

#include "game/CoreUtilities/NumberFormatter.h"
#include "game/CoreUtilities/TextureUtils.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader {

using CoreUtilities::NumberFormatter;
using Engine::Scene::Node;

namespace {

// Gives null both when the path has no node and when the node lacks the component, so a missing
// element ends up as an empty reference that later code tests.
template <typename T>
T* ComponentAt(Node& root, const char* path) {
    Node* node = root.Find(path);
    return node != nullptr ? node->GetComponent<T>() : nullptr;
}

// The whole value between from and to at a share of the way; integer steps so
// balances past a float's exact range still land on their target.
template <typename T>
T Between(T from, T to, float share) {
    // Subtracting as doubles keeps the difference from overflowing T. From 100 to 250 at share 0.5
    // the delta is 150 and the result 175. The end returns the target itself, since a double can't
    // hold every large 64-bit value.
    const double delta = static_cast<double>(to) - static_cast<double>(from);
    if (share >= 1.0F) return to;
    return static_cast<T>(static_cast<double>(from) + std::round(delta * static_cast<double>(share)));
}

}  // namespace

// The paths must match the template's node names; a renamed node is not reported, its element just
// stops being updated.
void UserHeaderView::OnAwake() {
    Node& root = GetNode();
    _shopButton = ComponentAt<Engine::UI::Button>(root, "ShopButton");
    _settingsButton = ComponentAt<Engine::UI::Button>(root, "SettingsButton");
    _backButton = ComponentAt<Engine::UI::Button>(root, "BackButton");
    _coinsCountText = ComponentAt<Engine::UI::Text>(root, "CoinsPanel/CoinsCountText");
    _starsCountText = ComponentAt<Engine::UI::Text>(root, "StarsPanel/StarsCountText");
    _profileImage = ComponentAt<Engine::UI::Image>(root, "Profile/Avatar");
    if (Node* badge = root.Find("ShopButton/FreeItemBadge")) _freeShopItem = badge->Ref();
    _profileState = ComponentAt<Components::ViewState>(root, "Profile");
    _starsState = ComponentAt<Components::ViewState>(root, "StarsPanel");
    _shopBtnState = ComponentAt<Components::ViewState>(root, "ShopButton");
    _settingsBtnState = ComponentAt<Components::ViewState>(root, "SettingsButton");
    _backBtnState = ComponentAt<Components::ViewState>(root, "BackButton");
}

void UserHeaderView::Initialize() {
    BaseUIView::Initialize();
    // Drops the hooks of an earlier Initialize, otherwise one click would raise ButtonClicked
    // twice.
    RemoveButtonListeners();
    // The listener captures this, so its id is stored with the button for removal before the view
    // goes away.
    const auto hook = [this](Engine::UI::Button* button, ButtonType type) {
        if (button != nullptr) _buttonListeners.emplace_back(button, button->OnClick.Add([this, type] { ButtonClicked.Raise(type); }));
    };
    hook(_settingsButton.Get(), ButtonType::Settings);
    hook(_shopButton.Get(), ButtonType::Shop);
    hook(_backButton.Get(), ButtonType::MainMenu);
    // Hidden until an update brings the model's flag.
    if (Node* badge = _freeShopItem.Get()) badge->SetActive(false);
    KillTweenSequence();
    if (_tweens) _animationSequence = _tweens->CreateSequence();
}

// Each update restarts the count from the model's current value with the full duration. If coins
// were running from 100 to 200 and the last step wrote 150, a new target of 300 counts from 150 to
// 300. An update that only changes the picture restarts a running count in the same way.
void UserHeaderView::UpdateView(const UserHeaderModel& constModel) {
    KillTweenSequence();
    // The count-up writes the shown counts back into the model as it runs.
    const auto model = std::const_pointer_cast<UserHeaderModel>(constModel.shared_from_this());
    // A count already at its target gets no tween and its text is left as it is.
    const bool countCoins = _coinsCountText && model->PlayerCoinsCurrent() != model->PlayerCoinsTarget();
    const bool countStars = _starsCountText && model->StarsAmountCurrent() != model->StarsAmountTarget();
    if (_tweens) {
        _animationSequence = _tweens->CreateSequence();
        _animationSequence.SetLink(model);
        if (countCoins) AddCoinsTween(model);
        if (countStars) AddStarsTween(model, countCoins);
    } else {
        // The current value is set along with the text, so that the next update finds no gap left
        // to count.
        if (countCoins) {
            model->SetPlayerCoinsCurrent(model->PlayerCoinsTarget());
            _coinsCountText->SetText(NumberFormatter::FormatNumber(model->PlayerCoinsTarget()));
        }
        if (countStars) {
            model->SetStarsAmountCurrent(model->StarsAmountTarget());
            _starsCountText->SetText(std::to_string(model->StarsAmountTarget()));
        }
    }
    // With no sprite, or one without an id, the picture shown before stays.
    if (Engine::UI::Image* image = _profileImage.Get()) {
        // Pictures are named by file ("art/avatars/a.svg"), images by key ("avatars/a").
        if (const auto& sprite = model->PlayerSprite(); sprite && !sprite->Id.empty()) {
            image->SpriteKey = CoreUtilities::TextureUtils::ImageKey(sprite->Id);
        }
    }
    if (Node* badge = _freeShopItem.Get()) badge->SetActive(model->FreeShopItemAvailable());
}

// The ends are fixed when the tween is made, so a later target change takes effect only through a
// new UpdateView. The step holds the model weakly and the text by reference, and does nothing once
// either is gone, so it neither keeps them alive nor touches the view itself.
void UserHeaderView::AddCoinsTween(const std::shared_ptr<UserHeaderModel>& model) {
    const std::int64_t from = model->PlayerCoinsCurrent();
    const std::int64_t to = model->PlayerCoinsTarget();
    const std::weak_ptr<UserHeaderModel> weak = model;
    Engine::Scene::ComponentRef<Engine::UI::Text> text = _coinsCountText;
    auto tween = _tweens->FromTo(
        [weak, text, from, to](float share) {
            const auto m = weak.lock();
            Engine::UI::Text* t = text.Get();
            if (!m || t == nullptr) return;
            const std::int64_t value = Between(from, to, share);
            t->SetText(NumberFormatter::FormatNumber(value));
            m->SetPlayerCoinsCurrent(value);
        },
        0.0F, 1.0F, _coinAnimationDuration);
    _animationSequence.Append(tween);
}

// Works like the coins' tween but writes plain digits. The join flag is true only when a coins
// tween was appended just before, which gives Join something to run beside; alone, the stars are
// appended as the first tween.
void UserHeaderView::AddStarsTween(const std::shared_ptr<UserHeaderModel>& model, bool join) {
    const int from = model->StarsAmountCurrent();
    const int to = model->StarsAmountTarget();
    const std::weak_ptr<UserHeaderModel> weak = model;
    Engine::Scene::ComponentRef<Engine::UI::Text> text = _starsCountText;
    auto tween = _tweens->FromTo(
        [weak, text, from, to](float share) {
            const auto m = weak.lock();
            Engine::UI::Text* t = text.Get();
            if (!m || t == nullptr) return;
            const int value = Between(from, to, share);
            t->SetText(std::to_string(value));
            m->SetStarsAmountCurrent(value);
        },
        0.0F, 1.0F, _starAnimationDuration);
    // Alongside the coins when both count.
    if (join) {
        _animationSequence.Join(tween);
    } else {
        _animationSequence.Append(tween);
    }
}

// Passes each part of the configured state to its element and skips elements without a ViewState.
// The coins panel has no state here.
void UserHeaderView::UpdateObjectUIStates(const Services::Configs::ScriptableData::ObjectState& state) {
    if (auto* s = _profileState.Get()) s->UpdateState(state.ProfileImageState());
    if (auto* s = _starsState.Get()) s->UpdateState(state.StarsObjectState());
    if (auto* s = _shopBtnState.Get()) s->UpdateState(state.ShopBtnState());
    if (auto* s = _settingsBtnState.Get()) s->UpdateState(state.SettingsBtnState());
    if (auto* s = _backBtnState.Get()) s->UpdateState(state.BackButtonState());
}

// The running count is killed first, or its next step would overwrite this text. Only the text
// changes: the model's current count stays, and a later UpdateView counts from that.
void UserHeaderView::SetCoinsImmediately(std::int64_t coins) {
    KillTweenSequence();
    if (auto* text = _coinsCountText.Get()) text->SetText(NumberFormatter::FormatNumber(coins));
}

void UserHeaderView::SetStarsImmediately(int stars) {
    KillTweenSequence();
    if (auto* text = _starsCountText.Get()) text->SetText(std::to_string(stars));
}

// The check lets this be called at any time, also when no sequence has been made yet.
void UserHeaderView::KillTweenSequence() {
    if (_animationSequence.IsActive()) _animationSequence.Kill(false);
}

void UserHeaderView::RemoveButtonListeners() {
    // Only our own listeners: the button's press animation and sound listen too.
    for (auto& [button, id] : _buttonListeners) {
        // A button that is already gone has nothing to remove, and its entry is simply cleared
        // below.
        if (auto* b = button.Get()) b->OnClick.Remove(id);
    }
    _buttonListeners.clear();
}

// The listeners and tweens are taken down before the base class disposes, so no click reaches a
// view that is half torn down.
void UserHeaderView::Dispose() {
    RemoveButtonListeners();
    KillTweenSequence();
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader

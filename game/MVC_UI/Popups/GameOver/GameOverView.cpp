/*
 * Paints the result of a match from a GameOverModel and turns button clicks into ButtonClicked
 * events. OnAwake looks the template's parts up by path, Initialize then hides the reward rows and
 * hooks the buttons, and UpdateView repaints the popup from the model as often as it is called.
 * The lookups have to run first, because the later steps work only on the pointers they stored,
 * and they skip null ones. _rewardItems carries state from one redraw to the next: it holds the
 * rows now switched on, so that the next redraw can switch them off. Dispose drops the click
 * handlers before the base class cleans up.
 */
#include "game/MVC_UI/Popups/GameOver/GameOverView.h"

#include <algorithm>

#include "engine/Scene/TemplateBinder.h"
#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

using Services::Rewards::Animations::RewardItem;

namespace {
constexpr const char* LOG_HEADER = "[GameOverView] :";
// SetAnimatorIsWinner fires one of these two triggers by name, so the animator's own trigger names
// have to match them.
constexpr const char* WINNER_TRIGGER = "IsWinner";
constexpr const char* LOSE_TRIGGER = "IsLose";

// Builds the label of an ad offer: 3 becomes "x3".
std::string Times(int n) { return "x" + std::to_string(n); }

// The lead line says how the match was lost; the amount below it is what the match cost the flock.
const char* LossCaption(GameOverOutcome outcome) {
    switch (outcome) {
        case GameOverOutcome::OutOfTime: return "You ran out of time!\nSheep lost in this match:";
        case GameOverOutcome::Left: return "You left the match!\nSheep lost in this match:";
        // Won shares the found-flock line. A lost match whose Outcome was never set still holds
        // the model's default, Won, and so gets a caption too.
        case GameOverOutcome::Won:
        case GameOverOutcome::FlockFound: break;
    }
    return "Your flock was found!\nSheep lost in this match:";
}
}  // namespace

// Every path here has to match the template, so a node renamed there must be renamed here as well.
// The row paths are built from the index: i = 2 gives "Panel/WinRewards/Item2" and
// "Panel/LoseRewards/Item2".
void GameOverView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "GameOverView");
    _screenAnimator = binder.Require<Engine::UI::AnimatorComponent>("Panel");
    _closeButton = binder.Require<Engine::UI::Button>("Panel/CloseButton");
    _collectButton = binder.Require<Engine::UI::Button>("Panel/CollectButton");
    _collectBtnText = binder.Require<Engine::UI::Text>("Panel/CollectButton/Label");
    _okButton = binder.Require<Engine::UI::Button>("Panel/OkButton");
    _adsCoinsButton = binder.Require<Engine::UI::Button>("Panel/AdsCoinsButton");
    _adCoinsMultiplierText = binder.Require<Engine::UI::Text>("Panel/AdsCoinsButton/Multiplier");
    _adsSheepButton = binder.Require<Engine::UI::Button>("Panel/AdsSheepButton");
    _sheepPerAdText = binder.Require<Engine::UI::Text>("Panel/AdsSheepButton/Amount");
    _winRewardParent = binder.RequireNode("Panel/WinRewards");
    _loseRewardParent = binder.RequireNode("Panel/LoseRewards");
    _loseCaptionText = binder.Require<Engine::UI::Text>("Panel/LoseState/Caption");
    for (std::size_t i = 0; i < REWARD_ROWS; ++i) {
        const std::string item = "/Item" + std::to_string(i);
        _winRewardItemTemplates[i] = binder.Require<RewardItem>("Panel/WinRewards" + item);
        _loseRewardItemTemplates[i] = binder.Require<RewardItem>("Panel/LoseRewards" + item);
    }
    for (const char* path : {"Panel/WinState", "Panel/WinRewards"}) {
        // Null nodes are left out of the three lists, because SetAll and ShowStars use their
        // entries without a check.
        if (auto* node = binder.RequireNode(path)) _winStateObjects.push_back(node);
    }
    for (const char* path : {"Panel/LoseState", "Panel/LoseRewards"}) {
        if (auto* node = binder.RequireNode(path)) _loseStateObjects.push_back(node);
    }
    for (const char* path : {"Panel/WinState/Stars/Star0", "Panel/WinState/Stars/Star1", "Panel/WinState/Stars/Star2"}) {
        if (auto* node = binder.RequireNode(path)) _starsObject.push_back(node);
    }
}

// Adds one click handler per button on each call, so a second call without Dispose in between
// would raise ButtonClicked twice for one click.
void GameOverView::Initialize() {
    BaseUIView::Initialize();
    // Emptying the list is enough here, since the loops below switch off every row of both lists,
    // shown or not.
    _rewardItems.clear();
    for (auto* row : _winRewardItemTemplates)
        if (row != nullptr) row->GetNode().SetActive(false);
    for (auto* row : _loseRewardItemTemplates)
        if (row != nullptr) row->GetNode().SetActive(false);
    const auto hook = [this](Engine::UI::Button* button, ButtonType type) {
        // The handler captures this, so it must not outlive the view; Dispose clears it.
        if (button != nullptr) button->OnClick.Add([this, type] { ButtonClicked.Raise(type); });
    };
    hook(_closeButton, ButtonType::Collect);
    hook(_collectButton, ButtonType::Collect);
    hook(_okButton, ButtonType::Collect);
    hook(_adsCoinsButton, ButtonType::AdCoin);
    hook(_adsSheepButton, ButtonType::AdSheep);
}

// UpdateView does not call this, so a redraw never fires the trigger again; the caller picks the
// moment. Nothing happens while the component or its animator is absent.
void GameOverView::SetAnimatorIsWinner(bool isWinner) {
    auto* animator = _screenAnimator != nullptr ? _screenAnimator->Animator() : nullptr;
    if (animator == nullptr) return;
    animator->SetTrigger(isWinner ? WINNER_TRIGGER : LOSE_TRIGGER);
}

// Sets both the win and the lose parts on each call, so the model may switch from one result to
// the other between redraws without leaving parts of the old one on screen.
void GameOverView::UpdateView(const GameOverModel& model) {
    ShowFaces(model);
    SetVisible(_collectButton, model.IsWin());
    SetVisible(_okButton, !model.IsWin());
    SetAll(_loseStateObjects, !model.IsWin());
    SetAll(_winStateObjects, model.IsWin());
    // Skipped on a win: the caption sits under Panel/LoseState, which was just hidden, so its old
    // text is not seen.
    if (_loseCaptionText != nullptr && !model.IsWin()) _loseCaptionText->SetText(LossCaption(model.Outcome()));
    ShowRewardRows(model);
    ShowStars(model.StarsCount());
    if (_adCoinsMultiplierText != nullptr) _adCoinsMultiplierText->SetText(Times(model.ADCoinsMultiplier()));
    if (_sheepPerAdText != nullptr) _sheepPerAdText->SetText(Times(model.SheepPerAd()));
    if (_collectBtnText != nullptr) _collectBtnText->SetText(model.IsWin() ? "Collect" : "OK");
}

void GameOverView::ShowFaces(const GameOverModel& model) {
    if (model.IsWin()) {
        SetFace(_adsCoinsButton, model.WinAdCoinSprite());
        SetFace(_adsSheepButton, model.WinAdSheepSprite());
    } else {
        // A loss has a picture for the sheep offer only; the coin button keeps whatever face it
        // had.
        SetFace(_adsSheepButton, model.LoseAdSheepSprite());
    }
}

// Rows come from the template's ready-made items: the engine builds templates only as
// whole assets, so a redraw hands out the items in order in place of new copies.
void GameOverView::ShowRewardRows(const GameOverModel& model) {
    // Runs before the check for missing rewards, so a model without any also takes down the rows
    // of the previous redraw.
    ClearRewardItems();
    if (!model.Rewards()) return;
    const Rows& rows = model.IsWin() ? _winRewardItemTemplates : _loseRewardItemTemplates;
    const auto& rewards = *model.Rewards();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // The index is tested before the array is read, as the model may list more rewards than
        // there are rows. With 6 rewards and 4 rows, indexes 4 and 5 get null and are logged
        // below.
        RewardItem* row = i < rows.size() ? rows[i] : nullptr;
        if (row == nullptr) {
            DebugManager::WriteError("There is no reward row left for reward " + std::to_string(i) + "; it is not shown",
                                     LOG_HEADER);
            // Goes on instead of stopping, because a null row may also be a gap in the middle with
            // usable rows after it.
            continue;
        }
        row->GetNode().SetActive(true);
        row->SetAmount(rewards[i].Amount());
        row->SetSprite(rewards[i].RewardSprite());
        _rewardItems.push_back(row);
    }
}

// Needs no null check, since ShowRewardRows stores only rows that it has found to be non-null.
void GameOverView::ClearRewardItems() {
    for (auto* row : _rewardItems) row->GetNode().SetActive(false);
    _rewardItems.clear();
}

// Switches all stars off first, so a lower count than last time leaves no extra star lit.
void GameOverView::ShowStars(int count) {
    SetAll(_starsObject, false);
    // Clamped to the stars really found, which keeps the index below in range. With three stars, a
    // count of 5 lights 3 and a count of -1 lights none.
    const auto shown = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(_starsObject.size())));
    for (std::size_t i = 0; i < shown; ++i) _starsObject[i]->SetActive(true);
}

// An empty key is written as well, which replaces the earlier picture's key. A button without an
// Image component is left alone.
void GameOverView::SetFace(Engine::UI::Button* button, const std::string& spriteKey) {
    if (button == nullptr) return;
    if (auto* image = button->GetNode().GetComponent<Engine::UI::Image>()) image->SpriteKey = spriteKey;
}

void GameOverView::SetVisible(Engine::UI::Button* button, bool visible) {
    if (button != nullptr) button->GetNode().SetActive(visible);
}

void GameOverView::SetAll(const std::vector<Engine::Scene::Node*>& nodes, bool active) {
    for (auto* node : nodes) node->SetActive(active);
}

// Clears every handler on these buttons, including any that other code added through the button
// getters.
void GameOverView::Dispose() {
    for (auto* button : {_closeButton, _adsCoinsButton, _adsSheepButton, _okButton, _collectButton}) {
        if (button != nullptr) button->OnClick.Clear();
    }
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups

/*
 * Draws one booster entry from its model and turns button clicks into the two events the
 * controller listens to. Initialize must run before the first UpdateView, because it saves the buy
 * button's template text, which rendering then overwrites with a formatted price. UpdateView can
 * be repeated freely: it sets the widgets from the model and asks the animator for the counter or
 * the buy state. Widgets missing from the template are skipped.
 */
#include "game/MVC_UI/Popups/BoosterInventorySelect/SelectBoosterView.h"

#include "game/CoreUtilities/TextureUtils.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

void SelectBoosterView::Initialize() {
    // The template's own button text is the price format.
    if (auto* text = _buyButtonText.Get()) _buyBoosterButtonFormattedText = text->GetText();
    BaseUIView::Initialize();
    if (auto* button = _selectBoosterButton.Get()) button->OnClick.Add([this] { OnSelectBooster.Raise(); });
    if (auto* button = _buyButton.Get()) button->OnClick.Add([this] { OnBuyBooster.Raise(); });
}

// A closed entry shows the locker and disables both buttons, and its animator gets no state
// request.
void SelectBoosterView::UpdateView(const SelectBoosterModel& model) {
    const bool open = model.IsOpen();
    if (Engine::Scene::Node* locker = _lockerImage.Live()) locker->SetActive(!open);
    if (auto* button = _selectBoosterButton.Get()) button->SetInteractable(open);

    // One key serves both the entry's picture and the one on the buy button. A model without a
    // logo leaves the pictures already there.
    const std::string logo = model.Logo() ? CoreUtilities::TextureUtils::ImageKey(&*model.Logo()) : std::string();
    if (model.Logo()) {
        if (auto* image = _boosterImage.Get()) image->SpriteKey = logo;
    }

    if (auto* text = _counterText.Get()) text->SetText(std::to_string(model.Amount()));
    // Buying is offered only on an open entry whose stack is exactly 0.
    if (auto* button = _buyButton.Get()) button->SetInteractable(open && model.Amount() == 0);
    if (open) {
        if (auto* animator = EntryAnimator()) {
            animator->SetBool("BUY", false);
            // A hidden entry's animator stands still: only the newest state request may wait for it.
            animator->ResetTrigger(model.Amount() > 0 ? "goToBUYState" : "goToCOUNTERState");
        }
        // With 2 boosters left, goToBUYState has just been reset and goToCOUNTERState is set; with
        // 0 it is the other way round.
        Fire(model.Amount() > 0 ? "goToCOUNTERState" : "goToBUYState");
    }

    if (model.Logo()) {
        if (auto* image = _buyButtonBoosterImage.Get()) image->SpriteKey = logo;
    }
    // No saved format means the button text stays as it is.
    if (!_buyBoosterButtonFormattedText.empty()) {
        if (auto* text = _buyButtonText.Get()) {
            // 64-bit: a configured pack and price must not wrap into a wrong total.
            const long long amount = model.AmountToBuy();
            text->SetText(FormatPrice(_buyBoosterButtonFormattedText, amount, amount * model.Price()));
        }
    }
}

// Replaces each {0} with the amount and each {1} with the total, as often as they occur. "{0} for
// {1}" with 3 and 2700 gives "3 for 2700".
std::string SelectBoosterView::FormatPrice(const std::string& format, long long amount, long long total) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The length test keeps the look-ahead inside the string, so a brace near the end is
        // copied as plain text, as is an unknown placeholder such as {2}.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
            (format[i + 1] == '0' || format[i + 1] == '1')) {
            out += std::to_string(format[i + 1] == '0' ? amount : total);
            // Skips the digit and closing brace; the loop's own step passes the opening one.
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

void SelectBoosterView::PlayOnEquipAnimation() { Fire("EQUIP"); }

void SelectBoosterView::SetOnBuyAnimation(bool value) {
    if (auto* animator = EntryAnimator()) animator->SetBool("BUY", value);
}

void SelectBoosterView::Fire(const char* trigger) {
    if (auto* animator = EntryAnimator()) animator->SetTrigger(trigger);
}

// The click handlers capture this and were added without a subscription to hold, so each button's
// whole listener list is cleared, including listeners added elsewhere.
void SelectBoosterView::Dispose() {
    if (auto* button = _selectBoosterButton.Get()) button->OnClick.Clear();
    if (auto* button = _buyButton.Get()) button->OnClick.Clear();
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups

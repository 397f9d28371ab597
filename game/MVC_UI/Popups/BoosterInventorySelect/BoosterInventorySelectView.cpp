/*
 * Draws the coin balance and spreads the inventory stacks over the entries the template supplies.
 * OnAwake finds the parts, Initialize links the OK button to ClosePopup, and UpdateView draws from
 * the model. The balance is rewritten on each update, while the entries get new models only when
 * the model's rebuild flag is up.
 */
#include "game/MVC_UI/Popups/BoosterInventorySelect/BoosterInventorySelectView.h"

#include <memory>
#include <string>

#include "engine/Scene/TemplateBinder.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/NumberFormatter.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/SelectBoosterController.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

namespace {
// Must agree with the template, whose entries are named Entry0 to Entry2; a further one would not
// be bound.
constexpr int ENTRY_COUNT = 3;
}

void BoosterInventorySelectView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "BoosterInventorySelectView");
    _okButton = binder.Require<Engine::UI::Button>("Panel/OkButton");
    _coinsBalanceText = binder.Require<Engine::UI::Text>("Panel/Balance/Amount");
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        // The entry carries its controller from its own template.
        const std::string path = "Panel/Entries/Entry" + std::to_string(i);
        Engine::Scene::Node* node = binder.RequireNode(path);
        auto* entry = node != nullptr ? node->GetComponent<SelectBoosterController>() : nullptr;
        if (entry != nullptr) {
            // An entry that is missing or has no controller is left out, so the ones after it move
            // up in the list.
            _boosterButtons.emplace_back(entry);
        } else if (node != nullptr) {
            DebugManager::WriteError("BoosterInventorySelectView: \"" + path + "\" has no SelectBoosterController");
        }
    }
}

// Leaves out entries whose component is gone, so the result can be shorter than `_boosterButtons`
// but holds no null pointers.
std::vector<SelectBoosterController*> BoosterInventorySelectView::BoosterButtons() const {
    std::vector<SelectBoosterController*> entries;
    for (const auto& ref : _boosterButtons) {
        if (auto* entry = ref.Get()) entries.push_back(entry);
    }
    return entries;
}

void BoosterInventorySelectView::Initialize() {
    BaseUIView::Initialize();
    // The view only raises the event; hiding the popup is up to the subscriber. The handler holds
    // `this`, and Dispose clears it.
    if (_okButton != nullptr) _okButton->OnClick.Add([this] { ClosePopup.Raise(); });
}

void BoosterInventorySelectView::UpdateView(const BoosterInventorySelectModel& model) {
    if (_coinsBalanceText != nullptr) {
        _coinsBalanceText->SetText(CoreUtilities::NumberFormatter::FormatNumber(model.CoinsAmount()));
    }
    if (!model.IsNeedUpdateBoosterInventory()) return;
    const auto entries = BoosterButtons();
    // Blank models go in first, so an entry left without a stack does not keep an old one and the
    // search below finds them free.
    for (auto* entry : entries) entry->SetModel(std::make_shared<SelectBoosterModel>());
    // Stacks beyond the entries are not shown.
    for (const auto& item : model.BoostersInventoryData()) {
        for (auto* entry : entries) {
            // Takes the first entry still empty. With two stacks and three entries, the first
            // stack fills entry 0, the second finds entry 0 taken and fills entry 1, and entry 2
            // stays blank.
            if (entry->Model() && entry->Model()->ID() == SelectBoosterModel::EMPTY_ID) {
                entry->SetModel(std::make_shared<SelectBoosterModel>(item.ID(), item.Amount()));
                break;
            }
        }
    }
}

void BoosterInventorySelectView::Dispose() {
    if (_okButton != nullptr) _okButton->OnClick.Clear();
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups

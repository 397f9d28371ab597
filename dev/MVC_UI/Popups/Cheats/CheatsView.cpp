/*
 * Connects the cheats template to events and labels. OnAwake finds the widgets, Initialize
 * attaches the click handlers, UpdateView writes the model's numbers into three labels and Dispose
 * removes the handlers. OnAwake has to come first, because Initialize passes over buttons that are
 * still null. The plain buttons share the table from Bindings; the coins button and the keypad are
 * wired by hand, since they work on the amount input, whose text travels with the coins event.
 */
#include "dev/MVC_UI/Popups/Cheats/CheatsView.h"

#include <utility>

#include "engine/Scene/TemplateBinder.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Cheats {

namespace {

constexpr const char* ILLEGAL = "illegal";
constexpr const char* INCREASE_TEXT = "Segment {0}({1})\nincrease by 1";
constexpr const char* DECREASE_TEXT = "Segment {0}({1})\ndecrease by 1";
constexpr const char* CHANGE_BOT_TEXT = "Change Bot ({0})";
constexpr const char* KEYS = "0123456789";

// Replaces each mark in its own copy of the text. The search resumes behind the inserted value, so
// a value that contains its own mark cannot cause an endless loop. "Tester A" and "2" turn
// "Segment {0}({1})" into "Segment Tester A(2)".
std::string Format(std::string text, const std::string& first, const std::string& second = {}) {
    const auto put = [&text](const std::string& mark, const std::string& value) {
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    };
    put("{0}", first);
    put("{1}", second);
    return text;
}

}  // namespace

void CheatsAmountInput::SetText(std::string value) {
    _value = std::move(value);
    Show();
}

void CheatsAmountInput::TypeDigit(char digit) {
    // The sign does not count towards the limit, so a full amount is 19 characters, or 20 with a
    // leading "-".
    const std::size_t digits = _value.size() - (!_value.empty() && _value.front() == '-' ? 1 : 0);
    if (digits >= MAX_DIGITS) return;
    _value.push_back(digit);
    Show();
}

// Works on an empty amount too: it becomes "-", and typing 5 then gives "-5".
void CheatsAmountInput::ToggleSign() {
    if (!_value.empty() && _value.front() == '-') {
        _value.erase(0, 1);
    } else {
        _value.insert(0, 1, '-');
    }
    Show();
}

void CheatsAmountInput::DeleteLast() {
    // pop_back on an empty string is undefined behaviour, so deleting from an empty amount does
    // nothing.
    if (_value.empty()) return;
    _value.pop_back();
    Show();
}

void CheatsAmountInput::Show() {
    // Without a text widget the value is still kept and GetText still returns it.
    if (_text != nullptr) _text->SetText(_value);
}

// Each row holds the address of a button field and of the event it raises, so the same table
// serves to fill the fields, attach handlers and clear them. A new plain button needs a row here
// besides its field and event.
std::vector<CheatsView::Binding> CheatsView::Bindings() {
    return {
        {"Panel/CloseButton", &_closeButton, &Close},
        {"Panel/AddOneStarButton", &_addOneStarButton, &AddOneStarClicked},
        {"Panel/AddStarsButton", &_addStarsButton, &AddStarsClicked},
        {"Panel/IncreaseTestSegment", &_increaseTestSegment, &IncreaseTestSegment},
        {"Panel/DecreaseTestSegment", &_decreaseTestSegment, &DecreaseTestSegment},
        {"Panel/ResetProfileButton", &_resetProfileButton, &ResetProfile},
        {"Panel/ChangeBot", &_changeBot, &ChangeBot},
        {"Panel/EmptyFlock", &_emptyFlock, &EmptyFlock},
        {"Panel/GetRewardsLikeWinGame", &_getRewardsLikeWinGame, &GetRewardsLikeWinGame},
        {"Panel/OpenBoosterSlot", &_openBoosterSlot, &OpenBoosterSlot},
        {"Panel/AddBooster1", &_addBooster1, &AddBooster_1},
        {"Panel/AddBooster2", &_addBooster2, &AddBooster_2},
        {"Panel/AddBooster3", &_addBooster3, &AddBooster_3},
        {"Panel/RemoveBooster1", &_removeBooster1, &RemoveBooster_1},
        {"Panel/RemoveBooster2", &_removeBooster2, &RemoveBooster_2},
        {"Panel/RemoveBooster3", &_removeBooster3, &RemoveBooster_3},
    };
}

void CheatsView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "CheatsView");
    for (const auto& b : Bindings()) *b.button = binder.Require<Engine::UI::Button>(b.path);
    _addCoinsButton = binder.Require<Engine::UI::Button>("Panel/AddCoinsButton");
    _addCoinsInput.Bind(binder.Require<Engine::UI::Text>("Panel/AddCoinsInput/Text"));
    // The order of _keys is relied on by Initialize: the digits sit at 0 to 9, the sign key at 10
    // and the delete key at 11.
    for (const char* key = KEYS; *key != '\0'; ++key)
        _keys.push_back(binder.Require<Engine::UI::Button>(std::string("Panel/Keypad/Key") + *key));
    _keys.push_back(binder.Require<Engine::UI::Button>("Panel/Keypad/KeySign"));
    _keys.push_back(binder.Require<Engine::UI::Button>("Panel/Keypad/KeyDelete"));
    _increaseTestSegmentTxt = binder.Require<Engine::UI::Text>("Panel/IncreaseTestSegment/Label");
    _decreaseTestSegmentTxt = binder.Require<Engine::UI::Text>("Panel/DecreaseTestSegment/Label");
    _changeBotTxt = binder.Require<Engine::UI::Text>("Panel/ChangeBot/Label");

    // Placeholders: each test segment belongs to one tester.
    _numberToTester = {{0, "none"},     {1, "operator"}, {2, "Tester A"}, {3, "Tester B"}, {4, "Tester C"},
                       {5, "Tester D"}, {6, "Tester E"}, {7, "Tester F"}, {8, "Tester G"}, {9, "Tester H"}};
}

void CheatsView::Initialize() {
    BaseUIView::Initialize();
    for (const auto& b : Bindings()) {
        if (*b.button == nullptr) continue;
        // The table is a temporary that ends with the loop. The handler therefore copies the event
        // pointer, which points into this view, instead of capturing the row.
        Engine::Reactive::Event<>* raises = b.raises;
        (*b.button)->OnClick.Add([raises] { raises->Raise(); });
    }
    // The amount is read at the moment of the click, so the event carries what has been typed by
    // then.
    if (_addCoinsButton != nullptr)
        _addCoinsButton->OnClick.Add([this] { AddCoinsClicked.Raise(_addCoinsInput.GetText()); });
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        // A null key keeps its place in the list, so the indexes of the keys after it stay right.
        if (_keys[i] == nullptr) continue;
        if (i < 10) {
            const char digit = KEYS[i];
            _keys[i]->OnClick.Add([this, digit] { _addCoinsInput.TypeDigit(digit); });
        } else if (i == 10) {
            _keys[i]->OnClick.Add([this] { _addCoinsInput.ToggleSign(); });
        } else {
            _keys[i]->OnClick.Add([this] { _addCoinsInput.DeleteLast(); });
        }
    }
}

std::string CheatsView::SegmentLabel(std::int32_t segment) const {
    const auto it = _numberToTester.find(segment);
    return it == _numberToTester.end() ? ILLEGAL : it->second;
}

// A segment outside the tester table still shows its number: segment 10 reads "Segment
// illegal(10)".
void CheatsView::UpdateView(const CheatsModel& model) {
    const std::string label = SegmentLabel(model.SegmentNumber());
    const std::string number = std::to_string(model.SegmentNumber());
    if (_increaseTestSegmentTxt != nullptr) _increaseTestSegmentTxt->SetText(Format(INCREASE_TEXT, label, number));
    if (_decreaseTestSegmentTxt != nullptr) _decreaseTestSegmentTxt->SetText(Format(DECREASE_TEXT, label, number));
    if (_changeBotTxt != nullptr) _changeBotTxt->SetText(Format(CHANGE_BOT_TEXT, std::to_string(model.BotLevel())));
}

Engine::UI::Button* CheatsView::Button(const std::string& name) const {
    Engine::Scene::Node* node = GetNode().Find(name);
    return node != nullptr ? node->GetComponent<Engine::UI::Button>() : nullptr;
}

// The click handlers hold raw pointers into this view, so they must be gone before it is
// destroyed. Clear empties the whole handler list of a button.
void CheatsView::Dispose() {
    for (const auto& b : Bindings())
        if (*b.button != nullptr) (*b.button)->OnClick.Clear();
    if (_addCoinsButton != nullptr) _addCoinsButton->OnClick.Clear();
    for (auto* key : _keys)
        if (key != nullptr) key->OnClick.Clear();
    BaseUIView::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Cheats

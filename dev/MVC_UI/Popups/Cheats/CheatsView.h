#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dev/MVC_UI/Popups/Cheats/CheatsModel.h"
#include "engine/Reactive/Event.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Selectable.h"
#include "game/MVC_UI/Base/BaseUIView.h"

namespace QuorvexGames::Ramfold::MVC::Popups::Cheats {

// The amount typed for the add-coins cheat, on the popup's own keypad (a tester on a phone has
// no keyboard to spare): digits, a sign key and a delete key.
class CheatsAmountInput {
public:
    static constexpr std::size_t MAX_DIGITS = 19;

    // Starts from the text the template shows.
    void Bind(Engine::UI::Text* text) {
        _text = text;
        if (_text != nullptr) _value = _text->GetText();
    }
    const std::string& GetText() const { return _value; }
    void SetText(std::string value);
    void TypeDigit(char digit);
    void ToggleSign();
    void DeleteLast();

private:
    void Show();

    std::string _value;
    Engine::UI::Text* _text = nullptr;
};

// content/ui/CheatsView.json: one button per cheat, the coins amount with its keypad.
class CheatsView : public BaseUIView<CheatsModel> {
public:
    Engine::Reactive::Event<> Close;
    Engine::Reactive::Event<const std::string&> AddCoinsClicked;
    Engine::Reactive::Event<> AddOneStarClicked;
    Engine::Reactive::Event<> AddStarsClicked;
    Engine::Reactive::Event<> IncreaseTestSegment;
    Engine::Reactive::Event<> DecreaseTestSegment;
    Engine::Reactive::Event<> ResetProfile;
    Engine::Reactive::Event<> ChangeBot;
    Engine::Reactive::Event<> EmptyFlock;
    Engine::Reactive::Event<> GetRewardsLikeWinGame;
    Engine::Reactive::Event<> OpenBoosterSlot;
    Engine::Reactive::Event<> AddBooster_1;
    Engine::Reactive::Event<> AddBooster_2;
    Engine::Reactive::Event<> AddBooster_3;
    Engine::Reactive::Event<> RemoveBooster_1;
    Engine::Reactive::Event<> RemoveBooster_2;
    Engine::Reactive::Event<> RemoveBooster_3;

    void Initialize() override;
    void UpdateView(const CheatsModel& model) override;
    void Dispose() override;

    // The label of a segment, "illegal" for a number without one.
    std::string SegmentLabel(std::int32_t segment) const;

    // A button by its template path ("Panel/ChangeBot"); null for another path.
    Engine::UI::Button* Button(const std::string& name) const;
    CheatsAmountInput& AddCoinsInput() { return _addCoinsInput; }
    Engine::UI::Text* IncreaseTestSegmentText() const { return _increaseTestSegmentTxt; }
    Engine::UI::Text* DecreaseTestSegmentText() const { return _decreaseTestSegmentTxt; }
    Engine::UI::Text* ChangeBotText() const { return _changeBotTxt; }

protected:
    void OnAwake() override;

private:
    struct Binding {
        const char* path;
        Engine::UI::Button** button;
        Engine::Reactive::Event<>* raises;
    };
    std::vector<Binding> Bindings();

    Engine::UI::Button* _closeButton = nullptr;
    Engine::UI::Button* _addCoinsButton = nullptr;
    Engine::UI::Button* _addOneStarButton = nullptr;
    Engine::UI::Button* _addStarsButton = nullptr;
    Engine::UI::Button* _increaseTestSegment = nullptr;
    Engine::UI::Button* _decreaseTestSegment = nullptr;
    Engine::UI::Button* _resetProfileButton = nullptr;
    Engine::UI::Button* _changeBot = nullptr;
    Engine::UI::Button* _emptyFlock = nullptr;
    Engine::UI::Button* _getRewardsLikeWinGame = nullptr;
    Engine::UI::Button* _openBoosterSlot = nullptr;
    Engine::UI::Button* _addBooster1 = nullptr;
    Engine::UI::Button* _addBooster2 = nullptr;
    Engine::UI::Button* _addBooster3 = nullptr;
    Engine::UI::Button* _removeBooster1 = nullptr;
    Engine::UI::Button* _removeBooster2 = nullptr;
    Engine::UI::Button* _removeBooster3 = nullptr;
    Engine::UI::Text* _increaseTestSegmentTxt = nullptr;
    Engine::UI::Text* _decreaseTestSegmentTxt = nullptr;
    Engine::UI::Text* _changeBotTxt = nullptr;
    CheatsAmountInput _addCoinsInput;
    // The keypad under the amount: "0" to "9", "Sign" and "Delete".
    std::vector<Engine::UI::Button*> _keys;
    std::map<std::int32_t, std::string> _numberToTester;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::Cheats

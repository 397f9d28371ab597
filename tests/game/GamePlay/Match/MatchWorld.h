/*
 * Assembles real match objects around fakes, so tests can push flow events in at one end and read
 * popups, booster removals, balance reports and state changes at the other. The fakes answer with
 * finished tasks, empty values or null, and keep public records that tests inspect or preset
 * directly. MatchWorld builds on MatchFixture, which supplies the service, provider and time
 * objects, and starts the service before the facade. A test then plays the opening events and
 * raises the first move itself.
 */
#pragma once

// A match service with its state machine, facade and in-match booster service,
// wired to recording fakes on the manual clock.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/GamePlay/Match/Boosters/GameplayBoosterService.h"
#include "game/GamePlay/Match/States/MatchStateMachine.h"
#include "game/GamePlay/Match/States/MatchStatesFacade.h"
#include "game/MVC_UI/Screens/Game/GameOver/IGameOverController.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "tests/game/GamePlay/MatchFakes.h"

namespace MatchFakes {

namespace UILoaderNs = QuorvexGames::Ramfold::Services::UILoader;
namespace BoostersNs = QuorvexGames::Ramfold::Services::Boosters;
namespace UserNs = QuorvexGames::Ramfold::Services::User;

// Records popup requests; answers with a game-over popup when one is set.
class UILoader final : public UILoaderNs::IUILoader {
public:
    Engine::Tasks::Task<void> PrepareScreen(const UILoaderNs::ControllerType&) override {
        return Engine::Tasks::CompletedTask();
    }
    void ShowScreen(const UILoaderNs::ControllerType&, const std::string&) override {}
    // The request is recorded first, then the callback runs, and gameOver is read last. A callback
    // can therefore set gameOver and have it returned by the same call. Null comes back when no
    // popup is set or the requested type does not match it.
    UILoaderNs::IBaseUIController* ShowPopup(const UILoaderNs::ControllerType& type, const std::string& source) override {
        popups.push_back(source);
        if (onShowPopup) onShowPopup();
        return gameOver && type.Matches(*gameOver) ? gameOver : nullptr;
    }
    UILoaderNs::IBaseUIController* GetPopup(const UILoaderNs::ControllerType&) override { return nullptr; }
    void HideCurrentPopup() override {}
    void HideAllScreens() override {}
    void HideScreen(const UILoaderNs::ControllerType&) override {}
    void AddScreen(UILoaderNs::IBaseUIController&) override {}
    void RemoveScreen(UILoaderNs::IBaseUIController&) override {}
    // The list handed over is a member that stays empty and lives as long as this fake.
    UILoaderNs::NotInitializedControllers GetNotInitializedScreens() override {
        return UILoaderNs::NotInitializedControllers(_none);
    }

    std::vector<std::string> popups;
    std::function<void()> onShowPopup;
    // Not owned: the test must keep the popup alive while it is set here.
    UILoaderNs::IBaseUIController* gameOver = nullptr;

private:
    std::vector<UILoaderNs::IBaseUIController*> _none;
};

// An inert popup that reports itself as initialized and finishes its tasks at once, so a caller
// has nothing to wait for. Its address is what UILoader::gameOver can point to.
class GameOverPopup final : public QuorvexGames::Ramfold::MVC::Screens::Game::IGameOverController {
public:
    bool IsInitialized() const override { return true; }
    void Show(const std::string&) override {}
    void Hide() override {}
    void Dispose() override {}
    void SetModel(std::shared_ptr<QuorvexGames::Ramfold::MVC::BaseUIModel>) override {}
    Engine::Tasks::Task<void> Prepare() override { return Engine::Tasks::CompletedTask(); }
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "GameOverController"; }
};

// Slots hold what the test puts in them; removals are counted per booster id.
class BoosterService final : public BoostersNs::IBoosterService {
public:
    // The catalogue is parsed from JSON text, with ids 0, 1 and 2 for the two-in-row, square and
    // column shapes. Three selections follow, with slot ids 0 to 2 equal to their index, which is
    // what lets the lookup by slot id index the vector directly.
    BoosterService() {
        catalogue = QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::LocalAssetJson::FromText<
            BoostersData>(
            R"({"Booster":[{"ID":0,"Name":"TrimmerStrike","BoosterUsageType":"TwoInRow"},)"
            R"({"ID":1,"Name":"BladeRunner","BoosterUsageType":"QuadSquare"},)"
            R"({"ID":2,"Name":"MowMentum","BoosterUsageType":"VerticalLine"}]})");
        for (int id = 0; id < 3; ++id) {
            selections.push_back(std::make_shared<BoostersNs::Data::BoosterSelection>(
                std::make_shared<BoostersNs::Data::BoosterSelection::BoosterSlot>(id, true)));
        }
    }
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "BoosterService"; }
    Engine::Reactive::Event<int>& SlotBoosterChanged() override { return _slotChanged; }
    Engine::Reactive::Event<>& SlotUnlocked() override { return _unlocked; }
    bool TryUnlockNextSlot() override { return false; }
    const std::vector<SelectionPtr>& GetBoosterSelection() const override { return selections; }
    SelectionPtr GetBoosterSelectionBySlotId(int slotId) const override {
        // An id outside the vector, negative ones included, gives null instead of reading out of
        // bounds.
        return slotId >= 0 && slotId < static_cast<int>(selections.size()) ? selections[slotId] : nullptr;
    }
    SelectionPtr GetBoosterSelectionByBoosterId(int) const override { return nullptr; }
    bool IsFirstBoosterSlotLocked() const override { return false; }
    std::shared_ptr<const BoostersData> GetBoosterData() const override { return catalogue; }
    void AddBoosterToInventory(int, int) override {}
    // Counts calls only. The selections keep their amounts, so a test must look here to see that a
    // booster was consumed.
    void RemoveBoosterFromInventory(int id) override { ++removed[id]; }
    void EquipBoosters() override {}
    std::vector<BoosterItemPtr> GetAllBoostersFromInventory() const override { return {}; }
    BoosterItemPtr GetBoosterFromInventoryById(int) const override { return nullptr; }
    std::optional<std::string> GetBoosterNameByID(int) const override { return std::nullopt; }
    void AddBoosterToSlot(int, int) override {}
    void RemoveBoosterFromSlot(int) override {}
    // Stays 0 whatever the slots hold; amounts set by a test live in the selections.
    int GetBoosterInventoryAmount(int) const override { return 0; }

    std::shared_ptr<const BoostersData> catalogue;
    std::vector<SelectionPtr> selections;
    // Reading an id with [] inserts a zero, so a check for "none removed" works without a prior
    // entry.
    std::map<int, int> removed;

private:
    Engine::Reactive::Event<int> _slotChanged;
    Engine::Reactive::Event<> _unlocked;
};

struct BoosterReport {
    int boosterId;
    UserNs::BalanceChangeReason reason;
    int change;
    std::string source;
};

// Keeps booster balance changes in call order and drops the currency ones, so reports has one
// entry for each booster change and nothing else.
class UserDataEventListener final : public UserNs::IUserDataEventListener {
public:
    void Initialize() override {}
    void Dispose() override {}
    Engine::Reactive::Event<const UserNs::CurrencyData&>& CurrencyChanged() override { return _currency; }
    Engine::Reactive::Event<int>& LevelChanged() override { return _level; }
    void BalanceChanged(QuorvexGames::Ramfold::Services::Configs::RewardTypeId, UserNs::BalanceChangeReason,
                        const std::string&) override {}
    void BoosterBalanceChanged(int boosterID, UserNs::BalanceChangeReason reason, int changeAmount,
                               const std::string& source) override {
        // source is copied into the report, so the entry stays valid after the caller's string is
        // gone.
        reports.push_back({boosterID, reason, changeAmount, source});
    }
    UserNs::CachedUserData UserData() const override { return {}; }
    std::vector<BoosterReport> reports;

private:
    Engine::Reactive::Event<const UserNs::CurrencyData&> _currency;
    Engine::Reactive::Event<int> _level;
};

// Tests inherit from this to get a started match with its parts as accessible members. The members
// are built in declaration order after the base, and later ones take earlier ones as arguments:
// fabric goes into boosters, ui into machine, and machine and boosters into facade. Reordering
// them would pass objects that are not yet constructed.
class MatchWorld : public MatchFixture {
public:
    MatchWorld() {
        // The service is started before the facade that is built on it. Both tasks are held until
        // the constructor ends but are not awaited.
        auto start = service->InitializeAsync();
        auto facadeStart = facade->InitializeAsync();
        stateLog = service->GameState().Subscribe([this](const Data::MatchState& s) { states.push_back(s); });
        // Drops whatever was logged while subscribing, so states begins with the first change a
        // test causes.
        states.clear();
    }
    // The facade uses the machine and the boosters, so it is disposed before them. This body runs
    // before the members and the base are destroyed, so the service they share still exists.
    ~MatchWorld() override {
        facade->Dispose();
        machine->Dispose();
        boosters->Dispose();
    }

    // Search, both fields, first player and callout: the match is ready for its first move.
    void PlayUntilFirstMove(const std::string& userPicture, const std::string& botPicture,
                            const std::string& firstPlayer = USER) {
        auto provider = Provider();
        provider->Raise<GameFlow::StartSearch>();
        // The picture is turned into a field owned by the given player id; one text row is one
        // field row, as in the pictures the tests define.
        provider->Raise<GameFlow::PlayerJoined>(RamfoldTests::MakeField(userPicture, USER));
        provider->Raise<GameFlow::PlayerJoined>(RamfoldTests::MakeField(botPicture, BOT));
        provider->Raise<GameFlow::MatchStart>();
        provider->Raise<GameFlow::SetPlayer>(firstPlayer);
        provider->Raise<GameFlow::PrepareStart>(10);
        provider->Raise<GameFlow::PrepareGame>();
    }

    std::shared_ptr<UILoader> ui = std::make_shared<UILoader>();
    std::shared_ptr<BoosterService> boosterInventory = std::make_shared<BoosterService>();
    std::shared_ptr<UserDataEventListener> listener = std::make_shared<UserDataEventListener>();
    std::shared_ptr<GamePlay::GameplayBoosterFabric> fabric = std::make_shared<GamePlay::GameplayBoosterFabric>(service);
    // Shares the listener and inventory with the test, which is how a consumed booster shows up in
    // listener->reports and boosterInventory->removed.
    std::shared_ptr<GamePlay::GameplayBoosterService> boosters =
        std::make_shared<GamePlay::GameplayBoosterService>(service, boosterInventory, fabric, listener);
    std::shared_ptr<GamePlay::MatchStates::MatchStateMachine> machine =
        std::make_shared<GamePlay::MatchStates::MatchStateMachine>(service, times, ui);
    std::shared_ptr<GamePlay::MatchStates::MatchStatesFacade> facade =
        std::make_shared<GamePlay::MatchStates::MatchStatesFacade>(service, machine, boosters, times);
    std::vector<Data::MatchState> states;
    // Declared after states so that it is destroyed first: its callback writes into that vector.
    Engine::Reactive::Disposable stateLog;
};

}  // namespace MatchFakes

/*
 * Checks the UI loader with fake controllers that note their calls in a journal, so the calls and
 * their order are compared together. Controllers add themselves to a loader when constructed and
 * leave it on Dispose or destruction, so the order in which a test builds them is the registration
 * order that lookups and walks follow. The loader marks a current screen and a current popup; the
 * tests see these marks through which controller receives the next Hide. Log output is captured to
 * compare exact error texts, and delayed work proceeds when a test advances the loop's clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Waits.h"
#include "game/Services/UILoader/UILoader.h"

namespace RamfoldTests::Screens {

using QuorvexGames::Ramfold::Services::UILoader::IBaseUIController;
using QuorvexGames::Ramfold::Services::UILoader::IUILoader;

// Records every call into a shared journal; registers in its constructor and
// unregisters on Dispose and destruction, as the controller base does.
class FakeController : public IBaseUIController {
public:
    // Registration happens while the derived part is not built yet, so the dynamic type is still
    // FakeController at that point. The loader can therefore match classes only when a lookup
    // runs, not when a controller is added.
    FakeController(IUILoader& loader, std::string name, std::vector<std::string>& journal)
        : _loader(loader), _name(std::move(name)), _journal(journal) {
        _loader.AddScreen(*this);
    }
    // Runs after Dispose as well, so the loader must accept the removal of an instance that is
    // already gone. The loader also has to outlive its controllers.
    ~FakeController() override { _loader.RemoveScreen(*this); }

    bool IsInitialized() const override { return _initialized; }
    void Show(const std::string& source) override { Note("Show(" + source + ")"); }
    void Hide() override { Note("Hide"); }
    // The hook runs last, when this controller is already out of the loader's list, so it may
    // destroy other controllers while the loader is still in the middle of its own Dispose.
    void Dispose() override {
        Note("Dispose");
        _loader.RemoveScreen(*this);
        if (OnDispose) OnDispose();
    }
    void SetModel(std::shared_ptr<QuorvexGames::Ramfold::MVC::BaseUIModel>) override {}
    // The two notes around the 100 ms delay let a test tell a preparation that has begun from one
    // that has ended.
    Engine::Tasks::Task<void> Prepare() override {
        Note("Prepare");
        co_await Engine::Tasks::Delay(100);
        Note("Prepared");
    }
    // Has no suspension point, so the flag is set by the time the call returns and callers here
    // can drop the task.
    Engine::Tasks::Task<void> InitializeAsync() override {
        _initialized = true;
        co_return;
    }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "FakeController"; }

    const std::string& Name() const { return _name; }
    std::function<void()> OnDispose;

private:
    void Note(const std::string& call) { _journal.push_back(_name + "." + call); }

    IUILoader& _loader;
    std::string _name;
    std::vector<std::string>& _journal;
    bool _initialized = false;
};

class ShopController : public FakeController {
    using FakeController::FakeController;
};
// Derives from ShopController so that a lookup for ShopController can find it too.
class SeasonShopController final : public ShopController {
    using ShopController::ShopController;
};
class SettingsController final : public FakeController {
    using FakeController::FakeController;
};
class DialogController final : public FakeController {
    using FakeController::FakeController;
};
class ExitGameController final : public FakeController {
    using FakeController::FakeController;
};
// Never registered.
class MissingController final : public FakeController {
    using FakeController::FakeController;
};

}  // namespace RamfoldTests::Screens

namespace {

using namespace RamfoldTests::Screens;
using QuorvexGames::Ramfold::Services::UILoader::UILoader;
using Journal = std::vector<std::string>;

// The error texts are compared whole, including the two leading spaces, the trailing space and the
// dotted type name. The screen and popup versions differ in a single word.
const std::string NO_SCREEN =
    "  There is no screen typeof = RamfoldTests.Screens.MissingController. You need to create it for current scene ";
const std::string NO_POPUP =
    "  There is no popup typeof = RamfoldTests.Screens.MissingController. You need to create it for current scene ";

class UILoaderTest : public ::testing::Test {
protected:
    // Builds a controller on the fixture's loader and journal. The returned pointer lives in the
    // test body, so it is destroyed before the loader it unregisters from.
    template <class T>
    std::unique_ptr<T> Make(const std::string& name) {
        return std::make_unique<T>(_loader, name, _journal);
    }

    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    Engine::Log::Capture _capture;
    UILoader _loader;
    Journal _journal;
};

// Both calls and errors are complete expected lists; an empty one means that nothing may be noted
// or logged.
struct RuleCase {
    const char* name;
    std::function<void(UILoader&)> act;
    Journal calls;
    std::vector<std::string> errors;
};

// Each case runs on a fresh loader with Shop, Settings (screens), Dialog and Exit
// (popups) registered in that order.
TEST_F(UILoaderTest, ShowAndHideRules) {
    const std::vector<RuleCase> cases = {
        {"ShowScreenHidesTheCurrentScreenFirst",
         [](UILoader& l) {
             l.ShowScreen<ShopController>("Lobby");
             l.ShowScreen<SettingsController>("Shop");
         },
         {"Shop.Show(Lobby)", "Shop.Hide", "Settings.Show(Shop)"},
         {}},
        {"ShowingTheCurrentScreenHidesAndShowsItAgain",
         [](UILoader& l) {
             // Showing the current screen again is not skipped: it is hidden and then shown with
             // the new source.
             l.ShowScreen<ShopController>("Lobby");
             l.ShowScreen<ShopController>("push_notification");
         },
         {"Shop.Show(Lobby)", "Shop.Hide", "Shop.Show(push_notification)"},
         {}},
        {"MissingScreenLeavesThePreviousOneHiddenAndCurrent",
         [](UILoader& l) {
             // The current screen is hidden before the lookup fails and keeps its mark, so the
             // next successful ShowScreen hides Shop a second time.
             l.ShowScreen<ShopController>("Lobby");
             l.ShowScreen<MissingController>("Lobby");
             l.ShowScreen<SettingsController>("Lobby");
         },
         {"Shop.Show(Lobby)", "Shop.Hide", "Shop.Hide", "Settings.Show(Lobby)"},
         {NO_SCREEN}},
        {"HideAllThenShowHidesTheCurrentOnceMore",
         [](UILoader& l) {
             // HideAllScreens reaches popups as well, in registration order, and leaves the screen
             // mark on Shop. That explains the second Shop.Hide.
             l.ShowScreen<ShopController>("Lobby");
             l.HideAllScreens();
             l.ShowScreen<SettingsController>("Lobby");
         },
         {"Shop.Show(Lobby)", "Shop.Hide", "Settings.Hide", "Dialog.Hide", "Exit.Hide", "Shop.Hide",
          "Settings.Show(Lobby)"},
         {}},
        {"HideScreenOfTheCurrentScreenKeepsTheMark",
         [](UILoader& l) {
             l.ShowScreen<ShopController>("Lobby");
             l.HideScreen<ShopController>();
             l.ShowScreen<SettingsController>("Lobby");
         },
         {"Shop.Show(Lobby)", "Shop.Hide", "Shop.Hide", "Settings.Show(Lobby)"},
         {}},
        {"PopupOverPopupLeavesBothShownAndMovesTheMark",
         [](UILoader& l) {
             // Showing a popup does not hide the one before it; the mark just moves to Exit.
             // Hiding the current popup keeps the mark, so both calls land on Exit and Dialog
             // stays open.
             l.ShowPopup<DialogController>("Settings");
             l.ShowPopup<ExitGameController>("Game");
             l.HideCurrentPopup();
             l.HideCurrentPopup();
         },
         {"Dialog.Show(Settings)", "Exit.Show(Game)", "Exit.Hide", "Exit.Hide"},
         {}},
        {"MissingPopupKeepsTheCurrentPopupWithoutShowingItAgain",
         [](UILoader& l) {
             l.ShowPopup<DialogController>("Settings");
             EXPECT_EQ(l.ShowPopup<MissingController>("Settings"), nullptr);
             l.HideCurrentPopup();
         },
         {"Dialog.Show(Settings)", "Dialog.Hide"},
         {NO_POPUP}},
        {"ScreenAndPopupMarksAreSeparate",
         [](UILoader& l) {
             // Switching screens must not touch an open popup, so no Dialog.Hide appears.
             l.ShowPopup<DialogController>("Not_Set");
             l.ShowScreen<ShopController>("Lobby");
             l.ShowScreen<SettingsController>("Lobby");
         },
         {"Dialog.Show(Not_Set)", "Shop.Show(Lobby)", "Shop.Hide", "Settings.Show(Lobby)"},
         {}},
        {"NothingCurrentYet",
         [](UILoader& l) {
             l.HideCurrentPopup();
             l.ShowScreen<ShopController>("Not_Set");
         },
         {"Shop.Show(Not_Set)"},
         {}},
        {"GetPopupAndHideScreenOfAMissingClassDoNothing",
         [](UILoader& l) {
             // Unlike ShowScreen and ShowPopup, these two calls log no error for a class that is
             // not registered.
             EXPECT_EQ(l.GetPopup<MissingController>(), nullptr);
             l.HideScreen<MissingController>();
         },
         {},
         {}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Loader and journal are declared before the controllers, so they are still alive when the
        // controllers' destructors unregister.
        UILoader loader;
        Journal journal;
        ShopController shop(loader, "Shop", journal);
        SettingsController settings(loader, "Settings", journal);
        DialogController dialog(loader, "Dialog", journal);
        ExitGameController exit(loader, "Exit", journal);
        // Cleared after registration, so the errors compared below come from the row's own action.
        _capture.Clear();
        c.act(loader);
        EXPECT_EQ(journal, c.calls);
        EXPECT_EQ(_capture.Errors(), c.errors);
    }
}

TEST_F(UILoaderTest, EveryLookupFindsTheFirstRegisteredInstanceOfTheClassOrADerivedOne) {
    // Season is registered first and also counts as a ShopController, so it wins over the two
    // plain shops in each ShopController lookup below.
    auto season = Make<SeasonShopController>("Season");
    auto shop = Make<ShopController>("Shop");
    auto secondShop = Make<ShopController>("SecondShop");

    _loader.ShowScreen<ShopController>("Lobby");
    ShopController* popup = _loader.ShowPopup<ShopController>("Lobby");
    EXPECT_EQ(popup, season.get());
    EXPECT_EQ(_loader.GetPopup<ShopController>(), season.get());
    _loader.HideScreen<ShopController>();
    (void)_loader.PrepareScreen<ShopController>();
    // Only the start of the preparation is noted, because the clock has not moved through its 100
    // ms delay.
    EXPECT_EQ(_journal, (Journal{"Season.Show(Lobby)", "Season.Show(Lobby)", "Season.Hide", "Season.Prepare"}));

    // The exact class still finds the first of its own.
    _journal.clear();
    shop.reset();
    EXPECT_EQ(_loader.GetPopup<SeasonShopController>(), season.get());
    season.reset();
    // With Season and Shop destroyed, the next registered ShopController takes over the lookup.
    EXPECT_EQ(_loader.ShowPopup<ShopController>("Lobby"), secondShop.get());
    EXPECT_EQ(_journal, Journal{"SecondShop.Show(Lobby)"});
}

TEST_F(UILoaderTest, RegisteringAnInstanceTwiceLogsOnceAndKeepsOneEntry) {
    auto dialog = Make<DialogController>("Dialog");
    // The constructor has already registered the dialog, so this is the second attempt. It logs an
    // error, and the single Hide below shows that no second entry was made.
    _loader.AddScreen(*dialog);
    EXPECT_EQ(_capture.Errors(),
              std::vector<std::string>{"  Screen typeof = RamfoldTests.Screens.DialogController has already added to the list "});

    _loader.HideAllScreens();
    EXPECT_EQ(_journal, Journal{"Dialog.Hide"});

    // Removing an unknown instance changes nothing.
    _loader.RemoveScreen(*dialog);
    _loader.RemoveScreen(*dialog);
    _loader.HideAllScreens();
    EXPECT_EQ(_journal, Journal{"Dialog.Hide"});
    EXPECT_EQ(_capture.Errors().size(), 1u);
}

TEST_F(UILoaderTest, NotInitializedScreensAreTestedWhenTheWalkReachesThem) {
    auto shop = Make<ShopController>("Shop");
    auto settings = Make<SettingsController>("Settings");
    auto dialog = Make<DialogController>("Dialog");
    (void)settings->InitializeAsync();

    // The scene initializer's walk: initialise each controller while walking.
    std::unique_ptr<ExitGameController> late;
    std::vector<std::string> met;
    // The filter is applied as the walk advances. Settings was initialised beforehand and is
    // passed over, while Exit, added to the end of the list during the first pass, is still met;
    // the walk must therefore survive a growing list.
    for (IBaseUIController& controller : _loader.GetNotInitializedScreens()) {
        auto& fake = dynamic_cast<FakeController&>(controller);
        met.push_back(fake.Name());
        (void)controller.InitializeAsync();
        if (!late) late = Make<ExitGameController>("Exit");  // registered during the walk
    }
    EXPECT_EQ(met, (std::vector<std::string>{"Shop", "Dialog", "Exit"}));

    int left = 0;
    for ([[maybe_unused]] IBaseUIController& controller : _loader.GetNotInitializedScreens()) ++left;
    EXPECT_EQ(left, 0);
}

TEST_F(UILoaderTest, PrepareScreenStartsThePreparationWithoutWaitingForIt) {
    auto game = Make<ShopController>("Game");
    auto prepared = _loader.PrepareScreen<ShopController>();
    // The returned task is complete although the controller's own preparation is still in its
    // delay. A caller cannot use it to wait for "Prepared", which appears after the 100 ms below.
    EXPECT_TRUE(prepared.IsCompletedSuccessfully());
    EXPECT_EQ(_journal, Journal{"Game.Prepare"});

    _loop.AdvanceTime(100);
    EXPECT_EQ(_journal, (Journal{"Game.Prepare", "Game.Prepared"}));

    // A class that is not registered also gives a completed task, and the failure shows up in the
    // log alone.
    auto missing = _loader.PrepareScreen<MissingController>();
    EXPECT_TRUE(missing.IsCompletedSuccessfully());
    EXPECT_EQ(_capture.Errors(), std::vector<std::string>{NO_SCREEN});
}

TEST_F(UILoaderTest, DisposeDisposesEveryControllerWhileEachUnregistersAndClearsTheMarks) {
    auto shop = Make<ShopController>("Shop");
    auto settings = Make<SettingsController>("Settings");
    auto dialog = Make<DialogController>("Dialog");
    _loader.ShowScreen<ShopController>("Lobby");
    _loader.ShowPopup<DialogController>("Lobby");
    _journal.clear();

    // Each controller removes itself from the list during its own Dispose, so the loader walks a
    // list that shrinks under it and must still reach all three.
    _loader.Dispose();
    EXPECT_EQ(_journal, (Journal{"Shop.Dispose", "Settings.Dispose", "Dialog.Dispose"}));

    // Nothing registered and no marks left: a new screen is shown without hiding old ones.
    _journal.clear();
    auto exit = Make<ExitGameController>("Exit");
    _loader.HideCurrentPopup();
    _loader.ShowScreen<ExitGameController>("Lobby");
    _loader.HideAllScreens();
    // No Shop.Hide or Dialog.Hide appears although both objects still exist, which shows that the
    // two marks were cleared.
    EXPECT_EQ(_journal, (Journal{"Exit.Show(Lobby)", "Exit.Hide"}));
}

TEST_F(UILoaderTest, DisposeSkipsAControllerThatAnEarlierOneAlreadyFreed) {
    auto shop = Make<ShopController>("Shop");
    auto settings = Make<SettingsController>("Settings");
    // Disposing Shop destroys Settings, whose destructor unregisters it. The loader has to notice
    // that before its next step, since a pointer it had noted earlier would now dangle. The
    // destructor writes no note, hence the single journal line.
    shop->OnDispose = [&] { settings.reset(); };

    _loader.Dispose();
    EXPECT_EQ(_journal, Journal{"Shop.Dispose"});
}

TEST_F(UILoaderTest, AFreedControllerLeavesNoMarkBehind) {
    auto shop = Make<ShopController>("Shop");
    auto dialog = Make<DialogController>("Dialog");
    auto settings = Make<SettingsController>("Settings");
    _loader.ShowScreen<ShopController>("Lobby");
    _loader.ShowPopup<DialogController>("Lobby");
    // Unregistering must also clear a mark that points to the controller. Otherwise the
    // HideCurrentPopup and ShowScreen calls below would call Hide on destroyed objects.
    shop->Dispose();
    dialog->Dispose();
    shop.reset();
    dialog.reset();
    _journal.clear();

    _loader.HideCurrentPopup();
    _loader.ShowScreen<SettingsController>("Lobby");
    EXPECT_EQ(_journal, Journal{"Settings.Show(Lobby)"});
}

}  // namespace

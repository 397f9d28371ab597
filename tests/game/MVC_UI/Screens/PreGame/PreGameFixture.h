#pragma once

#include <cctype>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "game/MVC_UI/Screens/MainMenu/MainMenuController.h"
#include "game/MVC_UI/Screens/PreGame/PreGameScreenController.h"
#include "game/MVC_UI/Screens/VS/VSScreenController.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/User/CurrencyData.h"
#include "game/Signals/PushNotificationPermissionSignal.h"
#include "game/Services/Tutorial/Tutorial.h"
#include "game/Signals/TutorialStepFinishSignal.h"
#include "game/Signals/TutorialStepStartSignal.h"
#include "engine/Sdk/Analytics.h"
#include "tests/game/MVC_UI/Screens/Game/MatchScreenFixture.h"

namespace PreGameTests {

namespace PreGameUI = QuorvexGames::Ramfold::MVC::Screens::PreGame;
namespace VSUI = QuorvexGames::Ramfold::MVC::Screens::VS;
namespace Services = QuorvexGames::Ramfold::Services;
namespace Signals = QuorvexGames::Ramfold::Signals;
using MatchScreenTests::Flow::GameEventPtr;

// Clicks and the pre-game back event, beside the impressions.
// The real configuration service, except that it has no tile pictures.
class NoTileSpritesConfig : public Services::Configs::IConfigService {
public:
    explicit NoTileSpritesConfig(std::shared_ptr<Services::Configs::IConfigService> inner) : _inner(std::move(inner)) {}
    // Completes at once without touching `_inner`, so the wrapped service has to be initialised
    // before it is handed in.
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    std::string_view ClassName() const override { return "NoTileSpritesConfig"; }
    bool IsNeedCheckInternet() const override { return false; }
    Engine::Tasks::Task<bool> RefreshConfigurations() override { return _inner->RefreshConfigurations(); }
    Engine::Tasks::Task<bool> RefreshBattlefieldConfigurations() override { return _inner->RefreshBattlefieldConfigurations(); }
    Engine::Tasks::Task<std::shared_ptr<void>> GetConfigObject(std::type_index type, int level) override {
        // Only this exact type is caught, at whatever level; all other requests go on to the inner
        // service with their level unchanged.
        if (type == std::type_index(typeid(Services::Configs::ITileSpritesConfig))) return Nothing();
        return _inner->GetConfigObject(type, level);
    }

private:
    // The null travels as the task's result, so a caller awaits it just as it would a found
    // object.
    static Engine::Tasks::Task<std::shared_ptr<void>> Nothing() { co_return nullptr; }
    std::shared_ptr<Services::Configs::IConfigService> _inner;
};

// A tutorial that answers by hand: it reports `step` to every pre-game start
// request and keeps the finish requests until the test answers them. It stands in
// for the scene's own tutorial service, which stops listening for good.
struct ManualTutorial {
    // The real service is disposed before the handlers below go on the bus, so a request is not
    // answered twice. The bus is kept by reference and both handlers hold `this`, so this object
    // must be destroyed before the screens fixture.
    ManualTutorial(Engine::DI::SignalBus& bus, Engine::DI::DiContainer& scene) : _bus(bus) {
        if (const auto real = scene.TryResolve<Services::Tutorial::Tutorial>()) real->Dispose();
        _start = bus.Subscribe<Signals::TutorialStepStartSignal>([this](const Signals::TutorialStepStartSignal& s) {
            // Counts requests from any screen, answered or not.
            ++starts;
            // A negative `step` leaves the request unanswered. The answer is given inside the
            // handler with the value `step` has then, so a test sets it before the screen asks.
            if (s.ScreenSignal == Signals::TutorialStepStartSignal::TutorialScreenSignal::PreGame && step >= 0) {
                s.RunOnStepStartedEvent(step);
            }
        });
        // Copies are kept so that a test can answer them later, out of order or twice.
        _finish = bus.Subscribe<Signals::TutorialStepFinishSignal>(
            [this](const Signals::TutorialStepFinishSignal& s) { finishes.push_back(s); });
    }
    ~ManualTutorial() {
        _bus.Unsubscribe<Signals::TutorialStepStartSignal>(_start);
        _bus.Unsubscribe<Signals::TutorialStepFinishSignal>(_finish);
    }
    // A copy would unsubscribe the same two ids while the handlers still pointed at the first
    // object.
    ManualTutorial(const ManualTutorial&) = delete;
    ManualTutorial& operator=(const ManualTutorial&) = delete;

    int step = -1;
    int starts = 0;
    std::vector<Signals::TutorialStepFinishSignal> finishes;

private:
    Engine::DI::SignalBus& _bus;
    Engine::DI::SignalSubscriptionId _start = 0;
    Engine::DI::SignalSubscriptionId _finish = 0;
};

// The booted game with its own game, pre-game and versus screens, as the scene's
// installer binds them (through the match screen's fixture).
class PreGameScreens : public MatchScreenTests::MatchScreen {
public:
    // `screen` is the size the game boots with; a layout test can pass a smaller one, such as 540
    // x 960.
    explicit PreGameScreens(Engine::Scene::Vec2 screen = {1080.0F, 1920.0F}) : MatchScreen(screen) {
        // `ready` keeps its default of true here and the pointers stay null, which is why testing
        // `ready` alone is not enough.
        if (!initialized) return;
        bus = scene->Resolve<Engine::DI::SignalBus>();
        ui = scene->Resolve<Services::UILoader::IUILoader>();
        user = scene->Resolve<Services::User::IUserService>();
        levels = scene->Resolve<Services::LevelStars::ILevelService>();
        listener = scene->Resolve<Services::User::IUserDataEventListener>();
        preGame = scene->Resolve<PreGameUI::PreGameScreenController>();
        vs = scene->Resolve<VSUI::VSScreenController>();
        ready = preGame->IsInitialized() && vs->IsInitialized();
        // The lines below use the views, so they must not run for a screen that failed to
        // initialise.
        if (!ready) return;
        // The boot shows the main menu; the tests start from the pre-game screen.
        ui->HideAllScreens();
        // Changes of other currencies are dropped, so the size of `sheepChanges` counts sheep
        // changes alone.
        currency = listener->CurrencyChanged().Subscribe([this](const Services::User::CurrencyData& d) {
            if (d.RewardTypeId == Services::Configs::RewardTypeId::Sheep) sheepChanges.push_back(d);
        });
        permission = bus->Subscribe<Signals::PushNotificationPermissionSignal>([this] { ++permissionRequests; });
        goToGame = vs->View()->OnGoToGame.Subscribe([this] { ++goneToGame; });
        // These frames come before the clearing, so what the boot and the hiding still log in them
        // is dropped too.
        Frames(2);
        Engine::Sdk::Analytics::ClearLoggedEvents();
        log.Clear();
    }
    // The recorders hold `this`, so they are detached while the members still exist, and before
    // the last frames run.
    ~PreGameScreens() {
        // The bus is null when the boot failed.
        if (bus) bus->Unsubscribe<Signals::PushNotificationPermissionSignal>(permission);
        currency.Dispose();
        goToGame.Dispose();
        Frames(2);
    }

    PreGameUI::PreGameView* PreView() const { return preGame->View(); }
    VSUI::VSView* VsView() const { return vs->View(); }
    bool PreGameShown() const { return PreView()->GetNode().ActiveSelf(); }
    bool VsShown() const { return VsView()->GetNode().ActiveSelf(); }
    // The menu may have no view yet, which counts as not shown.
    bool MenuShown() const {
        const auto menu = scene->Resolve<QuorvexGames::Ramfold::MVC::Screens::MainMenu::MainMenuController>();
        return menu->View() != nullptr && menu->View()->GetNode().ActiveSelf();
    }
    // `View()` is inherited and belongs to the match screen, not to the pre-game one.
    bool GameShown() const { return View() != nullptr && View()->GetNode().ActiveSelf(); }
    std::shared_ptr<Services::User::Data::IUserProfile> Profile() const { return user->GetData()->Profile(); }
    int Flock() const { return Profile()->Energy()->GetAmount(); }
    std::int64_t Played() const { return Profile()->TotalPlayedGames()->Value(); }
    int MatchSheep() const { return levels->GetBoardConfig()->SheepAmount(); }
    // Raises the event directly, with no pointer input and no frame in between.
    void Click(Engine::UI::Button* button) { button->OnClick.Raise(); }
    // The clicks the analytics facade sent, as "object@source", as the log holds them (lower case).
    static std::vector<std::string> Clicks() {
        std::vector<std::string> out;
        for (const auto& e : Engine::Sdk::Analytics::LoggedEvents()) {
            if (e.Name != "click") continue;
            // A parameter that is absent leaves its half empty, as in "shuffle@". One that is not
            // a string makes std::get throw.
            std::string object;
            std::string source;
            for (const auto& p : e.Parameters) {
                if (p.Name == "clicked_object") object = std::get<std::string>(p.Val);
                if (p.Name == "source") source = std::get<std::string>(p.Val);
            }
            out.push_back(object + "@" + source);
        }
        return out;
    }
    // Impressions of `shown`, from `source` when one is given; screen names as written, the log
    // holds them lower-cased.
    static int Impressions(std::string shown, std::string source = "") {
        // The arguments are by-value copies, so they can be lowered in place: "Pregame" becomes
        // "pregame". The cast to unsigned char is needed because std::tolower is undefined for
        // negative values.
        const auto lower = [](std::string& t) {
            for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        };
        lower(shown);
        lower(source);
        int n = 0;
        for (const auto& e : Engine::Sdk::Analytics::LoggedEvents()) {
            if (e.Name != "impression") continue;
            std::string object;
            std::string from;
            for (const auto& p : e.Parameters) {
                if (p.Name == "shown_object") object = std::get<std::string>(p.Val);
                if (p.Name == "source") from = std::get<std::string>(p.Val);
            }
            // The condition adds 0 or 1; an empty `source` matches every origin.
            n += object == shown && (source.empty() || from == source);
        }
        return n;
    }
    // Compares the event name exactly, case included.
    static int Sent(const std::string& name) {
        int n = 0;
        for (const auto& e : Engine::Sdk::Analytics::LoggedEvents()) n += e.Name == name;
        return n;
    }
    // Frames until the flow provider raised MatchStart (the search lasts a few seconds).
    bool UntilMatchStart(int maxFrames = 60 * 8) {
        // Only an event raised during this call is noticed, so call it before the match can start.
        bool started = false;
        auto watch = match->FlowProvider()->EventBus().Subscribe([&](const GameEventPtr& e) {
            if (MatchScreenTests::Flow::As<MatchScreenTests::Flow::MatchStart>(e) != nullptr) started = true;
        });
        // Stops at the first MatchStart, or gives up after 480 frames by default and returns
        // false.
        for (int i = 0; i < maxFrames && !started; ++i) Frame();
        return started;
    }

    std::shared_ptr<Engine::DI::SignalBus> bus;
    std::shared_ptr<Services::UILoader::IUILoader> ui;
    std::shared_ptr<Services::User::IUserService> user;
    std::shared_ptr<Services::LevelStars::ILevelService> levels;
    std::shared_ptr<Services::User::IUserDataEventListener> listener;
    std::shared_ptr<PreGameUI::PreGameScreenController> preGame;
    std::shared_ptr<VSUI::VSScreenController> vs;
    bool ready = true;
    std::vector<Services::User::CurrencyData> sheepChanges;
    int permissionRequests = 0;
    int goneToGame = 0;
    Engine::DI::SignalSubscriptionId permission = 0;
    Engine::Reactive::Event<const Services::User::CurrencyData&>::Subscription currency;
    Engine::Reactive::Event<>::Subscription goToGame;
};

}  // namespace PreGameTests

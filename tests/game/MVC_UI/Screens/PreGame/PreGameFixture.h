#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "game/MVC_UI/Screens/PreGame/PreGameScreenController.h"
#include "game/MVC_UI/Screens/VS/VSScreenController.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/User/CurrencyData.h"
#include "game/Signals/PushNotificationPermissionSignal.h"
#include "game/Signals/TutorialStepFinishSignal.h"
#include "game/Signals/TutorialStepStartSignal.h"
#include "tests/game/MVC_UI/Screens/Game/MatchScreenFixture.h"

namespace PreGameTests {

namespace PreGameUI = QuorvexGames::Ramfold::MVC::Screens::PreGame;
namespace VSUI = QuorvexGames::Ramfold::MVC::Screens::VS;
namespace Services = QuorvexGames::Ramfold::Services;
namespace Signals = QuorvexGames::Ramfold::Signals;
using MatchScreenTests::Flow::GameEventPtr;

// Clicks and the pre-game back event, beside the impressions.
class RecordingAnalytics : public RamfoldTests::NullAnalytics {
public:
    void Click(std::string_view clickedObject, std::string_view context, bool enrich) override {
        clicks.push_back({std::string(clickedObject), std::string(context), enrich});
    }
    void BackButtonClicked() override { ++backButtonClicks; }
    std::vector<Shown> clicks;
    int backButtonClicks = 0;
};

// The real configuration service, except that it has no tile pictures.
class NoTileSpritesConfig : public Services::Configs::IConfigService {
public:
    explicit NoTileSpritesConfig(std::shared_ptr<Services::Configs::IConfigService> inner) : _inner(std::move(inner)) {}
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    std::string_view ClassName() const override { return "NoTileSpritesConfig"; }
    bool IsNeedCheckInternet() const override { return false; }
    Engine::Tasks::Task<bool> RefreshConfigurations() override { return _inner->RefreshConfigurations(); }
    Engine::Tasks::Task<bool> RefreshBattlefieldConfigurations() override { return _inner->RefreshBattlefieldConfigurations(); }
    Engine::Tasks::Task<std::shared_ptr<void>> GetConfigObject(std::type_index type, int level) override {
        if (type == std::type_index(typeid(Services::Configs::ITileSpritesConfig))) return Nothing();
        return _inner->GetConfigObject(type, level);
    }

private:
    static Engine::Tasks::Task<std::shared_ptr<void>> Nothing() { co_return nullptr; }
    std::shared_ptr<Services::Configs::IConfigService> _inner;
};

// A tutorial that answers by hand: it reports `step` to every pre-game start
// request and keeps the finish requests until the test answers them.
struct ManualTutorial {
    explicit ManualTutorial(Engine::DI::SignalBus& bus) : _bus(bus) {
        _start = bus.Subscribe<Signals::TutorialStepStartSignal>([this](const Signals::TutorialStepStartSignal& s) {
            ++starts;
            if (s.ScreenSignal == Signals::TutorialStepStartSignal::TutorialScreenSignal::PreGame && step >= 0) {
                s.RunOnStepStartedEvent(step);
            }
        });
        _finish = bus.Subscribe<Signals::TutorialStepFinishSignal>(
            [this](const Signals::TutorialStepFinishSignal& s) { finishes.push_back(s); });
    }
    ~ManualTutorial() {
        _bus.Unsubscribe<Signals::TutorialStepStartSignal>(_start);
        _bus.Unsubscribe<Signals::TutorialStepFinishSignal>(_finish);
    }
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

// The booted game with the game screen (from the match screen's fixture), and
// the pre-game and versus screens built from their templates beside it, on the
// scene's UI loader, as the scene's installer binds them.
class PreGameScreens : public MatchScreenTests::MatchScreen {
public:
    explicit PreGameScreens(Engine::Scene::Vec2 screen = {1080.0F, 1920.0F},
                            std::shared_ptr<Services::Configs::IConfigService> configs = nullptr)
        : MatchScreen(screen) {
        if (!initialized) return;
        bus = scene->Resolve<Engine::DI::SignalBus>();
        ui = scene->Resolve<Services::UILoader::IUILoader>();
        user = scene->Resolve<Services::User::IUserService>();
        levels = scene->Resolve<Services::LevelStars::ILevelService>();
        listener = scene->Resolve<Services::User::IUserDataEventListener>();
        if (!configs) configs = scene->Resolve<Services::Configs::IConfigService>();
        auto assets = scene->Resolve<Services::AssetLoader::IAssetLoader>();
        preGame = std::make_unique<PreGameUI::PreGameScreenController>(canvas->Ref(), ui, assets, analytics, listener,
                                                                       configs, levels, user, bus, match);
        vs = std::make_unique<VSUI::VSScreenController>(canvas->Ref(), ui, assets, user, levels, analytics, listener, match);
        for (Services::UILoader::IBaseUIController* c :
             std::initializer_list<Services::UILoader::IBaseUIController*>{preGame.get(), vs.get()}) {
            auto init = c->InitializeAsync();
            for (int i = 0; i < 30 && !init.IsCompleted(); ++i) Frame();
            ready = ready && init.IsCompletedSuccessfully();
            c->Hide();
        }
        currency = listener->CurrencyChanged().Subscribe([this](const Services::User::CurrencyData& d) {
            if (d.RewardTypeId == Services::Configs::RewardTypeId::Sheep) sheepChanges.push_back(d);
        });
        permission = bus->Subscribe<Signals::PushNotificationPermissionSignal>([this] { ++permissionRequests; });
        goToGame = vs->View()->OnGoToGame.Subscribe([this] { ++goneToGame; });
        Frames(2);
        // The boot names the missing main menu; the tests look for the screens' own lines.
        log.Clear();
    }
    ~PreGameScreens() {
        if (bus) bus->Unsubscribe<Signals::PushNotificationPermissionSignal>(permission);
        currency.Dispose();
        goToGame.Dispose();
        if (vs) vs->Dispose();
        if (preGame) preGame->Dispose();
        Frames(2);
        vs.reset();
        preGame.reset();
    }

    PreGameUI::PreGameView* PreView() const { return preGame->View(); }
    VSUI::VSView* VsView() const { return vs->View(); }
    bool PreGameShown() const { return PreView()->GetNode().ActiveSelf(); }
    bool VsShown() const { return VsView()->GetNode().ActiveSelf(); }
    bool GameShown() const { return View() != nullptr && View()->GetNode().ActiveSelf(); }
    std::shared_ptr<Services::User::Data::IUserProfile> Profile() const { return user->GetData()->Profile(); }
    int Flock() const { return Profile()->Energy()->GetAmount(); }
    std::int64_t Played() const { return Profile()->TotalPlayedGames()->Value(); }
    int MatchSheep() const { return levels->GetBoardConfig()->SheepAmount(); }
    void Click(Engine::UI::Button* button) { button->OnClick.Raise(); }
    std::vector<std::string> Clicks() const {
        std::vector<std::string> out;
        for (const auto& c : analytics->clicks) out.push_back(c.shownObject + "@" + c.context);
        return out;
    }
    // Frames until the flow provider raised MatchStart (the search lasts a few seconds).
    bool UntilMatchStart(int maxFrames = 60 * 8) {
        bool started = false;
        auto watch = match->FlowProvider()->EventBus().Subscribe([&](const GameEventPtr& e) {
            if (MatchScreenTests::Flow::As<MatchScreenTests::Flow::MatchStart>(e) != nullptr) started = true;
        });
        for (int i = 0; i < maxFrames && !started; ++i) Frame();
        return started;
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<Engine::DI::SignalBus> bus;
    std::shared_ptr<Services::UILoader::IUILoader> ui;
    std::shared_ptr<Services::User::IUserService> user;
    std::shared_ptr<Services::LevelStars::ILevelService> levels;
    std::shared_ptr<Services::User::IUserDataEventListener> listener;
    std::unique_ptr<PreGameUI::PreGameScreenController> preGame;
    std::unique_ptr<VSUI::VSScreenController> vs;
    bool ready = true;
    std::vector<Services::User::CurrencyData> sheepChanges;
    int permissionRequests = 0;
    int goneToGame = 0;
    Engine::DI::SignalSubscriptionId permission = 0;
    Engine::Reactive::Event<const Services::User::CurrencyData&>::Subscription currency;
    Engine::Reactive::Event<>::Subscription goToGame;
};

}  // namespace PreGameTests

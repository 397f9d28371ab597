#pragma once

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/MVC_UI/Screens/Loading/LoadingController.h"
#include "game/Services/InternetChecker/IInternetChecker.h"
#include "game/Services/SceneLoader/LoadingSequenceLauncher.h"
#include "tests/game/MVC_UI/Base/ScreenBaseFixture.h"

namespace RamfoldTests::Loading {

using QuorvexGames::Ramfold::MVC::Screens::Loading::LoadingController;
using QuorvexGames::Ramfold::MVC::Screens::Loading::LoadingView;

// Online unless a test says otherwise; throwing makes every wait on it fail.
class FakeInternetChecker final : public QuorvexGames::Ramfold::Services::InternetChecker::IInternetChecker {
public:
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "InternetChecker"; }
    Engine::Reactive::Event<bool>& InternetStatus() override { return _status; }
    bool IsAvailable() const override {
        if (throwing) throw std::runtime_error("the checker broke");
        return available;
    }
    bool IsInternetAvailable() const override { return available; }
    Engine::Tasks::Task<void> CheckInternet(int) override { return Engine::Tasks::CompletedTask(); }
    void SetRetryInternetAvailability(bool) override {}
    bool available = true;
    bool throwing = false;

private:
    Engine::Reactive::Event<bool> _status;
};

// The loading screen from its real template on the headless scene of the
// screen-base fixture, with a real launcher whose progress event the tests raise.
class LoadingScreenFixture : public Counter::ScreenBaseFixture {
public:
    std::unique_ptr<LoadingController> MakeScreen() {
        return std::make_unique<LoadingController>(canvas->Ref(), uiLoader, assetLoader, launcher, analytics, nullptr,
                                                   checker);
    }
    // Made, initialised and shown with the source the bootstrap uses.
    void Start(const std::string& source = "Not_Set") {
        screen = MakeScreen();
        auto init = Finish(screen->InitializeAsync());
        if (!init.IsCompletedSuccessfully()) throw std::logic_error("the loading screen did not initialise");
        screen->Show(source);
    }
    void Real(float progress) { launcher->SequenceLoadingProgress().Raise(progress); }
    float Progress() const { return screen->Model()->LoadingProgress(); }
    float Bar() const { return screen->View()->ProgressSlider()->Value(); }
    std::string Text() const { return screen->View()->ProgressTextLabel()->GetText(); }
    // Fake steps taken so far, from the model's value.
    int Steps() const { return static_cast<int>(std::lround(Progress() * 100.0F)); }
    void Advance(double ms) { loop.AdvanceTime(ms); }

    std::shared_ptr<FakeInternetChecker> checker = std::make_shared<FakeInternetChecker>();
    std::shared_ptr<QuorvexGames::Ramfold::Services::SceneLoader::LoadingSequenceLauncher> launcher =
        std::make_shared<QuorvexGames::Ramfold::Services::SceneLoader::LoadingSequenceLauncher>();
    std::unique_ptr<LoadingController> screen;
};

}  // namespace RamfoldTests::Loading

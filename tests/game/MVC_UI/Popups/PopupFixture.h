/*
 * Sets up a scene, animation services and a signal bus, on which a test creates the blocker or the
 * default dialog and then drives it with signals and taps. The constructor fills the animation
 * services and registers the animation components before a test asks for a controller. Both
 * factories share the same initialise-then-hide step, so a popup starts hidden until a signal or
 * the UI loader shows it. Taps pass through the input system, with frames run around them.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/DI/SignalBus.h"
#include "engine/Input/InputSystem.h"
#include "engine/UI/AnimationComponents.h"
#include "engine/UI/AnimationServices.h"
#include "game/MVC_UI/Components/ButtonColorDatabase.h"
#include "game/MVC_UI/Popups/BlockerController.h"
#include "game/MVC_UI/Popups/DefaultDialogController.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Signals/BlockerAppSignal.h"
#include "tests/game/MVC_UI/Base/ScreenBaseFixture.h"

namespace RamfoldTests::Popups {

namespace Popups = QuorvexGames::Ramfold::MVC::Popups;
using QuorvexGames::Ramfold::MVC::Components::ButtonColorDatabase;
using QuorvexGames::Ramfold::Signals::BlockerAppSignal;
using QuorvexGames::Ramfold::Signals::UIBlockerState;

// The screen-base scene with animators for the templates, the project's
// signal bus, pointer input, and the two generic popups initialised from
// their real templates.
struct PopupFixture : Counter::ScreenBaseFixture {
    PopupFixture() {
        scenes.SetScreenSize({1080.0F, 1920.0F});
        animation.Tweens = std::make_shared<Engine::Tween::TweenManager>(loop);
        animation.Animators = std::make_shared<Engine::Animation::AnimatorSystem>(loop);
        animation.Library = std::make_shared<Engine::Animation::AnimationLibrary>();
        Engine::UI::RegisterAnimationComponents(*registry, animation);
        // The blocker signal is declared before a blocker is built on this bus or Block fires on
        // it.
        bus->DeclareSignal<BlockerAppSignal>();
    }

    std::unique_ptr<Popups::BlockerController> MakeBlocker() {
        auto blocker = std::make_unique<Popups::BlockerController>(canvas->Ref(), uiLoader, assetLoader, analytics,
                                                                   nullptr, bus);
        Initialize(*blocker);
        return blocker;
    }
    // The default argument loads the colour database again for each call that leaves it out; a
    // test can pass its own instead.
    std::unique_ptr<Popups::DefaultDialogController> MakeDialog(
        std::shared_ptr<const ButtonColorDatabase> colours = ShippedColours()) {
        auto dialog = std::make_unique<Popups::DefaultDialogController>(canvas->Ref(), uiLoader, assetLoader, analytics,
                                                                        nullptr, std::move(colours));
        Initialize(*dialog);
        return dialog;
    }
    static std::shared_ptr<const ButtonColorDatabase> ShippedColours() {
        using QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::LocalAssetJson;
        return LocalAssetJson::Load<ButtonColorDatabase>();
    }
    template <class C>
    void Initialize(C& controller) {
        // A failed ASSERT leaves just this helper: Hide is skipped, the failure is recorded, and
        // the factory still returns its controller.
        auto init = Finish(controller.InitializeAsync());
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        controller.Hide();  // as the initializers leave every screen
    }

    void Block(bool blocked, UIBlockerState look) { bus->Fire(BlockerAppSignal(blocked, look)); }

    // A tap at a node's centre, through the input system, after a frame's layout.
    void Tap(const Engine::Scene::Node& node) {
        Frame();
        const auto centre = node.WorldRect().Center();
        TapAt(centre.X, centre.Y);
    }
    // World point (y up) of the 1080 x 1920 screen.
    void TapAt(float x, float y) {
        Frame();
        // Down and Up are handed over with no frame between them, so both fall on the same layout.
        for (auto kind : {Engine::Platform::PointerSample::Kind::Down, Engine::Platform::PointerSample::Kind::Up}) {
            Engine::Platform::PointerSample sample;
            sample.What = kind;
            sample.X = x;
            // Pointer samples count y from the top: a world y of 1860 becomes 60, while the
            // middle, 960, stays 960.
            sample.Y = 1920.0F - y;
            input.ProcessPointer(sample);
        }
        Frame();
    }

    Engine::UI::AnimationServices animation;
    std::shared_ptr<Engine::DI::SignalBus> bus = std::make_shared<Engine::DI::SignalBus>();
    // Refers to the scene manager of the base class, which is constructed before this member.
    Engine::Input::InputSystem input{scenes};
};

}  // namespace RamfoldTests::Popups

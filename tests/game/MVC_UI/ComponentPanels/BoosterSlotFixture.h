/*
 * Builds real slot panels from their asset templates and lets a test drive them by hand. The
 * fixture's constructor fills the animation services, registers the components, makes the canvas
 * and binds the fakes; MakePanel then creates one template, injects it from that container and
 * steps a frame. The slot service owns the slot data, which a test may change silently and then
 * announce through slotChanged or unlocked, so that an open panel reads it again. What the panels
 * send out ends up in the analytics recorder, in the finished list and in the fakes of the match
 * world.
 */
#pragma once

// The booster slot panels on a headless canvas, on the manual clock: a match
// world for the in-match booster service, a slot service whose slots the
// test fills, and a container that binds what the slots are injected with.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/AssetSystem.h"
#include "engine/DI/DiContainer.h"
#include "engine/Scene/Canvas.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/UI/AnimationComponents.h"
#include "engine/UI/BuiltinComponents.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSelectionComponentTypes.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/BoosterSlotGameController.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotFactory.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotSelection/BoosterSlotSelectionController.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/IBoosterInventorySelectController.h"
#include "game/Signals/TutorialStepFinishSignal.h"
#include "tests/game/GamePlay/Match/MatchWorld.h"
#include "tests/game/Services/Analytics/NullAnalytics.h"

namespace RamfoldTests::BoosterSlots {

namespace Slots = QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection;
namespace BoostersNs = QuorvexGames::Ramfold::Services::Boosters;
using MatchFakes::Data::MatchState;

// Impressions and clicks as "object|context".
class Analytics : public RamfoldTests::NullAnalytics {
public:
    // The trailing flag is dropped, so a recorded line says what was shown and where, but not how
    // the call was flagged. Repeated calls add repeated lines, which lets tests check exact
    // counts.
    void Impression(std::string_view shown, std::string_view context, bool) override {
        shownLines.push_back(std::string(shown) + "|" + std::string(context));
    }
    void Click(std::string_view clicked, std::string_view context, bool) override {
        clicks.push_back(std::string(clicked) + "|" + std::string(context));
    }
    std::vector<std::string> shownLines;
    std::vector<std::string> clicks;
};

// Slots 0..2, the last one locked; the test fills them and raises the reports.
class SlotService final : public BoostersNs::IBoosterService {
public:
    explicit SlotService(std::shared_ptr<const BoostersData> data) : catalogue(std::move(data)) {
        for (int id = 0; id < 3; ++id) {
            // The id equals the position in the vector, so tests may use either one. The condition
            // id < 2 opens slots 0 and 1 and leaves slot 2 locked.
            selections.push_back(std::make_shared<BoostersNs::Data::BoosterSelection>(
                std::make_shared<BoostersNs::Data::BoosterSelection::BoosterSlot>(id, id < 2)));
        }
    }
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "SlotService"; }
    Engine::Reactive::Event<int>& SlotBoosterChanged() override { return slotChanged; }
    Engine::Reactive::Event<>& SlotUnlocked() override { return unlocked; }
    // Opens the first locked slot in order and reports it after the change, so listeners already
    // see it open. From the initial state the first call opens slot 2 and returns true; a second
    // call finds nothing locked, raises nothing and returns false.
    bool TryUnlockNextSlot() override {
        for (auto& s : selections) {
            if (!s->Slot->IsOpen()) {
                s->UnlockSlot();
                unlocked.Raise();
                return true;
            }
        }
        return false;
    }
    // Hands out the live vector by reference, so a later Put or unlock shows through it without a
    // new call.
    const std::vector<SelectionPtr>& GetBoosterSelection() const override { return selections; }
    SelectionPtr GetBoosterSelectionBySlotId(int slotId) const override {
        for (const auto& s : selections) {
            if (s->Slot->ID() == slotId) return s;
        }
        return nullptr;
    }
    SelectionPtr GetBoosterSelectionByBoosterId(int) const override { return nullptr; }
    bool IsFirstBoosterSlotLocked() const override { return false; }
    std::shared_ptr<const BoostersData> GetBoosterData() const override { return catalogue; }
    void AddBoosterToInventory(int, int) override {}
    void RemoveBoosterFromInventory(int) override {}
    void EquipBoosters() override {}
    std::vector<BoosterItemPtr> GetAllBoostersFromInventory() const override { return {}; }
    BoosterItemPtr GetBoosterFromInventoryById(int) const override { return nullptr; }
    std::optional<std::string> GetBoosterNameByID(int id) const override { return catalogue->GetBoosterNameByID(id); }
    // Puts a booster into a slot without a report.
    void Put(int slot, int boosterId, int amount, int cap) {
        // Indexes the vector directly, so slot has to be 0, 1 or 2. The old booster object is
        // replaced, not updated; a panel that is already open needs slotChanged raised before it
        // can be expected to show the new one.
        selections[slot]->Booster = std::make_shared<BoostersNs::Data::Booster>(boosterId, amount, cap);
    }
    // Tops up a booster that some slot already holds, changing the same object: 1 of 5 plus 2
    // becomes 3 of 5. The report carries the slot's id, not the booster's. An id that no slot
    // holds changes nothing and raises nothing.
    void AddBoosterToSlot(int boosterId, int amount) override {
        for (auto& s : selections) {
            if (s->Booster && s->Booster->ID() == boosterId) {
                s->Booster->TryAddAmount(amount);
                slotChanged.Raise(s->Slot->ID());
                return;
            }
        }
    }
    // The report goes out after the slot is emptied, and also when slotId matches no slot.
    void RemoveBoosterFromSlot(int slotId) override {
        if (auto s = GetBoosterSelectionBySlotId(slotId)) s->RemoveBoosterFromSlot();
        slotChanged.Raise(slotId);
    }
    int GetBoosterInventoryAmount(int) const override { return 0; }

    std::shared_ptr<const BoostersData> catalogue;
    std::vector<SelectionPtr> selections;
    Engine::Reactive::Event<int> slotChanged;
    Engine::Reactive::Event<> unlocked;
};

class BoosterSlotFixture : public MatchFakes::MatchWorld {
public:
    // The members declared below, such as the registry, factory and slot service, already exist
    // when this body runs. Only the canvas, the animation services, the bindings and the signal
    // subscription are left to set up here.
    BoosterSlotFixture() {
        scenes.SetScreenSize({1080.0F, 1920.0F});
        // The animation services are filled before they are handed to the component registration.
        // They run on the same loop as the match world, so one Frame moves both the match and the
        // animations.
        animation.Tweens = std::make_shared<Engine::Tween::TweenManager>(loop);
        animation.Animators = std::make_shared<Engine::Animation::AnimatorSystem>(loop);
        animation.Library = std::make_shared<Engine::Animation::AnimationLibrary>();
        Engine::UI::RegisterAnimationComponents(*registry, animation);
        Slots::RegisterBoosterSelectionComponents(*registry);
        bus->DeclareSignal<QuorvexGames::Ramfold::Signals::TutorialStepFinishSignal>();
        // Keeps one flag per signal, so the length of finished is the number of signals and each
        // value shows what it asked for.
        finishes = bus->SubscribeScoped<QuorvexGames::Ramfold::Signals::TutorialStepFinishSignal>(
            [this](const QuorvexGames::Ramfold::Signals::TutorialStepFinishSignal& s) {
                finished.push_back(s.IsNeedToIncreaseStepId);
            });

        auto& root = scene->CreateRoot("Canvas", true);
        auto& canvasComponent = root.AddComponent<Engine::Scene::Canvas>();
        canvasComponent.Mode = Engine::Scene::RenderMode::ScreenSpaceOverlay;
        canvasComponent.SetSortingLayerName("Default");
        root.AddComponent<Engine::Scene::CanvasScaler>();
        canvas = &root;

        // The explicit type binds the fake under the interface the panels ask for; without it the
        // binding would be for the concrete SlotService.
        container->BindInstance<BoostersNs::IBoosterService>(slotService);
        container->BindInstance(boosters);
        container->BindInstance(facadeDrag);
        // The binding is for the non-const type while the fixture holds a pointer to const, hence
        // the cast. It is the same object that the slot service returns from GetBoosterData.
        container->BindInstance<BoostersData>(std::const_pointer_cast<BoostersData>(catalogue));
        container->BindInstance<QuorvexGames::Ramfold::Services::Analytics::IAnalytics>(recording);
        container->BindInstance<QuorvexGames::Ramfold::Services::UILoader::IUILoader>(ui);
        container->BindInstance<QuorvexGames::Ramfold::Services::User::IUserService>(users);
        container->BindInstance(bus);
        container->BindInstance(factory);
    }
    ~BoosterSlotFixture() override {
        // Runs before any member is destroyed, so the nodes go away while the container, services
        // and scene are still there. The extra frame lets the loop process the destruction.
        if (auto* root = canvas) root->Destroy();
        Frame();
    }

    using BoostersData = BoostersNs::IBoosterService::BoostersData;

    // One of the three panel templates under the canvas, injected and drawn.
    Slots::BoosterSlotSelectionController* MakePanel(const std::string& key, Engine::Scene::Vec2 at = {0.0F, 0.0F}) {
        // Returns null when the factory has no node for the key, and also, further down, when the
        // node carries no panel controller. Fill the slots before calling this, because Put alone
        // does not announce a change.
        Engine::Scene::Node* node = factory->Create(key, canvas);
        if (node == nullptr) return nullptr;
        node->SetAnchoredPosition(at);
        node->SetActive(true);
        auto* panel = node->GetComponent<Slots::BoosterSlotSelectionController>();
        if (panel != nullptr) panel->Inject(container);
        // Activation and injection both come before this frame, so callers get a panel that has
        // been through one full step.
        Frame();
        return panel;
    }
    // Returns a copy of the list, so a test can compare the slots from before and after a rebuild.
    // The pointers in an old copy must not be followed once the slots were rebuilt. A missing
    // panel or view gives an empty list.
    static std::vector<Slots::BoosterSlotControllerBase*> SlotsOf(const Slots::BoosterSlotSelectionController* panel) {
        return panel != nullptr && panel->PanelView() != nullptr ? panel->PanelView()->SlotControllers()
                                                               : std::vector<Slots::BoosterSlotControllerBase*>{};
    }
    // This is the animator for the slot's state, such as Empty or Equipped; the amount label and
    // the button press have their own. Null means that the view or its animator component is
    // missing.
    static Engine::Animation::Animator* SlotAnimator(Slots::BoosterSlotControllerBase* slot) {
        auto* view = slot->GetNode().GetComponent<Slots::BoosterSlotView>();
        return view != nullptr && view->SlotAnimator() != nullptr ? view->SlotAnimator()->Animator() : nullptr;
    }
    static Slots::BoosterSlotView* ViewOf(Slots::BoosterSlotControllerBase* slot) {
        return slot->GetNode().GetComponent<Slots::BoosterSlotView>();
    }
    // The centre of the slot button where drags are reported.
    static Engine::Scene::Vec2 ButtonCentre(Slots::BoosterSlotControllerBase* slot) {
        // Averages two opposite corners: (100, 200) and (300, 260) give (200, 230). The slot needs
        // a view, since the result of ViewOf is used unchecked.
        const auto corners = ViewOf(slot)->DragArea();
        return {(corners[0].x + corners[2].x) * 0.5F, (corners[0].y + corners[2].y) * 0.5F};
    }

    // The user's move has begun: booster drags are allowed.
    void UserMove() {
        PlayUntilFirstMove("SS..\n....\n....\n", "S...\n....\n....\n", MatchFakes::USER);
        Provider()->Raise<MatchFakes::GameFlow::PlayerMove>(MatchFakes::USER, 10);
    }

    void Frame() { loop.Step(1.0 / 60.0); }
    // Steps whole frames until the time is covered, so short spans round up: 0.08 s takes 5
    // frames, starting at 0, 1/60, 2/60, 3/60 and 4/60.
    void Seconds(double s) {
        for (double t = 0.0; t < s; t += 1.0 / 60.0) Frame();
    }

    // The members from here on depend on declaration order: the scene comes from this manager, the
    // factory needs assets and registry, and the slot service needs the catalogue.
    Engine::Scene::SceneManager scenes{&loop};
    Engine::Scene::Scene* scene = scenes.CreateScene("Test");
    std::shared_ptr<Engine::Scene::ComponentRegistry> registry = Engine::UI::MakeBuiltinRegistry();
    std::shared_ptr<Engine::Assets::AssetSystem> assets =
        std::make_shared<Engine::Assets::AssetSystem>(Engine::Settings::ContentDirectory());
    std::shared_ptr<Slots::BoosterSlotFactory> factory = Slots::BoosterSlotFactory::FromAssets(assets, registry);
    Engine::UI::AnimationServices animation;
    std::shared_ptr<const BoostersData> catalogue =
        QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::LocalAssetJson::Load<BoostersData>();
    std::shared_ptr<SlotService> slotService = std::make_shared<SlotService>(catalogue);
    std::shared_ptr<QuorvexGames::Ramfold::MVC::Screens::Game::Match::MatchDragNDropFacade> facadeDrag =
        std::make_shared<QuorvexGames::Ramfold::MVC::Screens::Game::Match::MatchDragNDropFacade>();
    std::shared_ptr<Analytics> recording = std::make_shared<Analytics>();
    std::shared_ptr<Engine::DI::DiContainer> container = std::make_shared<Engine::DI::DiContainer>();
    // Not owned: the node belongs to the scene, and the destructor destroys it through this
    // pointer.
    Engine::Scene::Node* canvas = nullptr;
    std::vector<bool> finished;
    // Declared after finished and therefore destroyed before it, so the handler's subscription
    // object goes before the list it writes to.
    Engine::Reactive::Disposable finishes;
};

}  // namespace RamfoldTests::BoosterSlots

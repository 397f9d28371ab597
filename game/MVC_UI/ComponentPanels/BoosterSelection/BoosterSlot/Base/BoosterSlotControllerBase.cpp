/*
 * Keeps one booster slot in step with the booster service and redraws it when its data changes.
 * Inject supplies the services, InitializeAsync subscribes to slot reports, and SetModel attaches
 * the model whose updates trigger Render. A report makes the slot read its own entry again and
 * then update, fill or empty its model. Both subscriptions capture the controller itself, so
 * Dispose has to release them before the controller goes away.
 */
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/Base/BoosterSlotControllerBase.h"

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection {

void BoosterSlotControllerBase::Construct(BoosterServicePtr boosterService) { _boosterService = std::move(boosterService); }

void BoosterSlotControllerBase::Inject(Engine::DI::DiContainer& container) {
    BaseComponentController::Construct(container.TryResolve<Services::Audio::IAudioService>(),
                                       container.TryResolve<Services::UILoader::IUILoader>(),
                                       container.TryResolve<Services::User::IUserService>(),
                                       container.TryResolve<Services::Analytics::IAnalytics>(),
                                       container.TryResolve<Services::User::IUserDataEventListener>());
    // The booster service must be stored before a derived kind starts InitializeAsync, which
    // subscribes only if the service is there.
    Construct(container.Resolve<Services::Boosters::IBoosterService>());
}

Engine::Tasks::Task<void> BoosterSlotControllerBase::InitializeAsync() {
    auto base = BaseComponentController::InitializeAsync();
    co_await std::move(base);
    // Dispose may run while the base initialisation is awaited. Stopping here keeps a disposed
    // slot from subscribing again, and leaves IsInitialized false so that derived kinds stop too.
    if (_disposed) co_return;
    _initialized = true;
    if (_boosterService) {
        _slotChanged = _boosterService->SlotBoosterChanged().Subscribe([this](int slotId) { BoosterInSlotChanged(slotId); });
    }
}

Engine::Tasks::Task<std::shared_ptr<BoosterSlotModel>> BoosterSlotControllerBase::CreateModelAsync() {
    co_return std::make_shared<BoosterSlotModel>();
}

void BoosterSlotControllerBase::SetModel(std::shared_ptr<BaseUIModel> model) {
    // The picture is filled in before the model is handed on, so a first draw already has it. A
    // model of another type, or one without a booster, goes to the base unchanged.
    if (auto* slot = dynamic_cast<BoosterSlotModel*>(model.get()); slot != nullptr && slot->Booster()) {
        slot->Booster()->Logo = LogoOf(slot->Booster()->ID);
    }
    _renderOnChange.Dispose();
    BaseComponentController::SetModel(model);
    // Subscribes only if the base really took this model. If it kept another, the comparison fails
    // and the slot is left without a redraw subscription.
    if (auto* slot = SlotModel(); slot != nullptr && slot == model.get()) {
        _renderOnChange = slot->OnUpdated.Subscribe([this] { Render(); });
    }
}

void BoosterSlotControllerBase::Dispose() {
    if (_disposed) return;
    // Set before anything is released, so a repeated or nested call returns at once and an
    // initialisation still waiting sees it.
    _disposed = true;
    _slotChanged.Dispose();
    _renderOnChange.Dispose();
    BaseComponentController::Dispose();
}

void BoosterSlotControllerBase::OnEnable() {
    auto* model = SlotModel();
    if (model == nullptr) return;
    Render();
    // The slot is drawn even when empty, but an impression is sent only for a booster whose name
    // the service knows. Each enabling sends one.
    if (!model->Booster() || !_boosterService || !_analytics) return;
    if (auto name = _boosterService->GetBoosterNameByID(model->Booster()->ID)) {
        _analytics->Impression(*name, contextName, true);
    }
}

void BoosterSlotControllerBase::BoosterInSlotChanged(int slotId) {
    auto* model = SlotModel();
    if (model == nullptr || !_boosterService) return;
    // Every slot re-reads its own entry, whichever slot changed.
    const auto entry = _boosterService->GetBoosterSelectionBySlotId(model->ID);
    const auto booster = entry != nullptr ? entry->Booster : nullptr;
    if (booster != nullptr && model->Booster() != nullptr) {
        // Must be worked out before the amount is overwritten. Going from 0 to 3 counts as a
        // refill; going from 2 to 3 does not, and only gets the new number.
        const bool refilled = model->Booster()->Amount == 0 && booster->Amount() > 0;
        model->Booster()->Amount = booster->Amount();
        model->Booster()->CapAmount = booster->CapAmount();
        auto* view = View();
        // A slot used up in a match and filled again must not keep looking used up.
        if (refilled && view != nullptr) view->ShowAvailableState();
        // A report for slot 2 makes slot 1 refresh its numbers as well, but only slot 2 plays the
        // counter animation.
        if (slotId == model->ID && view != nullptr) view->PlayOnCounterChangeAnimation();
        Render();
        return;
    }
    if (booster != nullptr) {
        auto inSlot = std::make_shared<BoosterSlotModel::BoosterInSlot>();
        inSlot->ID = booster->ID();
        inSlot->Amount = booster->Amount();
        inSlot->CapAmount = booster->CapAmount();
        inSlot->Logo = LogoOf(booster->ID());
        model->SetBooster(std::move(inSlot));
    } else {
        model->SetBooster(nullptr);
    }
    Render();
}

std::optional<Engine::Render::Sprite> BoosterSlotControllerBase::LogoOf(int boosterId) const {
    if (!_boosterService) return std::nullopt;
    const auto catalogue = _boosterService->GetBoosterData();
    if (!catalogue) return std::nullopt;
    const auto* info = catalogue->GetBoosterByID(boosterId);
    if (info == nullptr) return std::nullopt;
    return info->Logo;
}

}  // namespace QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection

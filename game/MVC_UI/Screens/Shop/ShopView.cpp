/*
 * Draws the shop catalogue by turning each usable section into a ShopItemSectionModel and handing
 * it to a section controller. OnAwake finds the fixed nodes, and UpdateView then fills the
 * special-offer panel and rebuilds the scrolling list. The list needs a section factory, which has
 * to be set before UpdateView runs.
 */
#include "game/MVC_UI/Screens/Shop/ShopView.h"

#include "engine/Scene/TemplateBinder.h"
#include "game/MVC_UI/Screens/Shop/ItemSection/ShopItemSectionController.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

namespace {

std::shared_ptr<ShopItemSectionModel> SectionModel(const Services::Configs::IShopSection& section) {
    auto model = std::make_shared<ShopItemSectionModel>();
    model->Name(section.Name());
    model->Items(ShopItems(section.ShopItems().begin(), section.ShopItems().end()));
    model->Priority(section.Priority());
    return model;
}

}  // namespace

void ShopView::OnAwake() {
    Engine::Scene::TemplateBinder binder(GetNode(), "ShopView");
    if (Engine::Scene::Node* block = binder.RequireNode("BlockPanel")) _blockPanel = block->Ref();
    if (Engine::Scene::Node* parent = binder.RequireNode("Panel/Scroll/Viewport/Content")) _sectionParent = parent->Ref();
    _specialOfferPanel = binder.Require<ShopItemSectionController>("Panel/Scroll/Viewport/Content/SpecialOffer");
}

void ShopView::Initialize() {
    BaseUIView::Initialize();
    _sections.clear();
}

void ShopView::SetShopBlockPanelActiveStatus(bool isActive) {
    if (Engine::Scene::Node* block = _blockPanel.Get()) block->SetActive(isActive);
}

void ShopView::UpdateView(const ShopModel& model) {
    // Old sections are disposed before their references are cleared, otherwise they would stay
    // beside the new ones. A reference may already be empty.
    for (auto& section : _sections) {
        if (ShopItemSectionController* controller = section.Get()) controller->Dispose();
    }
    _sections.clear();
    const auto& sections = model.ShopConfigurations();
    const Services::Configs::IShopSection* special = nullptr;
    for (const auto& section : sections) {
        // The first section with id 0 wins. With ids 0, 3, 0, -1, 5 the first fills the panel, 3
        // and 5 are listed in that order, and the second 0 and -1 are left out.
        if (section && section->Id() == 0) {
            special = section.get();
            break;
        }
    }
    if (ShopItemSectionController* panel = _specialOfferPanel.Get()) {
        if (special == nullptr) {
            panel->Hide();
        } else {
            panel->SetModel(SectionModel(*special));
        }
    }
    Engine::Scene::Node* parent = _sectionParent.Get();
    // By now the old list is gone and the offer panel is updated, so without a parent or factory
    // the list simply stays empty.
    if (parent == nullptr || !_sectionFactory) return;
    for (const auto& section : sections) {
        if (!section || section->Id() <= 0) continue;
        ShopItemSectionController* controller = _sectionFactory(*parent);
        if (controller == nullptr) continue;
        controller->SetModel(SectionModel(*section));
        _sections.emplace_back(controller);
    }
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop

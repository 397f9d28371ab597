#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Scene/Node.h"
#include "game/MVC_UI/Base/BaseUIView.h"
#include "game/MVC_UI/Screens/Shop/ShopModel.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

class ShopItemSectionController;

// content/ui/ShopView.json: the special-offer panel over a scrolling list of sections, and the
// block panel that covers the screen while a purchase runs.
class ShopView : public BaseUIView<ShopModel> {
public:
    // Builds one section under the parent, its services injected; null when that gives nothing.
    using SectionFactory = std::function<ShopItemSectionController*(Engine::Scene::Node& parent)>;

    void Initialize() override;
    void UpdateView(const ShopModel& model) override;

    void SetSectionFactory(SectionFactory factory) { _sectionFactory = std::move(factory); }
    void SetShopBlockPanelActiveStatus(bool isActive);

    Engine::Scene::Node* BlockPanel() const { return _blockPanel.Get(); }
    ShopItemSectionController* SpecialOfferPanel() const { return _specialOfferPanel.Get(); }
    const std::vector<Engine::Scene::ComponentRef<ShopItemSectionController>>& Sections() const { return _sections; }

protected:
    void OnAwake() override;

private:
    Engine::Scene::NodeRef _blockPanel;
    Engine::Scene::NodeRef _sectionParent;
    Engine::Scene::ComponentRef<ShopItemSectionController> _specialOfferPanel;
    SectionFactory _sectionFactory;
    std::vector<Engine::Scene::ComponentRef<ShopItemSectionController>> _sections;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop

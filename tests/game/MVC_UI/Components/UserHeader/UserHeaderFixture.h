/*
 * Gives header tests a running user header in one of two ways: the one inside a booted main menu,
 * or one built alone from its template for a chosen view type. Both ways end in Started, which
 * runs frames until the controller reports that it is initialized, so a test receives a header it
 * can use at once. Balances, catalogue and states that should count as starting values must
 * therefore be set before either call. A setup that fails throws, which ends the test before it
 * reads a header that isn't there.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Scene/NodeObject.h"
#include "game/MVC_UI/ComponentPanels/UserHeader/UserHeaderComponents.h"
#include "game/MVC_UI/ComponentPanels/UserHeader/UserHeaderController.h"
#include "game/MVC_UI/Screens/Shop/IShopController.h"
#include "tests/game/MVC_UI/Screens/MainMenu/MainMenuFixture.h"

namespace RamfoldTests::UserHeader {

namespace Header = QuorvexGames::Ramfold::MVC::ComponentPanels::UserHeader;
using HeaderViewType = QuorvexGames::Ramfold::Services::Configs::ScriptableData::HeaderViewType;
using ButtonType = Header::UserHeaderView::ButtonType;

// A shop screen for the loader to find; it only notes how it was shown.
class FakeShop final : public QuorvexGames::Ramfold::MVC::Screens::Shop::IShopController {
public:
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "ShopController"; }
    bool IsInitialized() const override { return true; }
    void Show(const std::string& source) override { sources.push_back(source); }
    void Hide() override {}
    void Dispose() override {}
    void SetModel(std::shared_ptr<QuorvexGames::Ramfold::MVC::BaseUIModel>) override {}
    Engine::Tasks::Task<void> Prepare() override { return Engine::Tasks::CompletedTask(); }
    std::vector<std::string> sources;
};

// The booted main menu's own header (MakeMenu), or a header of either view type
// built alone from its template over the same services.
struct UserHeaderFixture : MainMenu::MainMenuFixture {
    std::shared_ptr<QuorvexGames::Ramfold::Services::User::Data::IUserProfile> Profile() const { return profile(); }

    // The menu's header, once it has started.
    Header::UserHeaderController& MenuHeader() {
        MakeMenu();
        menu->Show("Loading_Screen");
        // The lookup comes after MakeMenu and Show, since the header is a node inside the menu's
        // view.
        Engine::Scene::Node* node = View()->GetNode().Find("UserHeader");
        if (node == nullptr) throw std::logic_error("the main menu has no UserHeader");
        return Started(*node->GetComponent<Header::UserHeaderController>());
    }

    Header::UserHeaderController& BuildHeader(HeaderViewType type) {
        // Finish drives the asynchronous creation, and the check below turns a failed or pending
        // load into an exception before Result is read.
        auto create = Finish(assetLoader->CreateInstanceAsync("UserHeaderView", Engine::Scene::NodeObject::Wrap(*panel)));
        if (!create.IsCompletedSuccessfully()) throw std::logic_error("the header did not build");
        instance = create.Result();
        auto* object = dynamic_cast<Engine::Scene::NodeObject*>(instance.get());
        Engine::Scene::Node& node = *object->GetNode();
        node.SetActive(true);
        auto* controller = node.GetComponent<Header::UserHeaderController>();
        // The view type is set before injection, so the header already knows which configured
        // state to ask for when it starts.
        controller->SetHeaderViewType(type);
        Header::InjectUserHeaders(node, *container);
        return Started(*controller);
    }

    // The flag is tested before each frame, so a controller that is already initialized skips the
    // loop, and one that never starts gives up after 30 frames. The further frame lets work queued
    // by the start show in the view.
    Header::UserHeaderController& Started(Header::UserHeaderController& controller) {
        for (int i = 0; i < 30 && !controller.IsInitialized(); ++i) Frame();
        if (!controller.IsInitialized()) throw std::logic_error("the header did not start");
        Frame();
        return controller;
    }

    static Header::UserHeaderView& ViewOf(Header::UserHeaderController& c) {
        return *c.GetNode().GetComponent<Header::UserHeaderView>();
    }
    static std::string Coins(Header::UserHeaderController& c) { return ViewOf(c).CoinsCountText()->GetText(); }
    static std::string Stars(Header::UserHeaderController& c) { return ViewOf(c).StarsCountText()->GetText(); }

    // Holds the object made by BuildHeader. Another BuildHeader call on the same fixture replaces
    // it, so references to the earlier header should not be used after that.
    std::shared_ptr<Engine::Assets::GameObject> instance;
};

}  // namespace RamfoldTests::UserHeader

/*
 * Runs the booster inventory inside the booted game rather than on a fixture's fakes. One test
 * follows a player's path: unlock the slots, open the popup from a pre-game slot, equip a booster,
 * buy a pack and close with OK. Each step builds on the state the one before it left, so their
 * order cannot be changed freely, and frames are run in between to let the screens catch up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/BoosterSlotView.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotSelection/BoosterSlotSelectionController.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotSelection/BoosterSlotSelectionView.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/BoosterInventorySelectController.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/SelectBoosterController.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "tests/game/MVC_UI/Screens/PreGame/PreGameFixture.h"

namespace {

namespace Slots = QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection;
namespace Popups = QuorvexGames::Ramfold::MVC::Popups;

// Takes the first slot panel found under the root, or null if there is none, so callers check the
// result. The pre-game screen and the popup are each searched from their own view.
Slots::BoosterSlotSelectionController* PanelUnder(Engine::Scene::Node& root) {
    std::vector<Slots::BoosterSlotSelectionController*> panels;
    root.GetComponentsInChildren(panels, true);
    return panels.empty() ? nullptr : panels.front();
}

// The booted game: a tap on a pre-game slot opens the popup the scene binds, an equip there fills
// the pre-game slot, a purchase moves the menu's coins, and OK leaves the pre-game screen as it was.
TEST(BoosterInventoryInGame, APreGameSlotOpensThePopupWhoseEquipFillsTheSlot) {
    PreGameTests::PreGameScreens s;
    ASSERT_TRUE(s.initialized && s.ready);
    const auto boosters = s.scene->Resolve<QuorvexGames::Ramfold::Services::Boosters::IBoosterService>();
    const auto popup = s.scene->Resolve<Popups::BoosterInventorySelectController>();
    ASSERT_TRUE(popup->IsInitialized());
    if (auto tutorial = s.Profile()->Tutorial()) tutorial->SetIsFeatureActive(false);  // the tutorial keeps the slots shut
    // Runs until the service has no further slot to unlock.
    while (boosters->TryUnlockNextSlot()) {
    }
    // Two of booster 0 give the equip step something to take and leave; an empty stack of booster
    // 1 makes its entry offer the pack.
    boosters->AddBoosterToInventory(0, 2);
    boosters->AddBoosterToInventory(1, 0);

    s.ui->ShowScreen<QuorvexGames::Ramfold::MVC::Screens::PreGame::PreGameScreenController>("Main_Menu");
    s.Frames(3);
    auto* preGamePanel = PanelUnder(s.PreView()->GetNode());
    ASSERT_NE(preGamePanel, nullptr);
    const auto preGameSlots = preGamePanel->PanelView()->SlotControllers();
    ASSERT_EQ(preGameSlots.size(), 3U);
    // Slot 0 has to start empty, or finding a booster in it later would not show that the equip
    // put it there.
    ASSERT_EQ(preGameSlots[0]->SlotModel()->Booster(), nullptr);

    preGameSlots[0]->GetNode().GetComponent<Slots::BoosterSlotView>()->SlotButton()->OnClick.Raise();
    s.Frames(3);
    ASSERT_TRUE(popup->View()->GetNode().ActiveSelf());
    const auto entries = popup->View()->BoosterButtons();
    ASSERT_EQ(entries.size(), 3U);
    ASSERT_EQ(entries[0]->Model()->ID(), 0);
    ASSERT_EQ(entries[0]->Model()->Amount(), 2);

    entries[0]->GetNode().GetComponent<Popups::SelectBoosterView>()->SelectButton()->OnClick.Raise();
    s.Frames(2);
    ASSERT_NE(preGameSlots[0]->SlotModel()->Booster(), nullptr);
    // One tap moves one booster: of the two added, the slot now holds 1.
    EXPECT_EQ(preGameSlots[0]->SlotModel()->Booster()->ID, 0);
    EXPECT_EQ(preGameSlots[0]->SlotModel()->Booster()->Amount, 1);
    // The popup's own slot panel shows it too.
    auto* popupPanel = PanelUnder(popup->View()->GetNode());
    ASSERT_NE(popupPanel, nullptr);
    ASSERT_NE(popupPanel->PanelView()->SlotControllers()[0]->SlotModel()->Booster(), nullptr);

    // The empty stack's pack, bought with coins.
    ASSERT_EQ(entries[1]->Model()->ID(), 1);
    // The price is per booster, so a pack of 3 at 100 costs 300. Widening the first factor makes
    // the product 64-bit.
    const std::int64_t cost = std::int64_t{entries[1]->Model()->AmountToBuy()} * entries[1]->Model()->Price();
    // At a cost of 0 the wallet check below would pass without any payment.
    ASSERT_GT(cost, 0);
    // Ten coins more than the cost, so the purchase goes through and leaves a remainder.
    s.Profile()->Coins()->SetAmount(cost + 10);
    const auto coins = s.Profile()->Coins()->GetAmount();
    entries[1]->GetNode().GetComponent<Popups::SelectBoosterView>()->BuyButton()->OnClick.Raise();
    s.Frames(2);
    EXPECT_EQ(s.Profile()->Coins()->GetAmount(), coins - cost);
    // The stack started at 0, so its new amount is exactly one pack.
    EXPECT_EQ(entries[1]->Model()->Amount(), entries[1]->Model()->AmountToBuy());

    s.Click(popup->View()->OkButton());
    s.Frames(2);
    EXPECT_FALSE(popup->View()->GetNode().ActiveSelf());
    EXPECT_TRUE(s.PreGameShown());
}

}  // namespace

/*
 * Runs the three kinds of slot panel through the fixture and checks slot models, animator states,
 * label texts, drags, taps and recorded analytics. The usual order is to fill the slot service,
 * build a panel, step the loop until the animators settle, then act and read the result. Silent
 * changes to the service are followed by a raised slotChanged when an open panel has to pick them
 * up. In-match drags also need UserMove first, because they are refused before the user's turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/BoosterSlotInventoryController.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlot/BoosterSlotPreGameController.h"
#include "tests/game/MVC_UI/ComponentPanels/BoosterSlotFixture.h"

namespace {

using namespace RamfoldTests::BoosterSlots;

class BoosterSlotTest : public ::testing::Test, public BoosterSlotFixture {};

// A missing label turns into readable text, so the comparison fails with a clear message instead
// of following a null pointer.
std::string TextOf(const Engine::UI::Text* text) { return text != nullptr ? text->GetText() : "<none>"; }

TEST_F(BoosterSlotTest, PanelDrawsEverySlotInItsState) {
    // One filled slot is enough to show all three states at once, as slot 1 is open but empty and
    // slot 2 starts locked.
    slotService->Put(0, 0, 3, 5);
    auto* panel = MakePanel("BoosterSlotSelectionGame");
    ASSERT_NE(panel, nullptr);
    auto slots = SlotsOf(panel);
    ASSERT_EQ(slots.size(), 3u);
    // Gives the animators time to leave their entry state; the state names below are read after
    // the transitions.
    Seconds(0.5);

    // buttonOn follows open, not equipped: the empty slot 1 can still be pressed, while the locked
    // slot 2 cannot.
    struct Expect {
        int id;
        bool open;
        bool equipped;
        const char* state;
        bool buttonOn;
    };
    const std::vector<Expect> table = {
        {0, true, true, "Equipped", true},
        {1, true, false, "Empty", true},
        {2, false, false, "Locked", false},
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        auto* slot = slots[i];
        const auto& want = table[i];
        EXPECT_EQ(slot->SlotModel()->ID, want.id);
        EXPECT_EQ(slot->SlotModel()->IsOpen(), want.open);
        auto* animator = SlotAnimator(slot);
        // Stops the test here, since the next lines use the animator without a check.
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->GetBool("isOpened"), want.open);
        EXPECT_EQ(animator->GetBool("isEquiped"), want.equipped);
        EXPECT_EQ(animator->CurrentStateName(), want.state);
        EXPECT_EQ(ViewOf(slot)->SlotButton()->Interactable(), want.buttonOn);
        // Regular layer and order while not highlighted.
        EXPECT_EQ(ViewOf(slot)->SlotCanvas()->SortingLayerName(), "Game");
        EXPECT_EQ(ViewOf(slot)->SlotCanvas()->SortingOrder(), 1000);
    }
    auto* view = ViewOf(slots[0]);
    EXPECT_EQ(TextOf(view->AmountValueText()), "3");
    EXPECT_EQ(TextOf(view->CapValueText()), "/5");
    EXPECT_EQ(view->BoosterImage()->SpriteKey, "boosters/trimmer_strike_logo");
    // Comparing with an empty list, rather than testing a count, prints the logged errors when
    // this fails.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// The amount and the cap are one label on every kind of slot, "1/2" on one line, so the cap never
// stands alone as "/2"; the label pulses whole when the amount changes.
TEST_F(BoosterSlotTest, TheCountReadsAsAmountOverCapOnEveryKindOfSlot) {
    struct Box {
        float left, right, bottom, top;
    };
    // Starts from corner 0 and widens over all four, so the box is right whatever order the
    // corners come in.
    const auto boxOf = [](const Engine::UI::Text* text) {
        Engine::Scene::Vec2 corners[4];
        text->GetNode().GetWorldCorners(corners);
        Box box{corners[0].X, corners[0].X, corners[0].Y, corners[0].Y};
        for (const auto& p : corners) {
            box.left = std::min(box.left, p.X);
            box.right = std::max(box.right, p.X);
            box.bottom = std::min(box.bottom, p.Y);
            box.top = std::max(box.top, p.Y);
        }
        return box;
    };
    // The amount label reads 1 and the cap label /2, which join to 1/2. The slash belongs to the
    // cap, which is why the two labels have to touch.
    slotService->Put(0, 0, 1, 2);
    for (const char* kind : {"BoosterSlotSelectionPreGame", "BoosterSlotSelectionGame", "BoosterSlotSelectionInventory"}) {
        SCOPED_TRACE(kind);
        auto* panel = MakePanel(kind);
        const auto slots = SlotsOf(panel);
        ASSERT_FALSE(slots.empty());
        auto* view = ViewOf(slots[0]);
        const auto* amount = view->AmountValueText();
        const auto* cap = view->CapValueText();
        ASSERT_NE(amount, nullptr);
        ASSERT_NE(cap, nullptr);
        EXPECT_EQ(amount->GetText() + cap->GetText(), "1/2");

        // Right-aligned amount meeting a left-aligned cap on the same line.
        EXPECT_EQ(amount->Horizontal, Engine::Render::HorizontalAlign::Right);
        EXPECT_EQ(cap->Horizontal, Engine::Render::HorizontalAlign::Left);
        const Box a = boxOf(amount);
        const Box b = boxOf(cap);
        // The right edge of the amount has to meet the left edge of the cap within half a unit,
        // and the next check compares the middles of their heights in the same way.
        EXPECT_NEAR(a.right, b.left, 0.5F);
        EXPECT_NEAR((a.bottom + a.top) / 2, (b.bottom + b.top) / 2, 0.5F);
        EXPECT_EQ(amount->GetNode().Parent(), cap->GetNode().Parent());
        ASSERT_NE(view->_amountAnimator.Get(), nullptr);
        // The animator sits on the node that is the parent of both labels, so a pulse scales them
        // together.
        EXPECT_EQ(&view->_amountAnimator.Get()->GetNode(), cap->GetNode().Parent());
        // Each panel is removed, and a frame stepped, before the next kind is built in the same
        // place.
        panel->GetNode().Destroy();
        Frame();
    }
}

TEST_F(BoosterSlotTest, UnlockingRebuildsTheSlotsAndFirstImpressionComesOnTheNextShow) {
    // Only slot 0 holds a booster, so a single impression is expected later although the panel has
    // three slots.
    slotService->Put(0, 1, 2, 3);
    auto* panel = MakePanel("BoosterSlotSelectionPreGame");
    const auto before = SlotsOf(panel);
    ASSERT_EQ(before.size(), 3u);
    // Built slots start with the empty model, so nothing was shown yet.
    EXPECT_TRUE(recording->shownLines.empty());

    // The first locked slot is slot 2. Its unlock report makes the panel build its slots anew.
    ASSERT_TRUE(slotService->TryUnlockNextSlot());
    Frame();
    const auto after = SlotsOf(panel);
    ASSERT_EQ(after.size(), 3u);
    // Compares the addresses only; the old controller is not followed, as the rebuild may have
    // destroyed it.
    EXPECT_NE(after[2], before[2]);
    EXPECT_TRUE(after[2]->SlotModel()->IsOpen());

    auto& panelNode = panel->GetNode();
    // Hiding and showing the node counts as a new show. By now the model holds the booster, so the
    // impression is sent.
    panelNode.SetActive(false);
    panelNode.SetActive(true);
    EXPECT_EQ(recording->shownLines, std::vector<std::string>{"BladeRunner|pre_game"});
}

TEST_F(BoosterSlotTest, EquippingMoreCountsUpInPlaceAndAnimatesOnlyThatSlot) {
    slotService->Put(0, 0, 1, 5);
    slotService->Put(1, 2, 1, 2);
    auto* panel = MakePanel("BoosterSlotSelectionGame");
    auto slots = SlotsOf(panel);
    ASSERT_EQ(slots.size(), 3u);
    // Kept to show later that a top-up changes the booster the model already has rather than
    // swapping in another.
    const auto firstBooster = slots[0]->SlotModel()->Booster();
    Seconds(0.5);

    // Booster 0 sits in slot 0 with 1 of 5, so adding 2 gives the 3 expected below.
    slotService->AddBoosterToSlot(0, 2);
    Frame();
    EXPECT_EQ(slots[0]->SlotModel()->Booster(), firstBooster) << "updated in place";
    EXPECT_EQ(TextOf(ViewOf(slots[0])->AmountValueText()), "3");
    // Reads the animator of the amount label, which is separate from the slot state animator that
    // SlotAnimator returns.
    auto counter = [&](int i) { return ViewOf(slots[i])->_amountAnimator->Animator()->CurrentStateName(); };
    EXPECT_EQ(counter(0), "Changed");
    EXPECT_EQ(counter(1), "Idle");

    // Another slot's booster removed: this one re-reads, the other empties.
    slotService->RemoveBoosterFromSlot(1);
    Seconds(0.5);
    EXPECT_EQ(slots[1]->SlotModel()->Booster(), nullptr);
    EXPECT_EQ(SlotAnimator(slots[1])->CurrentStateName(), "Empty");
    EXPECT_EQ(TextOf(ViewOf(slots[0])->AmountValueText()), "3");

    // A booster arriving in an empty slot gets its catalogue logo.
    slotService->Put(1, 1, 2, 3);
    // No slot has the id -1, yet slot 1 is filled afterwards: the refresh does not depend on the
    // reported id matching. The report is needed because Put sends none.
    slotService->slotChanged.Raise(-1);
    Seconds(0.5);
    ASSERT_NE(slots[1]->SlotModel()->Booster(), nullptr);
    EXPECT_EQ(ViewOf(slots[1])->BoosterImage()->SpriteKey, "boosters/blade_runner_logo");
    EXPECT_EQ(SlotAnimator(slots[1])->CurrentStateName(), "Equipped");
}

TEST_F(BoosterSlotTest, InMatchDragActivatesOnlyThroughEveryGate) {
    // The three slots cover different gates: slot 0 may be used, slot 1 has run out, and slot 2
    // stays locked.
    slotService->Put(0, 1, 2, 3);   // usable
    slotService->Put(1, 0, 0, 5);   // none left
    auto* panel = MakePanel("BoosterSlotSelectionGame");
    auto slots = SlotsOf(panel);
    ASSERT_EQ(slots.size(), 3u);
    Frame();
    const auto inside = ButtonCentre(slots[0]);
    const auto corners = ViewOf(slots[0])->DragArea();
    // Takes the x of a corner and the y of the centre, which puts the point exactly on the border
    // of the drag area. A border point does not count as inside.
    const Engine::Scene::Vec2 onEdge{corners[0].x, inside.Y};

    // Not the user's move yet.
    facadeDrag->StartDrag(inside);
    // The same point starts a drag further down, so here the missing turn is the only thing that
    // stops it.
    EXPECT_EQ(boosters->ActiveBooster(), nullptr);

    UserMove();
    ASSERT_TRUE(boosters->IsDragAvailable());
    facadeDrag->StartDrag(onEdge);
    facadeDrag->StartDrag(ButtonCentre(slots[1]));  // amount 0
    facadeDrag->StartDrag(ButtonCentre(slots[2]));  // locked, empty
    EXPECT_EQ(boosters->ActiveBooster(), nullptr);
    // Refused drags must not be counted as clicks either.
    EXPECT_TRUE(recording->clicks.empty());

    facadeDrag->StartDrag(inside);
    ASSERT_NE(boosters->ActiveBooster(), nullptr);
    EXPECT_EQ(boosters->ActiveBooster()->BoosterId(), 1);
    EXPECT_EQ(boosters->ActiveBooster()->UsageType(), QuorvexGames::Ramfold::Services::Configs::BoosterUsageType::QuadSquare);
    EXPECT_EQ(recording->clicks, std::vector<std::string>{"BladeRunner|gameplay_select_booster"});
    // The press played and the one-shot flag is cleared.
    EXPECT_FALSE(slots[0]->SlotModel()->IsDragStarted());
    EXPECT_EQ(ViewOf(slots[0])->_animator->Animator()->CurrentStateName(), "Normal");
    // The press reaches the animator on its next step, so the state is read once before this frame
    // and once after it.
    Frame();
    EXPECT_EQ(ViewOf(slots[0])->_animator->Animator()->CurrentStateName(), "Pressed");
}

TEST_F(BoosterSlotTest, DragOfABoosterMissingFromTheCatalogueIsLoggedAndDoesNothing) {
    // The amount is 2 of 3, so the slot is not refused for being empty; what stops the drag is
    // that the catalogue has no entry for 9.
    slotService->Put(0, 9, 2, 3);
    auto* panel = MakePanel("BoosterSlotSelectionGame");
    auto slots = SlotsOf(panel);
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(ViewOf(slots[0])->BoosterImage()->SpriteKey, "") << "no logo";
    UserMove();
    facadeDrag->StartDrag(ButtonCentre(slots[0]));
    EXPECT_EQ(boosters->ActiveBooster(), nullptr);
    EXPECT_TRUE(recording->clicks.empty());
    EXPECT_TRUE(log.Contains("There is no booster info for booster ID = 9"));
}

TEST_F(BoosterSlotTest, LastUseShowsZeroFiresUnavailableOnceAndBlocksFurtherDrags) {
    slotService->Put(0, 0, 1, 5);
    slotService->Put(1, 1, 2, 3);
    auto* panel = MakePanel("BoosterSlotSelectionGame");
    auto slots = SlotsOf(panel);
    Seconds(0.5);
    UserMove();
    int unavailable = 0;
    // Counts entries into the state rather than reading the final state, so a repeated transition
    // would show up as 2. The subscription has to stay alive until the last check.
    auto entered = SlotAnimator(slots[0])->StateEntered.Subscribe([&](int, const std::string& state) {
        unavailable += state == "Unavailable" ? 1 : 0;
    });

    facadeDrag->StartDrag(ButtonCentre(slots[0]));
    ASSERT_NE(boosters->ActiveBooster(), nullptr);
    // Takes the amount from 1 to 0, which is what sends the slot to Unavailable.
    boosters->ConsumeBooster();
    boosters->ConsumeBooster();  // a stray second report keeps it at 0
    boosters->DeactivateBooster();
    Seconds(1.0);
    EXPECT_EQ(slots[0]->SlotModel()->Booster()->Amount, 0);
    EXPECT_EQ(TextOf(ViewOf(slots[0])->AmountValueText()), "0");
    EXPECT_EQ(unavailable, 1);
    EXPECT_EQ(SlotAnimator(slots[0])->CurrentStateName(), "Unavailable");
    EXPECT_EQ(slots[1]->SlotModel()->Booster()->Amount, 2) << "another booster's slot keeps its count";

    // Drops the click from the successful drag, so the check below sees only what the refused drag
    // adds.
    recording->clicks.clear();
    facadeDrag->StartDrag(ButtonCentre(slots[0]));
    EXPECT_EQ(boosters->ActiveBooster(), nullptr);
    EXPECT_TRUE(recording->clicks.empty());

    // Filled again after the match: available again.
    slotService->selections[0]->Booster = std::make_shared<BoostersNs::Data::Booster>(0, 4, 5);
    // The slot now holds a new booster object with 4 of 5, and the report makes the panel read it
    // and leave Unavailable.
    slotService->slotChanged.Raise(-1);
    Seconds(0.5);
    EXPECT_EQ(SlotAnimator(slots[0])->CurrentStateName(), "Equipped");
    EXPECT_EQ(TextOf(ViewOf(slots[0])->AmountValueText()), "4");
}

TEST_F(BoosterSlotTest, HighlightMovesTheHoldingSlotToTheOverlayAndBack) {
    slotService->Put(0, 0, 1, 5);
    slotService->Put(1, 2, 1, 2);
    auto* panel = MakePanel("BoosterSlotSelectionGame");
    auto slots = SlotsOf(panel);
    // The first argument is a booster id, not a slot id: booster 2 sits in slot 1, so slots[1] is
    // the one that moves. The change is checked with no frame in between, so it has to apply at
    // once.
    boosters->HighlightSlot(2, true);
    EXPECT_EQ(ViewOf(slots[1])->SlotCanvas()->SortingLayerName(), "Overlay");
    EXPECT_EQ(ViewOf(slots[1])->SlotCanvas()->SortingOrder(), 2000);
    EXPECT_EQ(ViewOf(slots[0])->SlotCanvas()->SortingLayerName(), "Game");
    boosters->HighlightSlot(2, false);
    EXPECT_EQ(ViewOf(slots[1])->SlotCanvas()->SortingLayerName(), "Game");
    EXPECT_EQ(ViewOf(slots[1])->SlotCanvas()->SortingOrder(), 1000);
}

TEST_F(BoosterSlotTest, PreGameTapOpensTheInventoryUnlessTheTutorialRuns) {
    auto* panel = MakePanel("BoosterSlotSelectionPreGame");
    auto slots = SlotsOf(panel);
    ASSERT_EQ(slots.size(), 3u);
    auto tutorial = users->Profile()->Tutorial();
    // The tap is held back while the tutorial feature is active and in progress; neither the popup
    // nor the finish signal may come out.
    tutorial->SetIsFeatureActive(true);
    tutorial->SetIsInProgress(true);
    tutorial->SetTutorialMaxStepId(14);
    ViewOf(slots[0])->SlotButton()->Press();
    EXPECT_TRUE(ui->popups.empty());
    EXPECT_TRUE(finished.empty());

    // Switching the feature off is enough to let the tap through, even though the tutorial is
    // still marked as in progress.
    tutorial->SetIsFeatureActive(false);
    ViewOf(slots[0])->SlotButton()->Press();
    EXPECT_EQ(ui->popups, std::vector<std::string>{"Not_Set"});
    EXPECT_EQ(finished, std::vector<bool>{true});
    // A locked slot's button is off.
    ViewOf(slots[2])->SlotButton()->Press();
    // Still the one popup from the press before, so pressing the disabled button added nothing.
    EXPECT_EQ(ui->popups.size(), 1u);
}

TEST_F(BoosterSlotTest, InventoryRemoveEmptiesTheSlotAndSendsOneClick) {
    slotService->Put(1, 2, 2, 2);
    auto* panel = MakePanel("BoosterSlotSelectionInventory");
    auto slots = SlotsOf(panel);
    Seconds(0.5);
    ASSERT_NE(ViewOf(slots[1])->RemoveButton(), nullptr);
    ViewOf(slots[1])->RemoveButton()->Press();
    Seconds(0.5);
    EXPECT_EQ(slots[1]->SlotModel()->Booster(), nullptr);
    EXPECT_FALSE(SlotAnimator(slots[1])->GetBool("isEquiped"));
    EXPECT_EQ(SlotAnimator(slots[1])->CurrentStateName(), "Empty");
    // The booster has to be gone from the service's own data, not just from the view.
    EXPECT_EQ(slotService->selections[1]->Booster, nullptr);
    // Comparing the whole list also proves that the single press was recorded once.
    EXPECT_EQ(recording->clicks, std::vector<std::string>{"MowMentum|remove_Not_Set"});
}

TEST_F(BoosterSlotTest, PanelSurvivesAMissingSlotTemplateAndAMissingFactory) {
    // A panel whose slot key names nothing: every entry skipped, logged.
    auto* panel = MakePanel("BoosterSlotSelectionGame");
    ASSERT_NE(panel, nullptr);
    // The panel has already built its slots, so the new key only matters at the next rebuild,
    // which the unlock on the next line sets off.
    panel->PanelView()->_slotTemplate = "NoSuchSlot";
    slotService->TryUnlockNextSlot();
    EXPECT_TRUE(SlotsOf(panel).empty());
    EXPECT_TRUE(log.Contains("There is no slot template \"NoSuchSlot\""));

    // The view without a container builds nothing and says why.
    Slots::BoosterSlotSelectionView bare;
    Slots::BoosterSlotSelectionModel model;
    // The model gets the service's three slots, so the empty result below comes from the missing
    // factory and not from a lack of slots.
    model.SetSlots(&slotService->GetBoosterSelection());
    bare.UpdateView(model);
    EXPECT_TRUE(bare.SlotControllers().empty());
    EXPECT_TRUE(log.Contains("No slot factory"));
}

}  // namespace

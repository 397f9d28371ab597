/*
 * Boots a full match at a chosen screen size, drags one booster from its slot to a target tile
 * through the drag facade, and writes three pictures: the drag, the cut and the field afterwards.
 * All the tests run one helper and differ only in screen size and booster id. Its order matters:
 * the slots are filled before the match starts, and the tile view is looked up only after waiting
 * for the user's turn on a field that takes input.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotFactory.h"
#include "game/MVC_UI/ComponentPanels/BoosterSelection/BoosterSlotSelection/BoosterSlotSelectionController.h"
#include "game/MVC_UI/Screens/Game/Match/BoosterAnimatorsContainer.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "tests/game/MVC_UI/ScreenShots.h"
#include "tests/game/MVC_UI/Screens/Game/MatchScreenFixture.h"

// Pictures of a booster dragged from its slot and cutting on the opponent's field,
// one shape per run (a second booted match in one process does not build its fields):
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='BoosterAnimationScreenShots.DISABLED_BladeRunner'
// writes them to $RAMFOLD_SHOTS_DIR, else /tmp/shots-boosters.
namespace {

using namespace MatchScreenTests;
namespace Slots = QuorvexGames::Ramfold::MVC::ComponentPanels::BoosterSelection;

// Follows the weak handle kept in the tile data to the node that draws it. An expired handle, a
// missing node or a node without a TileView all end as null, so callers check one result.
MatchUI::TileView* ViewOf(const Play::Data::TileDataPtr& tile) {
    auto handle = std::static_pointer_cast<MatchUI::TileView::Transform>(tile->TileTransform.lock());
    Engine::Scene::Node* node = handle ? handle->Get() : nullptr;
    return node != nullptr ? node->GetComponent<MatchUI::TileView>() : nullptr;
}

void DragAndCut(int width, int height, int boosterId) {
    MatchScreen screen({static_cast<float>(width), static_cast<float>(height)});
    ASSERT_TRUE(screen.initialized);
    RamfoldTests::ScreenShots shots(screen.scenes, {width, height}, "/tmp/shots-boosters");
    ASSERT_TRUE(shots.Ready());
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "-" + std::to_string(boosterId);

    // Every slot open and holding a booster; the game view carries the panel and the shapes.
    auto inventory = screen.scene->Resolve<QuorvexGames::Ramfold::Services::Boosters::IBoosterService>();
    while (inventory->TryUnlockNextSlot()) {
    }
    // Ids 0, 1 and 2 are added with 3, 2 and 1, so no id is passed a zero.
    for (int id = 0; id < 3; ++id) inventory->AddBoosterToInventory(id, 3 - id);
    inventory->EquipBoosters();
    auto* panel = screen.View()->GetNode().GetComponentInChildren<Slots::BoosterSlotSelectionController>(true);
    ASSERT_NE(panel, nullptr);

    screen.StartMatch();
    // Gives up after 3600 frames, so a match that never reaches the user's move fails the assert
    // below instead of hanging.
    for (int frame = 0; frame < 60 * 60 && !(screen.UsersMove() && screen.OpponentField()->IsTilesInteractable());
         ++frame) {
        screen.Frame();
    }
    ASSERT_TRUE(screen.UsersMove());
    screen.Frames(30);
    const auto target = screen.NextTarget();
    ASSERT_NE(target, nullptr);
    MatchUI::TileView* view = ViewOf(target);
    ASSERT_NE(view, nullptr) << screen.OpponentField()->TileViews().size() << " views; expired "
                             << target->TileTransform.expired() << "; errors " << screen.log.Errors().size()
                             << [&] { std::string all; for (const auto& e : screen.log.Errors()) all += "\n" + e; return all; }();

    // Down on the slot, through the relay, then over the field.
    auto slots = panel->PanelView()->SlotControllers();
    ASSERT_GT(static_cast<int>(slots.size()), boosterId);
    auto* slotView = slots[static_cast<std::size_t>(boosterId)]->GetNode().GetComponent<Slots::BoosterSlotView>();
    const auto corners = slotView->DragArea();
    // The midpoint of two opposite corners is the centre of the slot: corners at x 100 and 300
    // give 200.
    screen.facade->StartDrag({(corners[0].x + corners[2].x) * 0.5F, (corners[0].y + corners[2].y) * 0.5F});
    const auto at = view->ScreenPosition().Center();
    // Twelve steps bring the pointer from (-0.6, -0.4) off the tile's centre to (-0.05, -0.07),
    // one frame each, and the call after the loop lands exactly on it.
    for (int i = 0; i < 12; ++i) {
        screen.facade->Dragging({at.X - 0.6F + 0.05F * static_cast<float>(i), at.Y - 0.4F + 0.03F * static_cast<float>(i)});
        screen.Frame();
    }
    screen.facade->Dragging(at);
    screen.Frames(20);
    shots.Write("booster-drag-" + size + ".png");
    screen.facade->EndDrag(at);
    // Decides which moment of the cut is pictured: booster 2 is caught 40 frames after the
    // release, the others after 22.
    screen.Frames(boosterId == 2 ? 40 : 22);
    shots.Write("booster-cut-" + size + ".png");
    screen.Frames(120);
    shots.Write("booster-after-" + size + ".png");
}

// The DISABLED_ prefix makes GoogleTest skip these by default, so an ordinary run writes no
// pictures.
TEST(BoosterAnimationScreenShots, DISABLED_TrimmerStrike) { DragAndCut(1080, 1920, 0); }
TEST(BoosterAnimationScreenShots, DISABLED_BladeRunner) { DragAndCut(1080, 1920, 1); }
TEST(BoosterAnimationScreenShots, DISABLED_MowMentum) { DragAndCut(1080, 1920, 2); }
TEST(BoosterAnimationScreenShots, DISABLED_BladeRunnerSmallPhone) { DragAndCut(540, 960, 1); }

}  // namespace

/*
 * Renders the blocker and three variants of the dialog over a coloured backdrop and writes each
 * one to a PNG. A test builds the popup, shows it by signal or through the UI loader, and then
 * calls Shot, which lets frames pass before it captures the scene. The checks cover just the
 * readiness of the renderer and the writing of the files, not how the pictures look.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/MVC_UI/Popups/PopupFixture.h"
#include "tests/game/MVC_UI/ScreenShots.h"

// Pictures of the popups for a person to look at:
//   ./build/ramfold_tests --gtest_also_run_disabled_tests --gtest_filter='PopupScreenshots.*'
// writes them to $RAMFOLD_SHOTS_DIR, else /tmp/ramfold-popups.
namespace {

using namespace RamfoldTests::Popups;
using Model = Popups::DefaultDialogModel;

struct PopupScreenshots : ::testing::Test, PopupFixture {
    PopupScreenshots() {
        // Something under the popups, so the shield shows what it covers.
        auto& backdrop = panel->CreateChild("Backdrop");
        // Anchors at opposite corners with a zero size delta stretch the backdrop over the whole
        // panel.
        backdrop.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
        backdrop.SetSizeDelta({0.0F, 0.0F});
        backdrop.AddComponent<Engine::UI::Image>().Color = {0.49F, 0.70F, 0.26F, 1.0F};
        auto& label = backdrop.CreateChild("Menu");
        label.SetSizeDelta({900.0F, 200.0F});
        label.SetAnchoredPosition({0.0F, 600.0F});
        auto& text = label.AddComponent<Engine::UI::Text>();
        text.SetText("Main menu under the popup");
        text.FontSize = 64.0F;
    }

    void Shot(const std::string& name) {
        ASSERT_TRUE(shots.Ready());
        // The popup gets twenty frames to play its opening before the capture; without them the
        // picture would show it as it starts.
        for (int i = 0; i < 20; ++i) Frame();
        EXPECT_TRUE(shots.Write(name + ".png"));
    }

    // Half the fixture's 1080 x 1920 screen in both directions, so the proportions are kept.
    RamfoldTests::ScreenShots shots{scenes, {540, 960}, "/tmp/ramfold-popups"};
};

TEST_F(PopupScreenshots, DISABLED_BlockerSpinner) {
    auto blocker = MakeBlocker();
    Block(true, UIBlockerState::Spinner);
    Shot("blocker_spinner");
}

TEST_F(PopupScreenshots, DISABLED_Dialogs) {
    auto dialog = MakeDialog();
    auto model = std::make_shared<Model>();
    model->SheepType = Model::SheepHeaderType::PushNotification;
    model->HeaderText = "Stay in the loop";
    model->ContextText = "Allow notifications so we can tell you when your flock is full again.";
    model->AcceptText = "Allow";
    model->DeclineText = "Later";
    model->AcceptAction = [] {};
    model->DeclineAction = [] {};
    model->AcceptButtonColor = QuorvexGames::Ramfold::Services::Configs::ButtonColor::green;
    model->DeclineButtonColor = QuorvexGames::Ramfold::Services::Configs::ButtonColor::purple;
    // The dialog is shown first and filled afterwards; Shot's frames then lay out the new texts.
    uiLoader->ShowPopup<Popups::DefaultDialogController>("Shop")->SetModel(model);
    Shot("dialog_two_buttons");

    // A fresh model rather than a changed one: its decline text and action are never set, so
    // nothing of the two-button case carries over.
    auto sad = std::make_shared<Model>();
    sad->SheepType = Model::SheepHeaderType::Sad;
    sad->HeaderText = "Purchase failed";
    sad->ContextText = "Nothing was charged. Please try again.";
    sad->AcceptText = "OK";
    sad->AcceptAction = [] {};
    sad->AcceptButtonColor = QuorvexGames::Ramfold::Services::Configs::ButtonColor::red;
    // The dialog is still up from the previous picture; showing it again with another model
    // replaces its content.
    uiLoader->ShowPopup<Popups::DefaultDialogController>("Shop")->SetModel(sad);
    Shot("dialog_one_button");

    auto happy = std::make_shared<Model>();
    happy->SheepType = Model::SheepHeaderType::Happy;
    happy->HeaderText = "Thank you!";
    happy->ContextText = "Your coins are in your wallet.";
    happy->AcceptText = "Great";
    happy->AcceptAction = [] {};
    happy->AcceptButtonColor = QuorvexGames::Ramfold::Services::Configs::ButtonColor::blue;
    uiLoader->ShowPopup<Popups::DefaultDialogController>("Shop")->SetModel(happy);
    Shot("dialog_happy");
}

}  // namespace

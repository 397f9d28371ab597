/*
 * Boots a game over a temporary folder, swaps the store's file writer for one that can fail with
 * ENOSPC, and follows that failure up to the player's dialog and the run's exit code. The same
 * popup controller serves an ordinary purchase dialog and the save notice, so the test reads its
 * title to tell which of them is up. One flag, shared by reference with the writer, fills the disk
 * and later frees it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "app/ExitCodes.h"
#include "engine/Log/Log.h"
#include "engine/UI/Graphic.h"
#include "game/MVC_UI/Popups/DefaultDialogController.h"
#include "game/Services/DeviceData/DeviceDataService.h"
#include "game/Services/DeviceData/SaveFailureNotice.h"
#include "game/Services/UILoader/IUILoader.h"
#include "game/Services/User/IUserService.h"
#include "tests/app/BootedGame.h"
#include "tests/engine/StorageTempDir.h"

namespace {

using QuorvexGames::Ramfold::MVC::Popups::DefaultDialogController;
using QuorvexGames::Ramfold::MVC::Popups::DefaultDialogModel;
using QuorvexGames::Ramfold::Services::DeviceData::DeviceDataService;
using QuorvexGames::Ramfold::Services::DeviceData::SaveFailureNotice;
using QuorvexGames::Ramfold::Services::UILoader::IUILoader;
using QuorvexGames::Ramfold::Services::User::IUserService;

std::string Text(DefaultDialogController& dialog, const char* node) {
    return dialog.View()->GetNode().Find(node)->GetComponent<Engine::UI::Text>()->GetText();
}

}  // namespace

// The disk fills mid-session: the player is told once, in the dialog (after the one already up),
// the game keeps trying, and the run's exit code says that saves failed.
TEST(ExitCodes, AFullDiskIsToldOnceAndTheRunSaysSavesFailed) {
    // Locals are destroyed in reverse order, so the folder outlives the game and the writes of its
    // quit.
    StorageTesting::TempDir dir;
    Engine::Log::Capture log;
    bool full = false;  // before the game: its quit at the end still writes through the writer below
    AppTesting::BootedGame game;
    ASSERT_TRUE(game.Boot().IsCompletedSuccessfully());
    auto& container = game.host->Container();
    const auto store = container.Resolve<DeviceDataService>();
    const auto users = container.Resolve<IUserService>();
    auto* dialog = container.Resolve<IUILoader>()->GetPopup<DefaultDialogController>();
    ASSERT_NE(dialog, nullptr);
    const auto shown = [&] { return dialog->View()->GetNode().ActiveSelf(); };
    EXPECT_EQ(Ramfold::App::ExitCodeWithSaves(0, store->FailedSaves()), 0);

    // Another dialog is up: its callbacks must survive.
    bool otherAccepted = false;
    container.Resolve<IUILoader>()->ShowPopup<DefaultDialogController>("Shop");
    auto other = std::make_shared<DefaultDialogModel>();
    other->HeaderText = "Purchase cancelled";
    other->AcceptAction = [&] { otherAccepted = true; };
    dialog->SetModel(other);

    full = true;
    store->SetFileWriter([&](const std::filesystem::path& file, std::string_view content) {
        if (full) return Engine::Storage::Result{false, "cannot write " + file.string() + ": No space left", ENOSPC};
        return Engine::Storage::WriteFileAtomic(file, content);
    });
    // The flush reports the failure to its caller at once, while the notice has to wait: three
    // frames later the title is still the other dialog's.
    EXPECT_FALSE(users->FlushUserData());
    game.Frames(3);
    EXPECT_EQ(Text(*dialog, "Panel/Title"), "Purchase cancelled");
    // Accepting runs the first dialog's own action, which shows that the notice did not replace
    // its model. Only then may the notice come up.
    dialog->Accept();
    EXPECT_TRUE(otherAccepted);
    game.Frames(2);
    ASSERT_TRUE(shown());
    EXPECT_EQ(Text(*dialog, "Panel/Title"), SaveFailureNotice::HEADER_TEXT);
    EXPECT_EQ(Text(*dialog, "Panel/Message"), SaveFailureNotice::NO_SPACE_TEXT);
    dialog->Accept();

    users->GetData()->Profile()->Coins()->TryAdd(5);  // the auto-save fails too
    game.Frames(120);
    EXPECT_FALSE(users->FlushUserData());
    game.Frames(5);
    EXPECT_FALSE(shown()) << "told once a run";
    // At least three failures are expected: the first flush, the auto-save after the coin change
    // and the second flush. The bound is open because the auto-save may try more than once within
    // the 120 frames.
    const int failed = store->FailedSaves();
    EXPECT_GE(failed, 3);
    EXPECT_EQ(Ramfold::App::ExitCodeWithSaves(0, failed), Ramfold::App::EXIT_SAVES_FAILED);
    EXPECT_EQ(Ramfold::App::ExitCodeWithSaves(1, failed), 1) << "a failed script keeps its code";

    // The installed writer reads this flag on each call, so clearing it sends the next flush to
    // WriteFileAtomic.
    full = false;
    EXPECT_TRUE(users->FlushUserData());
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "DeviceData" / "UserData"));
}

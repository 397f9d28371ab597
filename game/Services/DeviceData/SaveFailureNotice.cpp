/*
 * Turns a failed save into a single dialog for the player. The store's event reaches OnSaveFailed,
 * which starts ShowWhenFree as a detached task; that waits for the dialog to be idle, then shows
 * and fills it. _pending holds off further failures while the task waits, and _told does so once
 * the player has seen the message.
 */
#include "game/Services/DeviceData/SaveFailureNotice.h"

#include <utility>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Popups/DefaultDialogController.h"
#include "game/MVC_UI/Popups/DefaultDialogModel.h"

namespace QuorvexGames::Ramfold::Services::DeviceData {
namespace {
using Dialog = MVC::Popups::DefaultDialogController;

// A dialog that is absent or not yet initialized counts as busy, so the wait goes on; View() is
// reached only after both tests.
bool IsFree(Dialog* dialog) {
    return dialog != nullptr && dialog->IsInitialized() && !dialog->View()->GetNode().ActiveSelf();
}
}  // namespace

SaveFailureNotice::SaveFailureNotice(std::shared_ptr<DeviceDataService> dataService,
                                     std::shared_ptr<UILoader::IUILoader> uiLoader)
    : _dataService(std::move(dataService)), _uiLoader(std::move(uiLoader)) {
    if (_dataService) {
        _saveFailed = _dataService->SaveFailed().Subscribe([this](const DataWriteResult& r) { OnSaveFailed(r); });
    }
}

// The waits in ShowWhenFree use this source's token and touch members when they resume, so they
// are cancelled before the members go.
SaveFailureNotice::~SaveFailureNotice() { _cancellationTokenSource.Cancel(); }

// Only NoSpace is taken along, by value, as the result may be gone when the dialog opens. The
// failure that starts the task therefore picks the text.
void SaveFailureNotice::OnSaveFailed(const DataWriteResult& result) {
    if (_pending || _told || !_uiLoader) return;
    _pending = true;
    // Not from inside the write: the caller may be in the middle of a reward or a quit.
    Engine::Tasks::Forget(ShowWhenFree(result.NoSpace));
}

Engine::Tasks::Task<void> SaveFailureNotice::ShowWhenFree(bool noSpace) {
    const auto token = _cancellationTokenSource.Token();
    auto frame = Engine::Tasks::NextFrame(token);
    co_await std::move(frame);
    auto free = Engine::Tasks::WaitUntil([this] { return IsFree(_uiLoader->GetPopup<Dialog>()); }, token);
    co_await std::move(free);

    auto* dialog = _uiLoader->ShowPopup<Dialog>(SOURCE);
    if (dialog == nullptr) co_return;
    auto model = std::make_shared<MVC::Popups::DefaultDialogModel>();
    model->SheepType = MVC::Popups::DefaultDialogModel::SheepHeaderType::Sad;
    model->HeaderText = HEADER_TEXT;
    model->ContextText = noSpace ? NO_SPACE_TEXT : OTHER_TEXT;
    model->AcceptText = ACCEPT_TEXT;
    model->AcceptAction = [] {};
    dialog->SetModel(std::move(model));
    _told = true;
    _pending = false;
    DebugManager::WriteLog("[SaveFailureNotice] the player was told that progress cannot be saved");
}

}  // namespace QuorvexGames::Ramfold::Services::DeviceData

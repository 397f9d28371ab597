/*
 * Task helpers that need no template: finished and cancelled tasks, cancellation turned into a
 * bool, and the log line for forgotten failures.
 */
#include "engine/Tasks/Task.h"

#include <string>

#include "engine/Log/Log.h"

namespace Engine::Tasks {

namespace Detail {
void LogForgottenFailure(const char* what) {
    Log::Error(std::string("[Tasks] Unhandled exception in a forgotten task: ") + what);
}
}  // namespace Detail

Task<void> CompletedTask() { co_return; }

Task<void> CanceledTask() {
    throw OperationCanceledException();
    // Never reached, but makes this a coroutine, so the exception is stored in the task.
    co_return;
}

Task<bool> SuppressCancellationThrow(Task<void> task) {
    try {
        co_await std::move(task);
    } catch (const OperationCanceledException&) {
        co_return true;
    }
    co_return false;
}

}  // namespace Engine::Tasks

/*
 * Logs the error when SwitchToWorker cannot enqueue and its coroutine stays put.
 */
#include "engine/Tasks/Threading.h"

#include "engine/Log/Log.h"

namespace Engine::Tasks::Detail {

void LogNoWorker() { Log::Error("[Tasks] Worker threads are shutting down; continuing on the calling thread"); }

}  // namespace Engine::Tasks::Detail

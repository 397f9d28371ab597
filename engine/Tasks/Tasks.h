#pragma once

// The whole awaitable-task library in one include.
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "engine/Tasks/TaskCompletionSource.h"
#include "engine/Tasks/Threading.h"
#include "engine/Tasks/Waits.h"
#include "engine/Tasks/WhenAll.h"

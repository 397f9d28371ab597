#pragma once

#include <optional>

#include "engine/Reactive/Event.h"
#include "engine/Sdk/Analytics.h"

namespace QuorvexGames::Ramfold::Services::Analytics {

// Start-up hook of the analytics SDK: run once before the first scene loads.
// Process-wide, no instances.
class FirebaseSDK {
public:
    FirebaseSDK() = delete;

    // Starts the dependency check and returns at once; the outcome arrives on
    // a later frame. Calls after the first are ignored.
    static void Init();
    static bool IsInited();
    static const std::optional<Engine::Sdk::AnalyticsApp>& FirebaseApp();
    // Raised once, right after IsInited became true; never after a failed check.
    static Engine::Reactive::Event<>& FirebaseInitCompleted();

    // Back to "not started", handlers dropped.
    static void ResetForTests();
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics

#pragma once

#include <functional>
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
    // True once the check has answered with a failure; final for the run.
    static bool HasFailed();
    static const std::optional<Engine::Sdk::AnalyticsApp>& FirebaseApp();
    // The notice raised once, right after IsInited became true; never after a failed check.
    // A handler that subscribes once it has been raised is called at once instead.
    [[nodiscard]] static Engine::Reactive::Event<>::Subscription FirebaseInitCompleted(std::function<void()> handler);

    // Back to "not started", handlers dropped.
    static void ResetForTests();
};

}  // namespace QuorvexGames::Ramfold::Services::Analytics

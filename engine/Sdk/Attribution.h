#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sdk/Analytics.h"

namespace Engine::Sdk {

// What the attribution SDK is started with; neither value is ever logged.
struct AttributionConfig {
    std::string DevKey;
    std::string AppId;
};

// Stand-in for the mobile attribution SDK: process-wide, like the vendor's.
// Each event is a name and a map of texts; once the SDK has started, it is
// kept in memory and written to the analytics event log (Analytics::SetLogPath)
// as one line with the source "appsflyer" and every value typed "text".
// Events sent before the start has answered wait for it; after a failed start
// they are dropped, with one error line. Main thread only.
class Attribution {
public:
    static constexpr std::size_t MAX_KEPT_EVENTS = 10000;

    Attribution() = delete;

    // The embedded default's settings: a local app, its key made up.
    static AttributionConfig EmbeddedConfig();

    // Answers on the next frame of the current frame loop (at once without one).
    // An empty developer key or app id fails the start. Calls after the first are ignored.
    static void Start(AttributionConfig config = EmbeddedConfig(), std::function<void(bool started)> done = {});
    static bool IsStarted();

    static void SendEvent(std::string_view name, const std::map<std::string, std::string>& values);

    // Events delivered since the start (or the last clear), oldest first.
    static std::vector<AnalyticsEvent> SentEvents();
    static void ClearSentEvents();

    // Test hooks.
    static void SetStartFailsForTests(bool fails);
    static void SetStartDelayFramesForTests(int frames);
    static void SetStartNeverAnswersForTests(bool never);
    // Forgets the start, events, waiting events and hooks.
    static void ResetForTests();
};

}  // namespace Engine::Sdk

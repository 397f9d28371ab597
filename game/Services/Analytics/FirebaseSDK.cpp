/*
 * One process-wide state records the start of the analytics SDK and its outcome. Init launches an
 * asynchronous check whose callback fills in that state and raises the notice, while the getters
 * only read it. A generation number ties each callback to the start that launched it.
 */
#include "game/Services/Analytics/FirebaseSDK.h"

#include <string>

#include "engine/Log/Log.h"

namespace QuorvexGames::Ramfold::Services::Analytics {
namespace {

struct HookState {
    bool started = false;
    bool inited = false;
    bool failed = false;
    // Raised by each reset, so a callback from before the reset can be told from a current one.
    unsigned generation = 0;
    std::optional<Engine::Sdk::AnalyticsApp> app;
    Engine::Reactive::Event<> completed;
};

HookState& State() {
    // Created on first use, so it does not depend on the order in which other static objects are
    // set up.
    static HookState state;
    return state;
}

}  // namespace

void FirebaseSDK::Init() {
    auto& s = State();
    if (s.started) return;
    s.started = true;
    const auto generation = s.generation;
    Engine::Sdk::Analytics::Initialize([generation](Engine::Sdk::DependencyStatus status) {
        auto& st = State();
        // An answer that belongs to a start before ResetForTests must not touch the new state:
        // launched at generation 0 and arriving at 1, it is dropped.
        if (generation != st.generation) return;
        // Straight to the engine log: these must show whatever the game's log switches say.
        if (status != Engine::Sdk::DependencyStatus::Available) {
            st.failed = true;
            Engine::Log::Error("Could not resolve all Firebase dependencies: " +
                               std::string(Engine::Sdk::DependencyStatusName(status)));
            return;
        }
        st.app = Engine::Sdk::Analytics::DefaultApp();
        Engine::Sdk::Analytics::SetReportUncaughtExceptionsAsFatal(true);
        // Set before the notice is raised, so handlers already see IsInited as true and the app in
        // place.
        st.inited = true;
        st.completed.Raise();
        Engine::Log::Info("FirebaseSDK => Was INITED :: FirebaseApp = " + st.app->ToString());
    });
}

bool FirebaseSDK::IsInited() { return State().inited; }
bool FirebaseSDK::HasFailed() { return State().failed; }
const std::optional<Engine::Sdk::AnalyticsApp>& FirebaseSDK::FirebaseApp() { return State().app; }

Engine::Reactive::Event<>::Subscription FirebaseSDK::FirebaseInitCompleted(std::function<void()> handler) {
    if (!handler) return {};
    // The notice is raised only once: a late subscriber would otherwise wait forever.
    if (State().inited) {
        handler();
        return {};
    }
    return State().completed.Subscribe(std::move(handler));
}

void FirebaseSDK::ResetForTests() {
    auto& s = State();
    s.started = false;
    s.inited = false;
    s.failed = false;
    // Increased rather than zeroed, otherwise a late callback would match again.
    ++s.generation;
    s.app.reset();
    s.completed.Clear();
}

}  // namespace QuorvexGames::Ramfold::Services::Analytics

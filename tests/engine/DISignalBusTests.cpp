/*
 * Checks the signal bus, which delivers a typed value to its subscribers inside the Fire call
 * itself. A signal type has to be declared before anyone can subscribe to it, and Subscribe
 * returns an id that Unsubscribe takes. The tests cover changes to the subscriber list during
 * delivery, undeclared types, and two containers whose buses are linked from child to parent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/DI/DiContainer.h"
#include "engine/DI/SignalBus.h"
#include "engine/Log/Log.h"

using Engine::DI::DiContainer;
using Engine::DI::SignalBus;
using Engine::DI::SignalSubscriptionId;

namespace {
struct Blocker {
    bool isBlocked = false;
};
// Empty types are enough, since the type itself identifies the signal.
struct Closed {};
struct SceneOnly {};
}  // namespace

TEST(SignalBus, SynchronousDeliveryAndQuietFiresWithoutListeners) {
    SignalBus bus;
    bus.Fire(Blocker{true});  // undeclared: nothing
    bus.DeclareSignal<Blocker>();
    bus.DeclareSignal<Closed>();
    bus.Fire<Closed>();  // nobody listens

    std::vector<bool> seen;
    int closed = 0;
    const auto id = bus.Subscribe<Blocker>([&](const Blocker& s) { seen.push_back(s.isBlocked); });
    bus.Subscribe<Closed>([&] { ++closed; });
    bus.Fire(Blocker{true});
    // Firing without an argument sends a default-constructed Blocker, which gives the false in
    // seen.
    bus.Fire<Blocker>();
    bus.Fire<Closed>();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(closed, 1);

    bus.Unsubscribe<Blocker>(id);
    // Repeated, unknown and wrongly typed ids must all be ignored without disturbing other
    // subscriptions.
    bus.Unsubscribe<Blocker>(id);
    bus.Unsubscribe<Blocker>(12345);
    bus.Unsubscribe<SceneOnly>(id);
    bus.Fire(Blocker{true});
    EXPECT_EQ(seen.size(), 2U);
}

TEST(SignalBus, SubscribeAndUnsubscribeInsideACallback) {
    SignalBus bus;
    bus.DeclareSignal<Closed>();
    std::vector<std::string> calls;
    SignalSubscriptionId second = 0;
    // Declared ahead of the lambda, which captures it by reference and reads it only during Fire,
    // after Subscribe has assigned it.
    SignalSubscriptionId first = 0;
    first = bus.Subscribe<Closed>([&] {
        calls.push_back("first");
        bus.Unsubscribe<Closed>(first);
        bus.Unsubscribe<Closed>(second);  // not yet run this round: skipped
        bus.Subscribe<Closed>([&] { calls.push_back("late"); });  // waits for the next fire
    });
    second = bus.Subscribe<Closed>([&] { calls.push_back("second"); });
    bus.Fire<Closed>();
    // By now first and second are both gone, so only the listener added in the first round runs.
    bus.Fire<Closed>();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(SignalBus, SubscribingToAnUndeclaredSignalIsLoggedAndHarmless) {
    SignalBus bus;
    Engine::Log::Capture capture;
    const auto id = bus.Subscribe<Closed>([] { FAIL(); });
    // Zero stands for no subscription, and passing it to Unsubscribe is harmless.
    EXPECT_EQ(id, 0U);
    bus.Unsubscribe<Closed>(id);
    EXPECT_EQ(capture.Errors().size(), 1U);
    EXPECT_NE(capture.Errors().front().find("Closed is not declared"), std::string::npos);
}

TEST(SignalBus, SceneContainerReachesProjectSignalsButNotTheOtherWay) {
    auto project = std::make_shared<DiContainer>();
    project->DeclareSignal<Blocker>();
    auto scene = project->CreateSubContainer();
    scene->DeclareSignal<SceneOnly>();
    auto projectBus = project->Resolve<SignalBus>();
    auto sceneBus = scene->Resolve<SignalBus>();
    ASSERT_NE(projectBus, sceneBus);

    int blocks = 0;
    int sceneSignals = 0;
    // The scene's bus does not declare Blocker, so the subscription lands on the project's bus. It
    // therefore hears fires from either side, two in total.
    const auto id = sceneBus->Subscribe<Blocker>([&](const Blocker&) { ++blocks; });
    // The returned handle ends the subscription through Dispose, with no id to keep.
    auto scoped = sceneBus->SubscribeScoped<SceneOnly>([&](const SceneOnly&) { ++sceneSignals; });
    sceneBus->Fire(Blocker{true});    // fired in the scene, heard by project listeners too
    projectBus->Fire(Blocker{false});
    projectBus->Fire<SceneOnly>();    // unknown to the project's bus
    sceneBus->Fire<SceneOnly>();
    EXPECT_EQ(blocks, 2);
    EXPECT_EQ(sceneSignals, 1);

    sceneBus->Unsubscribe<Blocker>(id);
    scoped.Dispose();
    projectBus->Fire(Blocker{true});
    sceneBus->Fire<SceneOnly>();
    EXPECT_EQ(blocks, 2);
    EXPECT_EQ(sceneSignals, 1);
    // Unsubscribing through the scene's bus removed the entry held by the project's bus.
    EXPECT_EQ(projectBus->SubscriberCount<Blocker>(), 0U);
}

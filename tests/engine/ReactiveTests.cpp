/*
 * Exercises the observer types: a property that replays its current value to a new subscriber, a
 * subject that does not, an event, and the disposables that end subscriptions. Callbacks append
 * what they receive to local vectors, so the exact sequence of deliveries can be compared. Much of
 * the work is re-entrant: a callback disposes its own subscription, subscribes again, sets the
 * value or destroys the source while a notification is still running. Those locals are captured by
 * reference and therefore have to outlive the subscriptions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Reactive/Disposable.h"
#include "engine/Reactive/Event.h"
#include "engine/Reactive/ReactiveProperty.h"
#include "engine/Reactive/Subject.h"

using Engine::Reactive::CompositeDisposable;
using Engine::Reactive::Disposable;
using Engine::Reactive::Event;
using Engine::Reactive::IReadOnlyReactiveProperty;
using Engine::Reactive::ReactiveProperty;
using Engine::Reactive::Subject;

TEST(ReactiveProperty, NewSubscriberGetsCurrentValueAndEqualValuesAreSuppressed) {
    ReactiveProperty<int> coins(5);
    const IReadOnlyReactiveProperty<int>& view = coins;
    std::vector<int> seen;
    auto sub = view.Subscribe([&](const int& v) { seen.push_back(v); });
    // Only three deliveries are expected: 5 as the replay on subscribing, 7 from the first change,
    // and 7 again from the forced call. This call and the second SetValue(7) store an equal value
    // and stay silent.
    coins.SetValue(5);
    coins.Value(7);
    coins.SetValue(7);
    coins.SetValueAndForceNotify(7);
    EXPECT_EQ(seen, (std::vector<int>{5, 7, 7}));
    EXPECT_EQ(view.Value(), 7);

    sub.Dispose();
    coins.SetValue(8);
    EXPECT_EQ(seen.size(), 3U);
}

TEST(ReactiveProperty, SubscriptionDisposedInsideItsOwnCallbackAndOthersStillRun) {
    ReactiveProperty<std::string> name("a");
    std::vector<std::string> first;
    std::vector<std::string> second;
    // Kept apart from the Subscribe call because the callback refers to it. The replay of "a" runs
    // inside Subscribe, before the assignment, so the callback touches the handle only for "b".
    Disposable firstSub;
    firstSub = name.Subscribe([&](const std::string& v) {
        first.push_back(v);
        if (v == "b") firstSub.Dispose();
    });
    auto secondSub = name.Subscribe([&](const std::string& v) { second.push_back(v); });
    name.SetValue("b");
    name.SetValue("c");
    EXPECT_EQ(first, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(second, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ReactiveProperty, SubscribingDuringNotificationGetsOnlyTheReplayThatRound) {
    ReactiveProperty<int> value(0);
    std::vector<int> late;
    Disposable lateSub;
    auto sub = value.Subscribe([&](const int& v) {
        // A default Disposable counts as disposed, which makes this condition true the first time.
        // The new observer gets 1 once, as its replay; if the running round also reached it, late
        // would be 1, 1, 2.
        if (v == 1 && lateSub.IsDisposed()) lateSub = value.Subscribe([&](const int& x) { late.push_back(x); });
    });
    value.SetValue(1);
    value.SetValue(2);
    EXPECT_EQ(late, (std::vector<int>{1, 2}));
}

TEST(ReactiveProperty, ValueSetFromAnObserverLeavesNobodyOnAStaleValue) {
    ReactiveProperty<int> value(0);
    std::vector<int> last(2, -1);
    auto clamp = value.Subscribe([&](const int& v) {
        last[0] = v;
        // The nested call notifies both observers with 10 while the round for 50 is still open. If
        // that outer round then went on to hand 50 to the watcher, last[1] would end on a value
        // the property no longer holds.
        if (v > 10) value.SetValue(10);
    });
    auto watcher = value.Subscribe([&](const int& v) { last[1] = v; });
    value.SetValue(50);
    EXPECT_EQ(value.Value(), 10);
    EXPECT_EQ(last, (std::vector<int>{10, 10}));
}

TEST(ReactiveProperty, ObserverDestroyingThePropertyEndsTheRoundSafely) {
    // A screen that closes itself (and its model) on a value change; ASan checks
    // that nothing reads the destroyed property afterwards.
    auto owner = std::make_unique<ReactiveProperty<std::string>>("idle");
    std::vector<std::string> seen;
    Disposable later;
    auto closer = owner->Subscribe([&](const std::string& v) {
        // Destroys the property while its own SetValue is still on the stack. The second observer
        // is next in line but must not be called, so it has seen only its replay of "idle".
        if (v == "closed") owner.reset();
    });
    later = owner->Subscribe([&](const std::string& v) { seen.push_back(v); });
    owner->SetValue("closed");
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"idle"}));
    // Both handles now refer to a property that is gone, and disposing them must still be
    // harmless.
    later.Dispose();
    closer.Dispose();
}

TEST(ReactiveProperty, SubscriptionOutlivingThePropertyIsSafe) {
    Disposable sub;
    {
        // The block ends the property's life first, so the handle outside it is disposed against a
        // source that no longer exists.
        ReactiveProperty<int> value(1);
        sub = value.Subscribe([](const int&) {});
    }
    sub.Dispose();
    SUCCEED();
}

TEST(Event, EveryHandlerOfARaiseRunsEvenIfOneDestroysTheEvent) {
    auto clicked = std::make_unique<Event<int>>();
    std::vector<int> seen;
    // Unlike the property, an event finishes the round it has begun: the second handler still
    // receives 3 after this one has destroyed the event.
    clicked->Add([&](int) { clicked.reset(); });
    clicked->Add([&](int v) { seen.push_back(v); });
    clicked->Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{3}));
}

TEST(Subject, DeliversWithoutReplayAndStopsAfterDispose) {
    Subject<int> shots;
    // Nobody is listening yet, so this value is lost; a later subscriber does not get it as a
    // replay.
    shots.OnNext(1);
    std::vector<int> seen;
    auto sub = shots.Subscribe([&](const int& v) { seen.push_back(v); });
    shots.OnNext(2);
    EXPECT_TRUE(shots.HasObservers());
    sub.Dispose();
    shots.OnNext(3);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_FALSE(shots.HasObservers());
}

TEST(Disposable, RunsOnceWhetherDisposedTwiceMovedOrDestroyed) {
    int runs = 0;
    {
        Disposable a([&] { ++runs; });
        a.Dispose();
        a.Dispose();
    }
    EXPECT_EQ(runs, 1);
    {
        Disposable a([&] { ++runs; });
        Disposable b = std::move(a);
        // The move left a without an action, so this does nothing; the action runs when b goes out
        // of scope and brings runs to 2.
        a.Dispose();
        EXPECT_EQ(runs, 1);
    }
    EXPECT_EQ(runs, 2);
    {
        Disposable a([&] { ++runs; });
        // The assignment runs the first action at once, taking runs from 2 to 3. The new action
        // runs at the end of the block and adds 10, giving 13.
        a = Disposable([&] { runs += 10; });  // replacing disposes the old action
        EXPECT_EQ(runs, 3);
    }
    EXPECT_EQ(runs, 13);
}

TEST(CompositeDisposable, DisposesAllInOrderAndLateAdditionsAtOnce) {
    std::vector<int> order;
    CompositeDisposable group;
    group.Add([&] { order.push_back(1); });
    // The temporary dies at the end of this statement, so AddTo has to take the action over;
    // otherwise 2 would be recorded before the group is disposed.
    Disposable([&] { order.push_back(2); }).AddTo(group);
    EXPECT_EQ(group.Count(), 2U);
    group.Dispose();
    group.Dispose();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // A disposed group runs a new item immediately and does not store it, which is why the count
    // stays 0.
    group.Add([&] { order.push_back(3); });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(group.Count(), 0U);
}

TEST(CompositeDisposable, ClearKeepsItUsableAndItemsMayAddDuringDispose) {
    std::vector<int> order;
    CompositeDisposable group;
    group.Add([&] { order.push_back(1); });
    // Clear runs the items it drops, so 1 is recorded here, but the group still accepts and holds
    // new ones.
    group.Clear();
    EXPECT_FALSE(group.IsDisposed());
    group.Add([&] {
        order.push_back(2);
        group.Add([&] { order.push_back(3); });  // arrives while disposing: disposed at once
    });
    group.Dispose();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(CompositeDisposable, DisposesSubscriptionsOnDestruction) {
    ReactiveProperty<int> value(0);
    int calls = 0;
    {
        CompositeDisposable group;
        // The replay of 0 and the change to 1 make two calls. The group's destructor then ends the
        // subscription, so the change to 2 is not seen.
        value.Subscribe([&](const int&) { ++calls; }).AddTo(group);
        value.SetValue(1);
    }
    value.SetValue(2);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(value.HasObservers());
}

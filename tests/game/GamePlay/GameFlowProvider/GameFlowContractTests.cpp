/*
 * Covers the contract around game events and the server provider. Events raised on the provider's
 * bus reach listeners in subscription order, before Raise returns, and listeners tell them apart
 * with As, which gives null for another class. The server provider supports just that bus: its
 * other operations throw, raise nothing and leave subscriptions in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GamePlay/GameFlowProvider/GameEvents.h"
#include "game/GamePlay/GameFlowProvider/NotImplementedError.h"
#include "game/GamePlay/GameFlowProvider/ServerGameFlowProvider.h"

namespace {

namespace GameFlow = QuorvexGames::Ramfold::GamePlay::GameFlow;
namespace Data = QuorvexGames::Ramfold::GamePlay::Data;
using GameFlow::As;
using GameFlow::GameEventPtr;

TEST(GameFlowEventsTest, ListenersRunInSubscriptionOrderDuringTheRaiseAndTellEventsApartByClass) {
    GameFlow::ServerGameFlowProvider provider;
    std::vector<std::string> seen;
    auto first = provider.EventBus().Subscribe([&](const GameEventPtr& e) {
        if (const auto* move = As<GameFlow::PlayerMove>(e)) seen.push_back("first move " + move->PlayerId);
        if (const auto* ended = As<GameFlow::MatchEnded>(e)) {
            seen.push_back(std::string("first ended ") + (ended->GameOverData.IsLeave ? "leave" : "play"));
        }
    });
    auto second = provider.EventBus().Subscribe([&](const GameEventPtr& e) {
        // This listener also receives events it has no use for; As returns null for a class that
        // does not match.
        EXPECT_EQ(As<GameFlow::ShotResult>(e), nullptr);
        if (As<GameFlow::PlayerMove>(e) != nullptr) seen.push_back("second move");
    });

    provider.EventBus().Raise(std::make_shared<const GameFlow::PlayerMove>("user", 10));
    // The result is checked right after Raise, with no loop stepped in between, so delivery has to
    // be synchronous.
    EXPECT_EQ(seen, (std::vector<std::string>{"first move user", "second move"}));

    Data::GameOverData result;
    result.IsLeave = true;
    provider.EventBus().Raise(std::make_shared<const GameFlow::MatchEnded>(result));
    // The second listener adds nothing for this event, so the last entry must come from the first.
    EXPECT_EQ(seen.back(), "first ended leave");

    // After disposal only the first listener may react to the next move.
    second.Dispose();
    seen.clear();
    provider.EventBus().Raise(std::make_shared<const GameFlow::PlayerMove>("bot", 10));
    EXPECT_EQ(seen, (std::vector<std::string>{"first move bot"}));
    EXPECT_EQ(As<GameFlow::StartSearch>(GameEventPtr{}), nullptr);
}

TEST(ServerGameFlowProviderTest, EveryOperationButTheSubscriptionFailsAsNotImplemented) {
    GameFlow::ServerGameFlowProvider provider;
    // Each call is wrapped so it can run inside EXPECT_THROW with its name in the trace. Results
    // are discarded, so Search must throw from the call itself; an error stored in a returned task
    // would go unnoticed.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"SetGameData", [&] { provider.SetGameData(std::make_shared<const Data::PreGameData>(), [] {}); }},
        {"GetOpponent", [&] { (void)provider.GetOpponent(); }},
        {"ApplyGameData", [&] { provider.ApplyGameData(); }},
        {"ClearGameData", [&] { provider.ClearGameData(); }},
        {"Search", [&] { (void)provider.Search(); }},
        {"StartGame", [&] { provider.StartGame(); }},
        {"StartPreGameCallout", [&] { provider.StartPreGameCallout(); }},
        {"PrepareCallout", [&] { provider.PrepareCallout(); }},
        {"Join", [&] { provider.Join("user"); }},
        {"Leave", [&] { provider.Leave("user"); }},
        {"Shot", [&] { provider.Shot("bot", {{0.0f, 0.0f}}, false); }},
        {"MatchEnded", [&] { provider.MatchEnded("user"); }},
        {"CancelSearch", [&] { provider.CancelSearch(); }},
        {"Dispose", [&] { provider.Dispose(); }},
    };
    int raised = 0;
    auto listener = provider.EventBus().Subscribe([&](const GameEventPtr&) { ++raised; });
    for (const auto& [name, call] : operations) {
        SCOPED_TRACE(name);
        EXPECT_THROW(call(), GameFlow::NotImplementedError);
        // The second call checks that code catching std::logic_error also handles this error, and
        // that repeating an operation fails in the same way.
        EXPECT_THROW(call(), std::logic_error);
    }
    EXPECT_EQ(raised, 0);
    // Dispose was among the calls, yet the listener is still subscribed because the operation
    // threw.
    EXPECT_EQ(provider.EventBus().Count(), 1u);
}

}  // namespace

/*
 * Sends pointer positions through the drag facade and checks that its start, drag and end signals
 * pass them on only while IsActive is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/MVC_UI/Screens/Game/Match/MatchDragNDropFacade.h"

namespace {

using QuorvexGames::Ramfold::MVC::Screens::Game::Match::MatchDragNDropFacade;
using Engine::Scene::Vec2;

TEST(MatchDragNDropFacade, RelaysEachPointerPhaseOnlyWhileActive) {
    MatchDragNDropFacade facade;
    std::vector<std::string> calls;
    auto s1 = facade.DragStart.Subscribe([&](Vec2 p) { calls.push_back("start " + std::to_string(int(p.X)) + "," + std::to_string(int(p.Y))); });
    auto s2 = facade.Drag.Subscribe([&](Vec2 p) { calls.push_back("drag " + std::to_string(int(p.X))); });
    auto s3 = facade.DragEnd.Subscribe([&](Vec2 p) { calls.push_back("end " + std::to_string(int(p.X))); });

    ASSERT_TRUE(facade.IsActive);
    facade.StartDrag({1, 2});
    facade.Dragging({3, 0});
    facade.EndDrag({4, 0});
    // The three calls made while inactive are dropped, not queued: positions 5, 6 and 7 do not
    // turn up after the switch back.
    facade.IsActive = false;
    facade.StartDrag({5, 0});
    facade.Dragging({6, 0});
    facade.EndDrag({7, 0});
    facade.IsActive = true;
    // An end is relayed even without a start before it, so listeners must cope with one.
    facade.EndDrag({8, 0});

    EXPECT_EQ(calls, (std::vector<std::string>{"start 1,2", "drag 3", "end 4", "end 8"}));
}

}  // namespace

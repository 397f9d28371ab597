/*
 * A test fixture that gives each test its own temporary folder with two seed files, and builds the
 * live-ops SDK over that folder. The SDK answers through callbacks, so Await starts a call, steps
 * the manual loop until the answer is in, and hands it back as a plain value. InitOk and
 * CreateActive are built on Await and cover the usual opening steps of a test. SDKs made by one
 * test share the same data folder and settings.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/LiveOps/EmbeddedLiveOpsSdk.h"

namespace LiveOpsTest {

namespace fs = std::filesystem;
using namespace Engine::Sdk::LiveOps;

inline constexpr const char* GAME_ID = "0f8e2b1c-3d4a-4b5c-9d6e-7f8091a2b3c4";
inline constexpr const char* GAME_TOKEN = "TestToken0123456789abcde";

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A back end over a fresh temporary folder, on a manual-clock loop.
class LiveOpsFixture : public ::testing::Test {
protected:
    LiveOpsFixture() : _scope(loop) {
        std::random_device rd;
        root = fs::temp_directory_path() / ("ramfold-liveops-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(root / "seed");
        WriteText(root / "seed" / "stars.json",
                  R"({"key":"winstarspercentsge","version":1,"configuration_name":"stars_a",
                      "records":[{"$type":"winstarspercentsge","BarNumber":1,"FirstStarLimit":0.3}]})");
        WriteText(root / "seed" / "rewards.json",
                  R"([{"key":"WinRewardsConfig","version":1,"configuration_name":"rewards_a",
                       "records":[{"$type":"WinRewardsConfig","BarNumber":1},{"$type":"WinRewardsConfig","BarNumber":2}]},
                      {"key":"WinRewardsConfig","version":2,"configuration_name":"rewards_v2","records":[]}])");
    }
    ~LiveOpsFixture() override {
        std::error_code ec;
        // The error_code form reports a failed removal instead of throwing, which a destructor
        // must not do.
        fs::remove_all(root, ec);
    }

    BackendSettings Settings() const {
        BackendSettings s;
        s.GameId = GAME_ID;
        s.GameToken = GAME_TOKEN;
        s.SeedFolder = root / "seed";
        return s;
    }
    fs::path DataDir() const { return root / "data"; }
    fs::path BackendDir() const { return DataDir() / LiveOpsBackend::FOLDER_NAME; }

    std::unique_ptr<EmbeddedLiveOpsSdk> MakeSdk(std::function<bool()> isOnline = {}) {
        return std::make_unique<EmbeddedLiveOpsSdk>(DataDir(), Settings(), std::move(isOnline));
    }

    static InitSettings Init(std::string id = GAME_ID, std::string token = GAME_TOKEN) {
        InitSettings s;
        s.Secrets = {std::move(id), std::move(token), true};
        return s;
    }

    // Runs frames until the callback has answered (at most `maxMs` of loop time).
    template <typename T, typename Start>
    std::optional<Result<T>> Await(Start start, double maxMs = 1000.0) {
        // The callback shares ownership of the slot, so an answer that comes after Await gave up
        // still writes to live memory.
        auto slot = std::make_shared<std::optional<Result<T>>>();
        start([slot](Result<T> r) { *slot = std::move(r); });
        // The slot is checked before each step, so an answer given inside the call costs no frame.
        // The default 1000 ms allows about 60 steps of 16.7 ms.
        for (double t = 0; t < maxMs && !slot->has_value(); t += 1000.0 / 60.0) loop.Step(1.0 / 60.0);
        return *slot;
    }

    void InitOk(EmbeddedLiveOpsSdk& sdk) {
        // ASSERT_TRUE returns from this helper, not from the test that called it.
        auto r = Await<Done>([&](auto cb) { sdk.Initialize(Init(), cb); });
        ASSERT_TRUE(r && r->Ok) << (r ? r->Error : "no answer");
    }

    std::string CreateActive(EmbeddedLiveOpsSdk& sdk, PlayerIds ids = {}) {
        auto r = Await<std::string>([&](auto cb) { sdk.CreatePlayer(ids, false, cb); });
        EXPECT_TRUE(r && r->Ok);
        if (!r || !r->Ok) return {};
        sdk.SetPlayerId(r->Value);
        return r->Value;
    }

    // Declared before _scope, which is built on it, and so destroyed after it.
    Engine::Loop::FrameLoop loop{true};
    fs::path root;

private:
    Engine::Loop::ScopedCurrentLoop _scope;
};

}  // namespace LiveOpsTest

/*
 * Loads ping targets from the shipped settings and from small JSON files written to the temp
 * directory: a good file yields its own list, while a malformed or missing one yields DEFAULTS.
 * The calling test removes what WriteTemp wrote. A Log::Capture placed before a load collects what
 * that load logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Net/NetworkSettings.h"

using Engine::Net::NetworkSettings;

namespace {

const std::vector<std::string> DEFAULTS{"1.1.1.1", "8.8.8.8", "9.9.9.9"};

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before the caller loads it.
std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / ("ramfold-net-" + name + ".json");
    std::ofstream(path) << text;
    return path;
}

TEST(NetworkSettings, ShippedFileHoldsThreeTargets) {
    Engine::Log::Capture log;
    const auto settings = NetworkSettings::Load();
    EXPECT_EQ(settings.pingTargets.size(), NetworkSettings::PING_TARGET_COUNT);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(NetworkSettings, ReadsTheTargets) {
    const auto path = WriteTemp("good", R"({"pingTargets": ["10.0.0.1", "10.0.0.2", "10.0.0.3"]})");
    EXPECT_EQ(NetworkSettings::LoadFrom(path).pingTargets,
              (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "10.0.0.3"}));
    std::filesystem::remove(path);
}

TEST(NetworkSettings, BadFilesAreLoggedAndGiveTheDefaults) {
    // Each name doubles as part of the file name and as the failure label. One bad entry rejects
    // the whole list: the two good addresses beside "dns.google" are not kept.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not-json", "{pingTargets"},
        {"no-list", R"({"targets": []})"},
        {"not-a-list", R"({"pingTargets": "1.1.1.1"})"},
        {"two", R"({"pingTargets": ["1.1.1.1", "8.8.8.8"]})"},
        {"host-name", R"({"pingTargets": ["1.1.1.1", "dns.google", "9.9.9.9"]})"},
        {"number", R"({"pingTargets": ["1.1.1.1", 8, "9.9.9.9"]})"},
        {"ipv6", R"({"pingTargets": ["1.1.1.1", "::1", "9.9.9.9"]})"},
    };
    for (const auto& [name, text] : cases) {
        // A fresh capture per case keeps the count at one error, however many cases ran before.
        Engine::Log::Capture log;
        const auto path = WriteTemp(name, text);
        EXPECT_EQ(NetworkSettings::LoadFrom(path).pingTargets, DEFAULTS) << name;
        EXPECT_EQ(log.Errors().size(), 1U) << name;
        std::filesystem::remove(path);
    }
    Engine::Log::Capture log;
    EXPECT_EQ(NetworkSettings::LoadFrom("/nonexistent/ramfold/network.json").pingTargets, DEFAULTS);
    EXPECT_TRUE(log.Contains("cannot be read"));
}

}  // namespace

#include <gtest/gtest.h>

#include "app/AppOptions.h"

using Ramfold::App::ParseArguments;

TEST(AppOptions, ParsesEveryFlag) {
    auto r = ParseArguments({"--data-dir", "/tmp/p", "--headless", "--frames", "30", "--screenshot", "a.png", "--env", "Dev"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.dataDir, "/tmp/p");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.screenshot, "a.png");
    EXPECT_EQ(r.options.env, "Dev");
}

TEST(AppOptions, RefusesUnusableCommandLines) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "x"}, {"--frames", "-3"}, {"--frames", "5x"}, {"--env", "Staging"}, {"--bogus"}, {"--data-dir"}};
    for (const auto& args : bad) {
        EXPECT_NE(ParseArguments(args).error, "") << args[0];
    }
}

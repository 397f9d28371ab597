/*
 * Checks the command line at two levels: ParseArguments for the options and error text it returns,
 * and RunApp for the exit code, the message on stderr and the absence of a data folder. RunApp is
 * called inside the test process, with stderr captured around each call. Bad command lines sit in
 * a table, so a new one needs just a row with its arguments and a piece of the expected message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/RunApp.h"
#include "tests/engine/StorageTempDir.h"

using Ramfold::App::ParseArguments;

TEST(AppOptions, ParsesEveryFlag) {
    StorageTesting::TempDir dir;
    const std::string script = (dir.Path() / "run.txt").string();
    // The script must really exist, as a file that can't be read is an error of its own.
    StorageTesting::WriteRaw(script, "quit\n");
    auto r = ParseArguments({"--data-dir", "/tmp/p", "--headless", "--frames", "30", "--screenshot", "a.png", "--env", "Dev",
                             "--size", "720x1280", "--safe-area", "0,88.5,0,34", "--draw-every-frame"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.drawEveryFrame);
    EXPECT_EQ(r.options.dataDir, "/tmp/p");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.screenshot, "a.png");
    EXPECT_EQ(r.options.env, "Dev");
    // Stops here if the size is missing, since reading an empty optional is undefined.
    ASSERT_TRUE(r.options.size.has_value());
    EXPECT_EQ(r.options.size->Width, 720);
    EXPECT_EQ(r.options.size->Height, 1280);
    ASSERT_TRUE(r.options.safeArea.has_value());
    // The order is left, top, right, bottom, so in 0,88.5,0,34 the top is 88.5 and the bottom 34.
    EXPECT_FLOAT_EQ(r.options.safeArea->Top, 88.5F);
    EXPECT_FLOAT_EQ(r.options.safeArea->Bottom, 34.0F);

    // Parsed separately because --script and --frames refuse each other; it also shows the
    // defaults of flags that aren't given.
    r = ParseArguments({"--script", script});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.script, script);
    EXPECT_FALSE(r.options.headless) << "a window is the default";
    EXPECT_FALSE(r.options.size.has_value());
    EXPECT_FALSE(r.options.drawEveryFrame);
}

// Each unusable command line names the flag at fault, and the run ends with exit
// code 2 before anything starts (no data folder is made).
TEST(AppOptions, RefusesUnusableCommandLinesWithAClearErrorAndExitCode2) {
    StorageTesting::TempDir dir;
    const std::string script = (dir.Path() / "run.txt").string();
    StorageTesting::WriteRaw(script, "quit\n");
    // Only a path at this point; nothing in the test creates it, so its existence at the end means
    // a refused run went too far.
    const std::string data = (dir.Path() / "data").string();
    struct Case {
        std::vector<std::string> args;
        // A part of the message, searched for in both the parser's error and the printed text.
        const char* says;
    };
    const Case cases[] = {
        {{"--size", "0x0"}, "--size is WIDTHxHEIGHT"},
        {{"--size", "abc"}, "not \"abc\""},
        {{"--size", "540x"}, "--size"},
        {{"--size", "-540x960"}, "--size"},
        {{"--size", "99999x99999"}, "at most 8192"},
        {{"--size"}, "--size needs a value"},
        {{"--safe-area", "0,88,0"}, "--safe-area is LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "0,88,0,34,5"}, "--safe-area"},
        {{"--safe-area", "a,b,c,d"}, "--safe-area"},
        {{"--safe-area", "0,-88,0,0"}, "none negative"},
        {{"--script", (dir.Path() / "missing.txt").string()}, "missing.txt: the file cannot be read"},
        {{"--script", dir.Path().string() + "/"}, "cannot be read"},
        {{"--script"}, "--script needs a value"},
        {{"--script", script, "--frames", "5"}, "do not go together"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "x"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "5x"}, "--frames"},
        {{"--env", "Staging"}, "--env is Prod or Dev"},
        {{"--bogus"}, "unknown argument: --bogus"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a folder name"},
    };
    for (const auto& c : cases) {
        // Label for failures: the flag and its first value, if it has one.
        const std::string shown = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        EXPECT_NE(ParseArguments(c.args).error.find(c.says), std::string::npos)
            << shown << " gave: " << ParseArguments(c.args).error;
        auto args = c.args;
        // Goes in front so that a row such as {"--frames"} still ends the command line; anything
        // placed after it would be taken as its value.
        args.insert(args.begin(), {"--headless", "--data-dir", data});
        // Captured anew for each case, so one case's message can't satisfy the next.
        testing::internal::CaptureStderr();
        const int code = Ramfold::App::RunApp(args);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << shown;
        EXPECT_NE(printed.find(c.says), std::string::npos) << shown << " printed: " << printed;
    }
    EXPECT_FALSE(std::filesystem::exists(data));
}

// Faulty steps are all reported with their lines, before anything starts.
TEST(AppOptions, AScriptWithFaultyLinesEndsTheRunBeforeItStarts) {
    StorageTesting::TempDir dir;
    const std::string script = (dir.Path() / "broken.txt").string();
    StorageTesting::WriteRaw(script, "wait 2s\ntap\nwait forever\nquit\n");
    const std::string data = (dir.Path() / "data").string();
    testing::internal::CaptureStderr();
    const int code = Ramfold::App::RunApp({"--headless", "--script", script, "--data-dir", data});
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(printed.find("broken.txt:2:"), std::string::npos) << printed;
    EXPECT_NE(printed.find("broken.txt:3:"), std::string::npos) << printed;
    EXPECT_FALSE(std::filesystem::exists(data));
}

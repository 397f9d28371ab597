/*
 * Plays one match through the whole app in forked child processes, then checks the analytics log
 * the run left on disk. RunGame is called twice on one data folder: the first run creates a
 * player, the saved data is then seeded, and the second run plays the tap script. Each log line is
 * parsed, its parameter types are checked, and the event goes into a list by its source. The two
 * lists are then checked by different rules, with Keys giving the parameter order and Param a
 * single parameter.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunApp.h"
#include "engine/Log/Log.h"
#include "tests/app/SeededPlayer.h"
#include "tests/engine/StorageTempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The whole run in a child, as `ramfold ARGS` from `folder`, so the SDKs' statics stay its own.
int RunGame(const fs::path& folder, const std::vector<std::string>& args) {
    // Anything still buffered would be copied by the fork and written a second time when the child
    // flushes.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The console file is truncated on each run, so a failed exit code check prints the output
        // of that run alone.
        const int fd = ::open((folder / "console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        if (::chdir(folder.c_str()) != 0) ::_exit(97);
        const int code = Ramfold::App::RunApp(args);
        // _exit neither flushes stdio nor runs exit handlers: the output must be flushed by hand,
        // and the child's copy of the test program doesn't go through its own shutdown.
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which can't pass for the expected 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Names in logged order with duplicates kept, since the checks below compare positions and counts.
std::vector<std::string> Keys(const json& event) {
    std::vector<std::string> keys;
    for (const auto& p : event["params"]) keys.push_back(p["name"]);
    return keys;
}

// Gives the first parameter of that name, or a null that is static so the returned reference stays
// valid. Reading ["value"] from that const null throws, which fails the test; for an optional
// parameter, ask is_null() first.
const json& Param(const json& event, const std::string& key) {
    static const json missing;
    for (const auto& p : event["params"]) {
        if (p["name"] == key) return p;
    }
    return missing;
}

// Looks for capitals only, so digits, underscores and an empty text pass.
bool IsLower(const std::string& text) {
    for (const char c : text) {
        if (std::isupper(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The order matters: Firebase events must begin with these keys in exactly this sequence.
const std::vector<std::string> FIREBASE_COMMON{"quorvex_user_id", "kinoa_user_id", "coins_balance", "sheep_balance",
                                               "player_level"};

// One whole loop by taps (menu, match, game over, menu) read back from the event log: both
// senders, their event names, parameter keys and types, and the common parameters.
TEST(AnalyticsLog, AWholeLoopLeavesBothSourcesEventsInTheLog) {
    StorageTesting::TempDir dir;
    const auto script = fs::path(RAMFOLD_CONTENT_DIR).parent_path() / "tests" / "scripts" / "match-by-taps.txt";
    const auto data = dir.Path() / "data";
    // As the scripted run itself: a seeding start makes the player, the script's seed takes it past the tutorial.
    StorageTesting::WriteRaw(dir.Path() / "seed.txt", AppTesting::SEEDING_START_SCRIPT);
    ASSERT_EQ(RunGame(dir.Path(), {"--headless", "--script", (dir.Path() / "seed.txt").string(), "--data-dir",
                                   data.string()}),
              0)
        << StorageTesting::ReadRaw(dir.Path() / "console.txt");
    // Swaps the extension, so match-by-taps.txt leads to match-by-taps.seed.json beside it.
    std::ifstream seedFile(fs::path(script).replace_extension(".seed.json"));
    AppTesting::SeedSavedPlayer(data, json::parse(seedFile));
    ASSERT_EQ(RunGame(dir.Path(), {"--headless", "--script", script.string(), "--data-dir", data.string()}), 0)
        << StorageTesting::ReadRaw(dir.Path() / "console.txt");

    std::ifstream in(data / "analytics" / "events.jsonl");
    std::vector<json> firebase;
    std::vector<json> appsflyer;
    for (std::string line; std::getline(in, line);) {
        auto event = json::parse(line);
        ASSERT_TRUE(event["params"].is_array()) << line;
        for (const auto& p : event["params"]) {
            const std::string type = p["type"];
            // The parser tells 5 from 5.0: a "num" logged as 5 reads back as an integer and fails
            // here.
            const bool matches = (type == "text" && p["value"].is_string()) ||
                                 (type == "int" && p["value"].is_number_integer()) ||
                                 (type == "num" && p["value"].is_number_float());
            EXPECT_TRUE(matches) << line;
        }
        if (event["source"] == "firebase") firebase.push_back(std::move(event));
        else if (event["source"] == "appsflyer") appsflyer.push_back(std::move(event));
        else ADD_FAILURE() << "unknown source: " << line;
    }

    std::string userId;
    std::set<std::string> shown;
    int endgames = 0;
    for (const auto& e : firebase) {
        const std::string name = e["event"];
        // Other Firebase events are let through with only the type check above.
        if (name != "impression" && name != "click" && name != "balance_change" && name != "endgame") continue;
        SCOPED_TRACE(e.dump());
        const auto keys = Keys(e);
        // Has to stop the test when keys are too few, because std::equal below reads five of them
        // without a bound.
        ASSERT_GE(keys.size(), FIREBASE_COMMON.size());
        EXPECT_TRUE(std::equal(FIREBASE_COMMON.begin(), FIREBASE_COMMON.end(), keys.begin()));
        EXPECT_EQ(Param(e, "quorvex_user_id")["value"], Param(e, "kinoa_user_id")["value"]);
        EXPECT_EQ(Param(e, "coins_balance")["type"], "int");
        // The first event checked sets the id; later ones, and the AppsFlyer event, must carry the
        // same. An id that stays empty is caught at the end.
        if (userId.empty()) userId = Param(e, "quorvex_user_id")["value"];
        EXPECT_EQ(Param(e, "quorvex_user_id")["value"], userId);
        if (name == "impression") {
            // The five common keys plus shown_object and source.
            EXPECT_EQ(keys.size(), 7U);
            const std::string object = Param(e, "shown_object")["value"];
            EXPECT_TRUE(IsLower(object) && IsLower(Param(e, "source")["value"]));
            shown.insert(object);
        } else if (name == "click") {
            EXPECT_TRUE(IsLower(Param(e, "clicked_object")["value"]));
        } else if (name == "balance_change") {
            EXPECT_TRUE(IsLower(Param(e, "currency")["value"]) && IsLower(Param(e, "reason")["value"]));
            EXPECT_EQ(Param(e, "added_amount")["type"], "int");
        } else {
            ++endgames;
            const std::vector<std::string> head{
                "required_sheep", "free_tiles",    "total_tiles",  "is_win",          "sheep_balance_start",
                "sheep_balance_lost", "surviving_sheep", "moves", "hitting_moves", "opponent_id",
                "duration",       "formations",    "coins_gained", "stars_awarded",   "match_id",
                "is_first_turn_start", "is_game_start_callout"};
            // 5 common keys and 17 from head make at least 22; with fewer, the comparison from
            // position 5 would run past the end.
            ASSERT_GE(keys.size(), FIREBASE_COMMON.size() + head.size());
            EXPECT_TRUE(std::equal(head.begin(), head.end(), keys.begin() + 5));
            for (const char* truth : {"is_win", "is_first_turn_start", "is_game_start_callout"}) {
                const std::string v = Param(e, truth)["value"];
                EXPECT_TRUE(v == "True" || v == "False") << truth << " = " << v;
            }
            // Booster groups come in threes, each only with a cap of at least 1.
            EXPECT_EQ((keys.size() - 5 - head.size()) % 3, 0U);
            for (const char* group : {"trimmer_strike", "blade_runner", "mowmentum"}) {
                const auto& cap = Param(e, std::string(group) + "_booster_cap");
                if (!cap.is_null()) EXPECT_GE(cap["value"].get<int>(), 1) << group;
            }
        }
    }
    EXPECT_EQ(endgames, 1);
    // A set holds the objects, so neither the order of the screens nor repeated impressions
    // matter.
    EXPECT_TRUE(shown.count("lobby") && shown.count("pregame") && shown.count("vs_screen") && shown.count("game") &&
                shown.count("end_game"));

    ASSERT_EQ(appsflyer.size(), 1U);
    EXPECT_EQ(appsflyer[0]["event"], "game_played");
    // The AppsFlyer event lists the same five keys alphabetically, from coins_balance to
    // sheep_balance, so a sorted copy is compared.
    std::vector<std::string> common = FIREBASE_COMMON;
    std::sort(common.begin(), common.end());
    EXPECT_EQ(Keys(appsflyer[0]), common);  // nothing but the five, all texts
    EXPECT_EQ(Param(appsflyer[0], "quorvex_user_id")["value"], userId);
    EXPECT_FALSE(userId.empty());
}

}  // namespace

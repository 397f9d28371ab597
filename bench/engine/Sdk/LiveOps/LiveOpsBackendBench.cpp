/*
 * Times the local live-ops back end on real folders: a whole game start, a single recorded event
 * and an account lookup. Profile builds a folder with a chosen amount of history once;
 * BM_BackendStart copies it afresh for each iteration and hands the copy to StartOnce, which
 * writes to it. The other two fill a fresh folder before the clock starts. A backend is closed
 * before its folder is copied or deleted, which is what the inner blocks are for.
 */
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>

#include "engine/Log/Log.h"
#include "engine/Sdk/LiveOps/LiveOpsBackend.h"
#include "engine/Sdk/LiveOps/LiveOpsSettings.h"

namespace {
namespace fs = std::filesystem;
using Engine::Sdk::LiveOps::BackendSettings;
using Engine::Sdk::LiveOps::DownloadRequest;
using Engine::Sdk::LiveOps::LiveOpsBackend;
using Engine::Sdk::LiveOps::PlayerIds;
using nlohmann::json;

// Only makes up a name, from two random numbers; the folder is created later by whoever writes to
// it.
fs::path FreshFolder() {
    std::random_device rd;
    return fs::temp_directory_path() / ("ramfold-liveops-bench-" + std::to_string(rd()) + std::to_string(rd()));
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Built on the first call and shared after that, so callers get a reference that stays valid to
// the end of the program.
const json& GameState() {
    static const json state = {
        {"name", "Ann"},
        {"flock", {{"amount", 12}, {"max_size", 20}, {"lifetime_sheep", 340}}},
        {"inventory", {{"coins", 1200}, {"coins_limit", 5000}, {"booster_inventory", json::array({{{"BoosterID", 1}, {"Amount", 3}}})}}},
        {"progression", {{"level", 14}, {"level_stars", 61}, {"bar_stars", 2}}},
        {"statistic", {{"total_played_games", 130}, {"win_games", 77}}},
        {"tutorial", {{"step_id", 9}}}};
    return state;
}

// What one start of the game asks of the back end: open it, find the account,
// read the state, open the session (state and event) and download every key.
void StartOnce(const fs::path& folder, const BackendSettings& settings, const std::vector<DownloadRequest>& requests) {
    // The backend lives only inside this call, so opening and closing it are part of the measured
    // start. Failures throw instead of returning early, as a start that gave up halfway would look
    // like a fast one.
    LiveOpsBackend backend(folder, settings);
    std::string error;
    PlayerIds search;
    // Must match the id Profile gives its account, or the search finds nothing and the start
    // throws.
    search.NativeId = "device-1";
    const auto accounts = backend.FindRelatedAccounts(search, error);
    if (!accounts || accounts->empty()) throw std::runtime_error("no account: " + error);
    const std::string id = accounts->back().Ids.PlayerId;
    const auto state = backend.PlayerState(id);
    // Writes back the state just read, so the store is paid for although nothing in it changes.
    if (!state || !backend.StorePlayerState(id, *state, error)) throw std::runtime_error("state: " + error);
    if (!backend.RecordEvent({{"type", "start_session"}, {"event_id", "e"}, {"player_id", id}, {"received_at", NowMs()}}, error)) {
        throw std::runtime_error("event: " + error);
    }
    benchmark::DoNotOptimize(backend.Download(requests));
}

// A profile whose back end has seen `starts` starts: an account, and per start
// a session event and a state update as an event with the state.
// Made once per run and removed at its end.
struct Profiles {
    std::map<int, fs::path> Made;
    ~Profiles() {
        // The error code overload is used because an exception must not leave a destructor.
        std::error_code ec;
        for (const auto& [starts, folder] : Made) fs::remove_all(folder, ec);
    }
};

const fs::path& Profile(int starts) {
    static Profiles profiles;
    auto& made = profiles.Made;
    // The library may call a benchmark function several times to settle the iteration count;
    // keeping the folder by its number of starts avoids rebuilding 5000 of them each time. Adding
    // to a std::map does not move its entries, so references handed out earlier stay valid.
    if (const auto it = made.find(starts); it != made.end()) return it->second;
    const fs::path folder = FreshFolder();
    const auto settings = Engine::Sdk::LiveOps::LoadBackendSettings(Engine::Sdk::LiveOps::ContentDir());
    {
        LiveOpsBackend backend(folder, settings);
        std::string error;
        PlayerIds ids;
        ids.NativeId = "device-1";
        const auto id = backend.CreatePlayer(ids, false, error);
        if (!id) throw std::runtime_error("create: " + error);
        const std::int64_t now = NowMs();
        for (int i = 0; i < starts; ++i) {
            // Spaces the starts a minute apart and ends a minute before now. With 5000 starts the
            // first lies 5000 minutes back, about three and a half days, and each state update
            // follows its session by one second.
            const std::int64_t at = now - static_cast<std::int64_t>(starts - i) * 60000;
            backend.RecordEvent({{"type", "start_session"}, {"event_id", std::to_string(i)}, {"player_id", *id}, {"received_at", at}}, error);
            backend.RecordEvent({{"type", "custom"}, {"name", "player_update"}, {"parameters", json::object()},
                                 {"with_state", true}, {"player_id", *id}, {"received_at", at + 1000}},
                                error);
        }
        // Stored last, so the finished profile holds a filled state for StartOnce to read.
        backend.StorePlayerState(*id, GameState(), error);
    }
    return made.emplace(starts, folder).first->second;
}

std::vector<DownloadRequest> AllKeys(const BackendSettings& settings) {
    std::vector<DownloadRequest> requests;
    for (const auto& seed : Engine::Sdk::LiveOps::LoadConfigurationSeed(settings.SeedFolder)) {
        // Asks for each key at the version the seed gives, so the request list follows the content
        // folder.
        requests.push_back({seed.Key, seed.Version, false});
    }
    return requests;
}

// The copy's pages reach the disk before the clock runs, so a start's own
// syncs do not pay for writing the copy.
void CopyToDisk(const fs::path& from, const fs::path& to) {
    fs::copy(from, to, fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(to)) {
        if (!e.is_regular_file()) continue;
        // fsync needs only an open descriptor, so read access is enough. A file that cannot be
        // opened is passed over, which affects the timing but not the copy.
        const int fd = ::open(e.path().c_str(), O_RDONLY);
        if (fd < 0) continue;
        ::fsync(fd);
        ::close(fd);
    }
}

// A start of a profile with `range(0)` starts behind it, each from the same copy.
void BM_BackendStart(benchmark::State& state) {
    // Log lines written to the terminal would otherwise be part of the timing.
    Engine::Log::SetStderrEnabled(false);
    const auto settings = Engine::Sdk::LiveOps::LoadBackendSettings(Engine::Sdk::LiveOps::ContentDir());
    const auto requests = AllKeys(settings);
    const fs::path& profile = Profile(static_cast<int>(state.range(0)));
    const fs::path work = FreshFolder();
    for (auto _ : state) {
        state.PauseTiming();
        // Each start adds an event and stores a state, so without a new copy the history would
        // grow with the iterations. The old folder has to go first, because fs::copy without an
        // overwrite option fails on files that already exist. On the first pass there is nothing
        // to remove, which is no error.
        fs::remove_all(work);
        CopyToDisk(profile, work);
        state.ResumeTiming();
        StartOnce(work, settings, requests);
    }
    fs::remove_all(work);
}
BENCHMARK(BM_BackendStart)->Arg(1)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RecordEvent(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    const fs::path folder = FreshFolder();
    {
        LiveOpsBackend backend(folder, BackendSettings{});
        const json event = {{"type", "custom"}, {"name", "game_played"},
                            {"parameters", {{"result", "win"}, {"turns", 12}}}, {"player_id", "p"}};
        std::string error;
        // The argument is the number of events already stored when the clock starts. Each timed
        // iteration adds one more, so the log keeps growing during the run.
        for (std::int64_t i = 0; i < state.range(0); ++i) backend.RecordEvent(event, error);
        for (auto _ : state) {
            if (!backend.RecordEvent(event, error)) state.SkipWithError(error.c_str());
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_RecordEvent)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FindRelatedAccounts(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    const fs::path folder = FreshFolder();
    {
        LiveOpsBackend backend(folder, BackendSettings{});
        std::string error;
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            PlayerIds ids;
            ids.NativeId = "device-" + std::to_string(i);
            backend.CreatePlayer(ids, false, error);
        }
        PlayerIds search;
        // The first account created, and the only one with this id, so the search has one match
        // among the 10 or 1000 accounts.
        search.NativeId = "device-0";
        for (auto _ : state) benchmark::DoNotOptimize(backend.FindRelatedAccounts(search, error));
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_FindRelatedAccounts)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Sdk/LiveOps/LiveOpsDatabase.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/Storage/Storage.h"
#include "tests/app/BootedGame.h"

namespace AppTesting {

// Objects merge key by key; anything else replaces.
inline void MergeInto(nlohmann::json& into, const nlohmann::json& patch) {
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.value().is_object() && into.contains(it.key()) && into[it.key()].is_object()) {
            MergeInto(into[it.key()], it.value());
        } else {
            into[it.key()] = it.value();
        }
    }
}

// Merges `patch` into the one player the embedded back end of `dataDir` holds, which the
// next start takes as the player's own (as tests/scripts/seed.py does for scripted runs).
inline void SeedSavedPlayer(const std::filesystem::path& dataDir, const nlohmann::json& patch) {
    Engine::Sdk::LiveOps::Db::Database db(dataDir / "LiveOpsBackend" / "backend.db");
    auto rows = db.Prepare("SELECT seq, state FROM players");
    if (!rows.Step()) throw std::runtime_error("no saved player to seed in " + dataDir.string());
    const std::int64_t seq = rows.Int(0);
    auto state = nlohmann::json::parse(rows.Text(1));
    if (rows.Step()) throw std::runtime_error("more than one saved player in " + dataDir.string());
    MergeInto(state, patch);
    db.Prepare("UPDATE players SET state = ?1 WHERE seq = ?2").Bind(1, state.dump()).Bind(2, seq).Run();
}

// The script of a seeding start: it only makes the player (a new player's first screen may be the tutorial).
inline constexpr const char* SEEDING_START_SCRIPT =
    "waitfor UICanvasCamera/SafeArea/LoadingView active 10s\n"
    "waitfor UICanvasCamera/SafeArea/LoadingView inactive 60s\n"
    "quit\n";

inline const nlohmann::json& PastTheTutorialPatch() {
    static const nlohmann::json patch = {{"tutorial", {{"step_id", 15}}}};
    return patch;
}

// A player who has finished the tutorial, in the current data folder: a first start makes
// the player, who is then marked past the tutorial. The next BootedGame starts as that player,
// so a test of an ordinary match or menu is not led into the tutorial.
inline void StartPastTheTutorial() {
    {
        BootedGame first;
        if (!first.Boot().IsCompletedSuccessfully()) throw std::runtime_error("the seeding start did not boot");
    }
    SeedSavedPlayer(Engine::Storage::DataDir(), PastTheTutorialPatch());
}

// A data folder of a player past the tutorial, made by one seeding start and kept beside the test
// executable for every later test process of the same build and content (ctest runs each test in
// a process of its own); each use copies it into the current data folder. The player is made on
// the content in force, so call it before a test changes the content.
class PastTheTutorialSeed {
public:
    static void CopyInto(const std::filesystem::path& dataDir) {
        std::filesystem::copy(Folder(), dataDir,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

private:
    // The build and the content it was made from: a rebuilt binary or changed content seeds anew.
    static std::string Key(const std::filesystem::path& executable, const std::filesystem::path& content) {
        std::uint64_t hash = 1469598103934665603ULL;
        const auto mix = [&hash](const std::string& text) {
            for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
        };
        const auto stamp = [&mix](const std::filesystem::path& file) {
            std::error_code ec;
            const auto time = std::filesystem::last_write_time(file, ec);
            mix(file.string() + "@" + std::to_string(ec ? 0 : time.time_since_epoch().count()));
        };
        stamp(executable);
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "config", ec)) {
            if (entry.is_regular_file()) stamp(entry.path());
        }
        return std::to_string(hash);
    }

    static std::filesystem::path Folder() {
        static const std::filesystem::path folder = MakeFolder();
        return folder;
    }

    static std::filesystem::path MakeFolder() {
        const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe");
        const std::filesystem::path seeds = executable.parent_path() / "test-seeds";
        const std::filesystem::path folder = seeds / ("past-the-tutorial-" + Key(executable, Engine::Settings::ContentDirectory()));
        std::filesystem::create_directories(seeds);
        // One process seeds; the others wait for it and take its folder.
        const int lock = ::open((seeds / "seed.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + seeds.string());
        struct Unlock {
            int fd;
            ~Unlock() { ::close(fd); }
        } unlock{lock};
        std::error_code ec;
        // The folder appears whole, by the rename below, or not at all.
        if (std::filesystem::exists(folder, ec)) return folder;
        for (const auto& old : std::filesystem::directory_iterator(seeds, ec)) {
            if (old.is_directory()) std::filesystem::remove_all(old.path(), ec);
        }
        const std::filesystem::path making = seeds / ("making-" + std::to_string(::getpid()));
        std::filesystem::create_directories(making);
        const std::filesystem::path current = Engine::Storage::DataDir();
        Engine::Storage::SetDataDir(making);
        try {
            StartPastTheTutorial();
        } catch (...) {
            Engine::Storage::SetDataDir(current);
            std::filesystem::remove_all(making, ec);
            throw;
        }
        Engine::Storage::SetDataDir(current);
        std::filesystem::rename(making, folder);
        return folder;
    }
};

// The cheap form of StartPastTheTutorial for tests that do not look at how a player is made.
inline void CopyPastTheTutorial() { PastTheTutorialSeed::CopyInto(Engine::Storage::DataDir()); }

// The same as a member, placed after the data folder and before the BootedGame: a copy of the
// process's one seeded player.
struct PastTheTutorial {
    PastTheTutorial() { CopyPastTheTutorial(); }
};

}  // namespace AppTesting

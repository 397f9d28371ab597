#pragma once

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Sdk/LiveOps/LiveOpsDatabase.h"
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

// A data folder of a player past the tutorial, made by one seeding start per test process and
// removed when the process ends; each use copies it into the current data folder. The player is
// made on the content in force at the first use, so call it before a test changes the content.
class PastTheTutorialSeed {
public:
    static void CopyInto(const std::filesystem::path& dataDir) {
        const PastTheTutorialSeed& seed = Instance();
        std::filesystem::copy(seed._folder, dataDir,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    PastTheTutorialSeed(const PastTheTutorialSeed&) = delete;
    PastTheTutorialSeed& operator=(const PastTheTutorialSeed&) = delete;
    ~PastTheTutorialSeed() {
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }

private:
    PastTheTutorialSeed() {
        _folder = std::filesystem::temp_directory_path() / ("ramfold-seed-" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
        std::filesystem::create_directories(_folder);
        const std::filesystem::path current = Engine::Storage::DataDir();
        Engine::Storage::SetDataDir(_folder);
        try {
            StartPastTheTutorial();
        } catch (...) {
            Engine::Storage::SetDataDir(current);
            throw;
        }
        Engine::Storage::SetDataDir(current);
    }
    static const PastTheTutorialSeed& Instance() {
        static const PastTheTutorialSeed seed;
        return seed;
    }

    std::filesystem::path _folder;
};

// The cheap form of StartPastTheTutorial for tests that do not look at how a player is made.
inline void CopyPastTheTutorial() { PastTheTutorialSeed::CopyInto(Engine::Storage::DataDir()); }

// The same as a member, placed after the data folder and before the BootedGame: a copy of the
// process's one seeded player.
struct PastTheTutorial {
    PastTheTutorial() { CopyPastTheTutorial(); }
};

}  // namespace AppTesting

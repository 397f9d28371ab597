#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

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

// The same as a member, placed after the data folder and before the BootedGame.
struct PastTheTutorial {
    PastTheTutorial() { StartPastTheTutorial(); }
};

}  // namespace AppTesting

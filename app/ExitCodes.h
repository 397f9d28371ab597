#pragma once

namespace Ramfold::App {

// What a run's exit code says: 0 the run (and its script) went well; 1 the start-up, the script
// or a screenshot failed; 2 the command line or the script's lines were refused; 3 the run went
// well but saves of the player's progress failed (a full disk, say), so progress may be lost.
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_SAVES_FAILED = 3;

// The exit code of a finished run once its failed saves are counted: a run that otherwise
// succeeded says that saves failed; a failure of its own keeps its code.
constexpr int ExitCodeWithSaves(int code, int failedSaves) {
    return code == EXIT_OK && failedSaves > 0 ? EXIT_SAVES_FAILED : code;
}

}  // namespace Ramfold::App

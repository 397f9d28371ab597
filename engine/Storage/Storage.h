#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Storage {

struct Result {
    bool ok = true;
    std::string error;
    // The errno of the failure (ENOSPC: the storage is full); 0 when it has none.
    int code = 0;
    explicit operator bool() const { return ok; }
    bool NoSpace() const;
};

// $XDG_DATA_HOME/ramfold, else ~/.local/share/ramfold; empty when neither names an
// absolute folder (the app then asks for --data-dir).
std::filesystem::path DefaultDataDir();
// The app's persistent-data folder: the override when set (--data-dir, tests), else the default.
std::filesystem::path DataDir();
// An empty path drops the override.
void SetDataDir(const std::filesystem::path& path);

// Writes a temporary file next to `file`, fsyncs it and renames it over `file`.
// On failure `file` keeps its old content and no temporary file is left behind.
// The parent folder is never created here: a missing folder is an error.
// Temporary names are random, so files left by a killed run never block a later write.
Result WriteFileAtomic(const std::filesystem::path& file, std::string_view content);

// A whole-file writer such as WriteFileAtomic; what the stores write through, so a test can
// stand in a full disk without filling one.
using FileWriter = std::function<Result(const std::filesystem::path& file, std::string_view content)>;

// True for the names of WriteFileAtomic's temporary files (".<name>.tmp-...").
bool IsTemporaryName(std::string_view name);
// Deletes the temporary files that killed runs left in `folder` (only those of `forFile`
// when it is given); not recursive. Returns how many were removed; `error` names the first
// one that could not be.
int RemoveTemporaryFiles(const std::filesystem::path& folder, std::string_view forFile = {},
                         std::string* error = nullptr);

// Appends `content` to `file` (created when missing) and fsyncs it. For logs read
// line by line: a crash can leave a torn last line, never a lost earlier one.
Result AppendToFile(const std::filesystem::path& file, std::string_view content);

// Cuts a line-by-line file back to the end of its last complete line, so lines appended later
// do not join a line that a crash or a full disk tore. A missing file is no error. Answers the
// bytes removed, or nullopt with `error` set when the file cannot be read or cut.
std::optional<std::uintmax_t> CutTornLastLine(const std::filesystem::path& file, std::string* error = nullptr);

// Whole file as text. nullopt when it cannot be read; `error` stays empty when
// the file simply does not exist.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string* error = nullptr);

// A single, visible name inside a folder: not empty, no '/', no NUL, not "." or "..",
// and no leading '.', which is reserved for the temporary files of WriteFileAtomic.
bool IsPlainFileName(std::string_view name);

// A free name next to `file` for keeping a damaged copy: "<name>.<tag>-<UTC timestamp>[-n]".
std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view tag);
// True for names made by AsideName with this tag.
bool IsAsideName(std::string_view name, std::string_view tag);
// Renames `file` to AsideName(file, tag); returns the new path, nullopt on failure.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view tag,
                                               std::string* error = nullptr);

}  // namespace Engine::Storage

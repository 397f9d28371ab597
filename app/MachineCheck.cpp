/*
 * Decides which data and content folders a run uses, and reports the first obstacle as text. The
 * data folder is settled first, then created if missing, tested with a real write and locked, and
 * after it come the folders inside it. The content folder is looked for last. The lock travels in
 * the returned result, so the caller has to keep that result for as long as the run uses the
 * folder.
 */
#include "app/MachineCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/Log/Log.h"
#include "engine/Sdk/LiveOps/LiveOpsBackend.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/Storage/Storage.h"
#include "game/CoreUtilities/Constants.h"

namespace Ramfold::App {
namespace fs = std::filesystem;

namespace {

// The data folder, or the reason there is none.
std::optional<fs::path> ResolveDataDir(const AppOptions& options, std::string& error) {
    if (!options.dataDir.empty()) {
        const fs::path dir(options.dataDir);
        if (dir.is_absolute()) return dir;
        std::error_code ec;
        // A relative name is tied to the current folder of this moment: saves in /home/a becomes
        // /home/a/saves, and a later change of the current folder does not move it. An absolute
        // name has returned above and works even when the current folder is gone.
        const fs::path cwd = fs::current_path(ec);
        if (ec) {
            error = "the current folder is gone (" + ec.message() + "), so --data-dir " + options.dataDir +
                    " names nothing; pass an absolute --data-dir DIR";
            return std::nullopt;
        }
        return cwd / dir;
    }
    fs::path dir = Engine::Storage::DefaultDataDir();
    if (dir.empty()) {
        error = "no data folder: neither HOME nor XDG_DATA_HOME names an absolute folder; pass --data-dir DIR";
        return std::nullopt;
    }
    return dir;
}

// A folder the game writes in: there (created if missing), a folder, and writable.
std::string CheckFolder(const fs::path& dir) {
    std::error_code ec;
    const auto status = fs::status(dir, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) return dir.string() + " is a file, but the game needs a folder there";
    } else if (!fs::create_directory(dir, ec) && ec) {
        // create_directory also returns false without an error when the folder has appeared in the
        // meantime, which is fine here, so only a set `ec` counts. It makes a single level, so the
        // parent must exist by now.
        return "cannot create the data folder " + dir.string() + ": " + ec.message();
    }
    // Permissions alone do not tell (a read-only mount, another owner): try a file.
    const fs::path probe = dir / (".write-check-" + std::to_string(::getpid()));
    // O_EXCL refuses a name that already exists, so the probe cannot open a file that was there
    // before; the process id keeps the probes of two starts apart.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot write in the data folder " + dir.string() + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

// Two copies on one folder would each save over the other's progress.
std::string LockFolder(const fs::path& dir, Engine::Storage::DataFolderLock& lock) {
    using Engine::Storage::DataFolderLock;
    // Stored in the caller's object, because the folder has to stay held after this function
    // returns.
    lock = DataFolderLock::Acquire(dir);
    switch (lock.GetStatus()) {
        case DataFolderLock::Status::Held:
            return {};
        case DataFolderLock::Status::InUse:
            return "the data folder " + dir.string() + " is in use by another copy of the game" +
                   (lock.Holder() > 0 ? " (process " + std::to_string(lock.Holder()) + ")" : std::string()) +
                   "; quit that copy, or start this one with another --data-dir";
        case DataFolderLock::Status::Failed:
            break;
    }
    // A file system without locks runs the game as before, unguarded.
    Engine::Log::Error("ramfold: " + lock.Error() + "; another copy on this data folder would not be stopped");
    return {};
}

}  // namespace

MachineCheck CheckMachine(const AppOptions& options, const fs::path& executable) {
    MachineCheck check;
    const auto dataDir = ResolveDataDir(options, check.error);
    if (!dataDir) return check;
    check.dataDir = *dataDir;
    const fs::path folders[] = {
        check.dataDir,
        check.dataDir / "logs",
        check.dataDir / "analytics",
        check.dataDir / std::string(QuorvexGames::Ramfold::CoreUtilities::Constants::Path::DEVICE_DATA_DIRECTORY),
        check.dataDir / Engine::Sdk::LiveOps::LiveOpsBackend::FOLDER_NAME,
    };
    // The data folder's own parents are made as for any profile path.
    std::error_code ec;
    // For /home/a/.local/share/ramfold this makes /home/a/.local/share. A failure is not reported
    // here: the check of the data folder then meets it and names the folder.
    if (check.dataDir.has_parent_path()) fs::create_directories(check.dataDir.parent_path(), ec);
    for (const fs::path& folder : folders) {
        check.error = CheckFolder(folder);
        // The lock comes once the data folder exists and before the folders inside it are touched,
        // so a second copy is refused before it gets to them.
        if (check.error.empty() && folder == check.dataDir) check.error = LockFolder(folder, check.lock);
        if (!check.error.empty()) return check;
    }
    check.contentDir =
        executable.empty() ? Engine::Settings::ContentDirectory() : Engine::Settings::ContentDirectory(executable);
    if (!Engine::Settings::IsContentDirectory(check.contentDir)) {
        check.error = "cannot find the game's content folder (tried " + check.contentDir.string() +
                      " and a content folder next to the executable); set RAMFOLD_CONTENT_DIR to it";
    }
    return check;
}

}  // namespace Ramfold::App

/*
 * Finds the data folder and does the file work on plain POSIX calls: synced appends, whole-file
 * replacement, reading and moving files aside. WriteFileAtomic fills a hidden temporary beside the
 * target and renames it over, so a reader gets the old content or the new in full;
 * RemoveTemporaryFiles finds leftovers by the same name pattern. CutTornLastLine complements
 * AppendToFile by dropping a last line that lacks its newline. The folder override is the one
 * state shared between threads, and a mutex guards it.
 */
#include "engine/Storage/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>

namespace Engine::Storage {
namespace fs = std::filesystem;

namespace {
// Built at first use, so it is ready even for a call made while globals are still being
// initialised.
std::mutex& DirMutex() {
    static std::mutex m;
    return m;
}
// Touch it only with DirMutex held; empty means no override.
fs::path& DirOverride() {
    static fs::path p;
    return p;
}

// Reads errno, so call it right after the failed call, before a close or unlink can change it.
std::string Errno(std::string_view what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// The failure of the last call, with its errno kept for the caller.
Result Failure(std::string_view what, const fs::path& path) {
    // Copied first, because building the message may change errno.
    const int code = errno;
    return {false, Errno(what, path), code};
}

// False with errno set when a write fails.
bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    // One write may take less than asked: after 4096 of 10000 bytes the loop goes on with the
    // other 5904.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writing and cleaning up both rely on this marker; if it changes, temporaries left under the
// former one are no longer recognised.
constexpr std::string_view TMP_MARKER = ".tmp-";

// 64 random bits as hex. A name made of the process id and a counter repeats in a later run
// that gets the same id (containers often do), and the file a killed run left then blocks it.
std::string RandomSuffix() {
    // One generator per thread needs no lock. Two draws of the device, one shifted up by 32 bits,
    // fill the 64-bit seed.
    thread_local std::mt19937_64 gen{[] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }()};
    static constexpr char HEX[] = "0123456789abcdef";
    std::uint64_t bits = gen();
    std::string out(16, '0');
    // Takes the lowest four bits first, so 0x2F becomes "f2" and fourteen zeros.
    for (auto& c : out) {
        c = HEX[bits & 0xF];
        bits >>= 4;
    }
    return out;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // gmtime_r fills our own tm, while gmtime would use a buffer shared between threads.
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

// EDQUOT is a used-up disk quota, which stops a write just as a full disk does.
bool Result::NoSpace() const { return !ok && (code == ENOSPC || code == EDQUOT); }

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        // Relative values are invalid by the XDG rules and are ignored.
        if (fs::path p(xdg); p.is_absolute()) return p / "ramfold";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        if (fs::path p(home); p.is_absolute()) return p / ".local" / "share" / "ramfold";
    }
    // Never the current folder: a profile must not land wherever the game was started.
    return {};
}

fs::path DataDir() {
    std::lock_guard lock(DirMutex());
    if (!DirOverride().empty()) return DirOverride();
    return DefaultDataDir();
}

// An empty path removes the override, and DataDir goes back to the default.
void SetDataDir(const fs::path& path) {
    std::lock_guard lock(DirMutex());
    DirOverride() = path;
}

Result AppendToFile(const fs::path& file, std::string_view content) {
    // With O_APPEND each write lands at the current end of the file, even if another writer has
    // added to it meanwhile.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot open", file);
    Result r;
    if (!WriteAll(fd, content)) {
        r = Failure("cannot append to", file);
    } else if (::fsync(fd) != 0) {
        r = Failure("cannot sync", file);
    }
    // close can report a write error too, but an earlier failure is kept because it came first.
    if (::close(fd) != 0 && r.ok) r = Failure("cannot close", file);
    return r;
}

// Returns the number of bytes cut: "a\nbc" loses "bc" and gives 2, a file ending in a newline
// gives 0, and one without any newline is emptied. A missing file also gives 0; other failures
// give nullopt.
std::optional<std::uintmax_t> CutTornLastLine(const fs::path& file, std::string* error) {
    if (error != nullptr) error->clear();
    const auto failed = [&](std::string_view what) -> std::optional<std::uintmax_t> {
        if (error != nullptr) *error = Errno(what, file);
        return std::nullopt;
    };
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return 0;
        return failed("cannot open");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        auto r = failed("cannot inspect");
        ::close(fd);
        return r;
    }
    // Backwards from the end, a block at a time: the log can be megabytes long.
    const off_t size = st.st_size;
    off_t keep = 0;
    char buf[4096];
    for (off_t end = size; end > 0;) {
        // A file of 10000 bytes is read from 5904, then 1808, then 0, the last block being only
        // 1808 bytes long.
        const off_t start = end > static_cast<off_t>(sizeof buf) ? end - static_cast<off_t>(sizeof buf) : 0;
        const auto want = static_cast<std::size_t>(end - start);
        const ssize_t n = ::pread(fd, buf, want, start);
        if (n < 0 && errno == EINTR) continue;
        // A short read fails as well: the rest of the buffer may still hold an earlier block, and
        // a newline found there would put the cut in the wrong place.
        if (n != static_cast<ssize_t>(want)) {
            auto r = failed("cannot read");
            ::close(fd);
            return r;
        }
        std::size_t i = want;
        while (i > 0 && buf[i - 1] != '\n') --i;
        if (i > 0) {
            // i is one past the newline, so the newline stays: at buf[99] of the block from 5904,
            // keep becomes 6004.
            keep = start + static_cast<off_t>(i);
            break;
        }
        end = start;
    }
    if (keep < size && ::ftruncate(fd, keep) != 0) {
        auto r = failed("cannot cut");
        ::close(fd);
        return r;
    }
    ::close(fd);
    return static_cast<std::uintmax_t>(size - keep);
}

// The rename puts a new file in place: it has mode 0644 less the umask whatever the old one had,
// and a symbolic link at this path is itself replaced.
Result WriteFileAtomic(const fs::path& file, std::string_view content) {
    // The temporary goes in the target's own folder because rename cannot cross file systems.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = "." + file.filename().string() + std::string(TMP_MARKER);

    fs::path tmp;
    int fd = -1;
    // A taken name (a leftover, or another writer's file) only means: draw again.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = dir / (prefix + RandomSuffix());
        // O_EXCL makes a taken name fail with EEXIST instead of opening another writer's file.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Other errors, such as a missing folder, would only come again with a new name.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Failure("cannot create", tmp);

    auto fail = [&](std::string_view what) {
        Result r = Failure(what, tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return r;
    };

    if (!WriteAll(fd, content)) return fail("cannot write");
    // Without the fsync a crash after the rename can leave an empty file under the real name.
    if (::fsync(fd) != 0) return fail("cannot sync");
    // Does not go through fail, which would close the descriptor a second time; Linux releases it
    // even when close reports an error.
    if (::close(fd) != 0) {
        Result r = Failure("cannot close", tmp);
        ::unlink(tmp.c_str());
        return r;
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        Result r = Failure("cannot replace", file);
        ::unlink(tmp.c_str());
        return r;
    }
    // No fsync of the folder: the file's data is already on disk, so a crash can at worst
    // undo the rename and leave the previous complete file; the extra sync doubled a save.
    return {};
}

std::optional<std::string> ReadTextFile(const fs::path& file, std::string* error) {
    if (error != nullptr) error->clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file leaves the error empty, which is how a caller tells it from one that
        // cannot be opened.
        if (errno != ENOENT && error != nullptr) *error = Errno("cannot open", file);
        return std::nullopt;
    }
    std::string text;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // An empty file therefore gives an empty string, not nullopt.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error != nullptr) *error = Errno("cannot read", file);
            ::close(fd);
            return std::nullopt;
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool IsTemporaryName(std::string_view name) {
    if (name.size() < 2 || name.front() != '.') return false;
    // ".a.tmp-1" passes; "..tmp-1" has no file name before the marker, and ".a.tmp-" has no suffix
    // after it.
    const auto marker = name.find(TMP_MARKER, 1);
    // ".<name>.tmp-<suffix>": a file name and a suffix around the marker.
    return marker != std::string_view::npos && marker > 1 && marker + TMP_MARKER.size() < name.size();
}

// Not to be run while WriteFileAtomic is writing a matching file here: its temporary would vanish
// and its rename fail.
int RemoveTemporaryFiles(const fs::path& folder, std::string_view forFile, std::string* error) {
    if (error != nullptr) error->clear();
    // The marker is part of the prefix, so "save" does not match the temporaries of "save2". An
    // empty forFile takes those of every file.
    const std::string own = forFile.empty() ? std::string() : "." + std::string(forFile) + std::string(TMP_MARKER);
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        if (ec != std::errc::no_such_file_or_directory && error != nullptr) {
            *error = "cannot list " + folder.string() + ": " + ec.message();
        }
        return 0;
    }
    // A failed increment turns the iterator into the end, so the loop stops and the error is
    // reported after it.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryName(name) || (!own.empty() && name.rfind(own, 0) != 0)) continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::error_code removeEc;
        if (fs::remove(it->path(), removeEc)) {
            // A file that cannot be removed does not stop the sweep; the first such message is the
            // one kept.
            ++removed;
        } else if (removeEc && error != nullptr && error->empty()) {
            *error = "cannot remove " + it->path().string() + ": " + removeEc.message();
        }
    }
    if (ec && error != nullptr && error->empty()) *error = "listing " + folder.string() + " stopped: " + ec.message();
    return removed;
}

bool IsPlainFileName(std::string_view name) {
    // The leading dot rules out "." and ".." along with hidden files; a slash would name another
    // folder, and a NUL would cut the path short in system calls.
    if (name.empty() || name.front() == '.') return false;
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

fs::path AsideName(const fs::path& file, std::string_view tag) {
    const std::string base = file.filename().string() + "." + std::string(tag) + "-" + UtcStamp();
    const fs::path dir = file.parent_path();
    fs::path candidate = dir / base;
    std::error_code ec;
    // Two moves in the same second get the same stamp, so "-1", "-2" and so on are tried.
    // symlink_status also counts a dangling link as taken.
    for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
        candidate = dir / (base + "-" + std::to_string(n));
    }
    return candidate;
}

// Looks only for the tag between its dot and dash, anywhere in the name; the stamp is not checked.
bool IsAsideName(std::string_view name, std::string_view tag) {
    const std::string marker = "." + std::string(tag) + "-";
    return name.find(marker) != std::string_view::npos;
}

// The error is written only on failure and is not cleared first, so an earlier text survives a
// success.
std::optional<fs::path> MoveAside(const fs::path& file, std::string_view tag, std::string* error) {
    const fs::path target = AsideName(file, tag);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        if (error != nullptr) *error = "cannot move " + file.string() + " aside: " + ec.message();
        return std::nullopt;
    }
    return target;
}

}  // namespace Engine::Storage

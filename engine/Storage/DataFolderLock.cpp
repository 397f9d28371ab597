/*
 * Takes an exclusive flock on a file in the data folder and ties it to an object that owns the
 * descriptor. Acquire ends as Held with an open descriptor, as InUse with the id read from the
 * file, or as Failed with a message. A move hands the descriptor on, and closing it gives the lock
 * up; the file itself stays on disk.
 */
#include "engine/Storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

namespace Engine::Storage {

namespace {

// Parsing stops at the newline, so "4711\n" gives 4711; an empty file or text that is no positive
// number gives 0.
long ReadHolder(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    long pid = 0;
    const auto r = std::from_chars(buf, buf + n, pid);
    return r.ec == std::errc() && pid > 0 ? pid : 0;
}

}  // namespace

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& folder) {
    DataFolderLock lock;
    const std::filesystem::path file = folder / FILE_NAME;
    // Close-on-exec: a program the game starts (a mail or web link) must not keep the folder.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        lock._error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return lock;
    }
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved at once, since reading the holder can change errno.
        const int err = errno;
        if (err == EWOULDBLOCK) {
            lock._status = Status::InUse;
            lock._holder = ReadHolder(fd);
            lock._error.clear();
        } else {
            lock._error = "cannot lock " + file.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        return lock;
    }
    lock._fd = fd;
    lock._status = Status::Held;
    lock._error.clear();
    // Only for the message of a refused start; the lock itself is the flock.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Without the id a refused start just cannot name the holder.
    const bool named = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) > 0;
    static_cast<void>(named);
    return lock;
}

DataFolderLock::~DataFolderLock() { Release(); }

// The source keeps no descriptor, so its destructor closes nothing.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)),
      _status(std::exchange(other._status, Status::Failed)),
      _holder(other._holder),
      _error(std::move(other._error)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // Our own descriptor must be closed before it is overwritten, or its lock would last until
        // the process ends.
        Release();
        _fd = std::exchange(other._fd, -1);
        _status = std::exchange(other._status, Status::Failed);
        _holder = other._holder;
        _error = std::move(other._error);
    }
    return *this;
}

void DataFolderLock::Release() {
    if (_fd >= 0) ::close(_fd);
    // A second call must not close this number again; it may belong to another file by then.
    _fd = -1;
}

}  // namespace Engine::Storage

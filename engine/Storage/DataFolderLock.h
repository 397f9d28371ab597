#pragma once

#include <filesystem>
#include <string>

namespace Engine::Storage {

// One process at a time on a data folder: an exclusive flock on a file in it, held until
// the lock is destroyed or the process ends. The kernel drops it with the process, so a
// crash or a kill -9 leaves nothing that blocks the next start.
class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "ramfold.lock";

    enum class Status {
        Held,     // this process has the folder
        InUse,    // another process holds it
        Failed,   // the lock could not be tried (see Error)
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Tries the lock without waiting. While it is held the file names this process's id,
    // which a refused start reads as Holder.
    static DataFolderLock Acquire(const std::filesystem::path& folder);

    Status GetStatus() const { return _status; }
    bool Held() const { return _status == Status::Held; }
    // InUse: the holder's process id as its file names it (0 when unknown).
    long Holder() const { return _holder; }
    // Failed: what went wrong, with the path.
    const std::string& Error() const { return _error; }

private:
    void Release();

    int _fd = -1;
    Status _status = Status::Failed;
    long _holder = 0;
    std::string _error = "not acquired";
};

}  // namespace Engine::Storage

/*
 * Helpers for tests that touch the disk: a temporary folder that doubles as the app's data folder
 * while it exists, and raw file access that bypasses the storage code under test.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/Storage/Storage.h"

namespace StorageTesting {

// A fresh folder for one test, removed afterwards; also the app's data folder meanwhile.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ramfold-test-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so afterwards pattern holds the real
        // path.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
        Engine::Storage::SetDataDir(_path);
    }
    ~TempDir() {
        // This clears the override and does not bring back an earlier one. With nested folders,
        // the test must set the outer one again.
        Engine::Storage::SetDataDir({});
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline void WriteRaw(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

inline std::string ReadRaw(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::set<std::string> Names(const std::filesystem::path& dir) {
    std::set<std::string> names;
    // With the error code, a missing folder gives an empty set instead of an exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) names.insert(e.path().filename().string());
    return names;
}

}  // namespace StorageTesting

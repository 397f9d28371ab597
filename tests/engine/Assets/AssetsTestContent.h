/*
 * Gives one test a uniquely named directory under the system temp path, fills it with files on
 * request, creating parent folders as needed, and deletes the whole tree when the object goes out
 * of scope.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace AssetsTesting {

// A content folder of its own for one test, removed afterwards.
class TempContent {
public:
    TempContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ramfold-assets-XXXXXX").string();
        // mkdtemp writes the generated name over the X's in place, so the pattern has to be a
        // mutable buffer and names the folder only after this call.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _root = pattern;
    }
    ~TempContent() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& Root() const { return _root; }
    void Write(const std::filesystem::path& relative, const std::string& text) const {
        const auto file = _root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::filesystem::path _root;
};

}  // namespace AssetsTesting

#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Settings/ContentDirectory.h"

namespace ContentTesting {

// A content folder the game reads instead of the shipped one while this lives
// (through RAMFOLD_CONTENT_DIR). Only config/ is copied; the rest links to the
// shipped folders, so a copy costs a few hundred kilobytes.
class ContentCopy {
public:
    ContentCopy() : _shipped(Engine::Settings::ContentDirectory()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "ramfold-content-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _root = pattern;
        for (const auto& entry : std::filesystem::directory_iterator(_shipped)) {
            const auto name = entry.path().filename();
            if (name == "config" || name == "resources") {
                std::filesystem::copy(entry.path(), _root / name, std::filesystem::copy_options::recursive);
            } else {
                std::filesystem::create_directory_symlink(std::filesystem::absolute(entry.path()), _root / name);
            }
        }
        if (const char* before = std::getenv("RAMFOLD_CONTENT_DIR")) _before = before;
        ::setenv("RAMFOLD_CONTENT_DIR", _root.c_str(), 1);
    }
    ~ContentCopy() {
        if (_before) {
            ::setenv("RAMFOLD_CONTENT_DIR", _before->c_str(), 1);
        } else {
            ::unsetenv("RAMFOLD_CONTENT_DIR");
        }
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const std::filesystem::path& Root() const { return _root; }
    std::filesystem::path Shipped(const std::filesystem::path& relative) const { return _shipped / relative; }

    void Write(const std::filesystem::path& relative, const std::string& text) const {
        std::ofstream(_root / relative, std::ios::binary | std::ios::trunc) << text;
    }
    // The first half of the shipped file: a write cut short.
    void Truncate(const std::filesystem::path& relative) const {
        std::ifstream in(_shipped / relative, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Write(relative, text.substr(0, text.size() / 2));
    }
    void Remove(const std::filesystem::path& relative) const { std::filesystem::remove_all(_root / relative); }

private:
    std::filesystem::path _shipped;
    std::filesystem::path _root;
    std::optional<std::string> _before;
};

}  // namespace ContentTesting

#include "engine/Log/RotatingFile.h"

#include <system_error>

namespace Engine::Log {
namespace fs = std::filesystem;

fs::path RotatingFile::PreviousPath(const fs::path& path) { return fs::path(path.string() + ".1"); }

bool RotatingFile::Open(const fs::path& path, std::uintmax_t limitBytes) {
    Close();
    _path = path;
    _limit = limitBytes > 0 ? limitBytes : DEFAULT_LIMIT_BYTES;
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const auto size = fs::file_size(path, ec);
    _size = ec ? 0 : size;
    _out.open(path, std::ios::app | std::ios::binary);
    // A file left over the bound by an earlier run starts this run with a rotation.
    if (_out.is_open() && _size >= _limit) Rotate();
    return _out.is_open();
}

void RotatingFile::Close() {
    if (_out.is_open()) _out.close();
    _out.clear();
    _size = 0;
}

void RotatingFile::Write(std::string_view text) {
    if (!_out.is_open()) return;
    if (_size > 0 && _size + text.size() > _limit) Rotate();
    if (!_out.is_open()) return;
    _out.write(text.data(), static_cast<std::streamsize>(text.size()));
    _out.flush();
    _size += text.size();
}

void RotatingFile::Rotate() {
    _out.close();
    _out.clear();
    std::error_code ec;
    fs::rename(_path, PreviousPath(_path), ec);
    // Without the rename the file is started afresh all the same: a bounded file
    // matters more than its old lines.
    _out.open(_path, std::ios::trunc | std::ios::binary);
    _size = 0;
}

}  // namespace Engine::Log

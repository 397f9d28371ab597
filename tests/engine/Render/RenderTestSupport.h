/*
 * Shared helpers for the render tests: finding the repository, reading palette colours, building a
 * throwaway content folder and comparing images. TempContent owns its folder for as long as the
 * object lives, so whatever reads files from it has to be done before it goes out of scope.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Render/IRenderer.h"
#include "engine/Render/Image.h"

namespace RenderTesting {

// The macro comes from the build. It must not end in a slash, or parent_path would return the
// content folder itself.
inline std::filesystem::path RepoDir() { return std::filesystem::path(RAMFOLD_CONTENT_DIR).parent_path(); }

// "#RRGGBB" from content/art/palette.json.
inline Engine::Render::Color PaletteColor(const std::string& name, float alpha = 1.0F) {
    std::ifstream in(RepoDir() / "content" / "art" / "palette.json");
    const auto palette = nlohmann::json::parse(in);
    const auto hex = palette.at(name).get<std::string>();
    // Position 0 is the '#', so the pairs start at 1, 3 and 5; "80" becomes 128 / 255, about 0.5.
    const auto channel = [&](int at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0F; };
    return {channel(1), channel(3), channel(5), alpha};
}

// A content folder of its own for a test, removed afterwards.
class TempContent {
public:
    TempContent() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ramfold-render-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable string,
        // and it holds the real path afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
        std::filesystem::create_directories(_path / "art");
    }
    ~TempContent() {
        // The overload taking an error code does not report failure by throwing, which matters in
        // a destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would delete the same folder a second time, perhaps while the first owner still uses
    // it.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    void Write(const std::string& relative, const std::string& text) const {
        const auto file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::filesystem::path _path;
};

// Pixels whose channels differ by more than tolerance.
inline std::size_t PixelsOff(const Engine::Render::Image& a, const Engine::Render::Image& b, int tolerance) {
    // The largest size_t stands for images of different size, so it exceeds any sensible limit a
    // caller sets.
    if (a.Width != b.Width || a.Height != b.Height) return static_cast<std::size_t>(-1);
    std::size_t off = 0;
    for (std::size_t i = 0; i < a.Rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            if (std::abs(static_cast<int>(a.Rgba[i + c]) - static_cast<int>(b.Rgba[i + c])) > tolerance) {
                ++off;
                // Leaves the channel loop so that a pixel counts once, however many channels
                // differ.
                break;
            }
        }
    }
    return off;
}

}  // namespace RenderTesting

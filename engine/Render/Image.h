#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace Engine::Render {

// Pixels in memory, RGBA8 rows top to bottom (straight alpha).
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;

    const std::uint8_t* At(int x, int y) const { return Rgba.data() + (static_cast<std::size_t>(y) * Width + x) * 4; }
    std::uint8_t* At(int x, int y) { return Rgba.data() + (static_cast<std::size_t>(y) * Width + x) * 4; }
};

// A PNG (or any format SDL_image reads) as RGBA; empty with an error line when unreadable.
std::optional<Image> LoadImageFile(const std::filesystem::path& file);
bool SavePng(const Image& image, const std::filesystem::path& file);

}  // namespace Engine::Render

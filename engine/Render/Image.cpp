/*
 * Moves RGBA8 pictures between files and memory through SDL_image. Loading converts the decoded
 * surface to one pixel format and copies it into the packed rows of an Image; saving wraps those
 * rows in a temporary surface without copying them. Failures are logged and come back as nullopt
 * or false.
 */
#include "engine/Render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/Log/Log.h"

namespace Engine::Render {

std::optional<Image> LoadImageFile(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) {
        Log::Error("[Render] : Cannot read image " + file.string() + ": " + SDL_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        Log::Error("[Render] : Cannot convert image " + file.string() + ": " + SDL_GetError());
        return std::nullopt;
    }
    Image image;
    image.Width = rgba->w;
    image.Height = rgba->h;
    image.Rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because SDL may pad a surface row: pitch can exceed w * 4,
    // while Rgba has no gaps.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.At(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool SavePng(const Image& image, const std::filesystem::path& file) {
    // SDL gets a bare pointer below, so the vector must really hold the size claimed: 2 x 3 pixels
    // need 24 bytes.
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Rgba.size() != static_cast<std::size_t>(image.Width) * image.Height * 4) {
        Log::Error("[Render] : Not writing " + file.string() + ": the image is empty or inconsistent.");
        return false;
    }
    // The surface borrows the vector's memory; freeing it leaves the pixels with the Image.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Rgba.data()), image.Width,
                                                              image.Height, 32, image.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error("[Render] : Cannot wrap an image for " + file.string() + ": " + SDL_GetError());
        return false;
    }
    std::error_code ec;
    // The error code is not checked: a folder that could not be made shows up as a failed write.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) Log::Error("[Render] : Cannot write " + file.string() + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace Engine::Render

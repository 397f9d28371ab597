#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Render/IRenderer.h"

namespace Engine::Render {

// Where a texture id points to. Ids are sprite keys ("ui/panel": content/art/ui/panel.svg
// or .png), paths under the content folder ("art/tiles/tile_grass.svg"), or any path to a file.
std::optional<std::filesystem::path> ResolveArtFile(const std::filesystem::path& contentDir, const std::string& id);

// The picture's own size: an SVG's width/height (viewBox when they are missing or
// relative), a PNG's header. Empty for unreadable or broken files.
std::optional<SizeI> ReadNativeSize(const std::filesystem::path& file);
std::optional<SizeI> ParseSvgSize(const std::string& svgText);

// Margins from "<name>.slice.json" beside the picture; empty when there is none
// (an error line when it exists but does not parse).
SliceBorders ReadSliceBorders(const std::filesystem::path& pictureFile);

bool IsSvg(const std::filesystem::path& file);

}  // namespace Engine::Render

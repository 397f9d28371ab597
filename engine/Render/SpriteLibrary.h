#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Render/IRenderer.h"

namespace Engine::Render {

// Sprites from content/art: the key's SVG (or PNG) with its native size read
// from the file, and slice margins from "<key>.slice.json" beside it. Pixels
// are made by each renderer when drawn, so one library serves every backend.
class SpriteLibrary final : public ISpriteLibrary {
public:
    // contentDir empty: Settings::ContentDirectory().
    explicit SpriteLibrary(std::filesystem::path contentDir = {});

    std::shared_ptr<const Sprite> Find(const std::string& key) override;
    SliceBorders Borders(const std::string& key) override;
    // A draw of the key's sprite with its slice margins filled in.
    SpriteDraw Draw(const std::string& key, const Rect& dest);

private:
    struct Entry {
        std::shared_ptr<const Sprite> Picture;
        SliceBorders Borders;
    };
    const Entry& Load(const std::string& key);

    std::filesystem::path _contentDir;
    std::unordered_map<std::string, Entry> _entries;
};

}  // namespace Engine::Render

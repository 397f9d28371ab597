/*
 * Turns art keys into sprites and keeps each outcome in one map for the library's lifetime. The
 * public lookups all go through Load, which resolves the key to a file, reads its native size and
 * slice borders on first use, and answers from the map afterwards. No pixels are decoded here: the
 * texture carries only a size and the key.
 */
#include "engine/Render/SpriteLibrary.h"

#include "engine/Log/Log.h"
#include "engine/Render/ArtFiles.h"
#include "engine/Settings/ContentDirectory.h"

namespace Engine::Render {

SpriteLibrary::SpriteLibrary(std::filesystem::path contentDir)
    : _contentDir(contentDir.empty() ? Settings::ContentDirectory() : std::move(contentDir)) {}

// The reference stays good while other keys are added, because rehashing an unordered_map does not
// move its elements. An entry whose Picture is null is a remembered failure, so a file added later
// under that key is not picked up.
const SpriteLibrary::Entry& SpriteLibrary::Load(const std::string& key) {
    if (auto it = _entries.find(key); it != _entries.end()) return it->second;
    Entry entry;
    const auto file = ResolveArtFile(_contentDir, key);
    if (!file) {
        Log::Error("[SpriteLibrary] : No sprite \"" + key + "\" (looked for " + (_contentDir / "art" / key).string() +
                   ".svg and .png); an empty sprite is used.");
    } else if (const auto size = ReadNativeSize(*file)) {
        auto texture = std::make_shared<Texture>();
        texture->Width = size->Width;
        texture->Height = size->Height;
        texture->Id = key;
        auto sprite = std::make_shared<Sprite>();
        sprite->SourceTexture = std::move(texture);
        sprite->TextureRect = {0.0F, 0.0F, static_cast<float>(size->Width), static_cast<float>(size->Height)};
        entry.Picture = std::move(sprite);
        entry.Borders = ReadSliceBorders(*file);
    } else {
        Log::Error("[SpriteLibrary] : Sprite \"" + key + "\" (" + file->string() +
                   ") has no readable size: a broken file or an SVG without width, height or viewBox; an empty sprite is used.");
    }
    // Failures are remembered too, so a missing key is reported once, not every frame.
    return _entries.emplace(key, std::move(entry)).first->second;
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(const std::string& key) { return Load(key).Picture; }

SliceBorders SpriteLibrary::Borders(const std::string& key) { return Load(key).Borders; }

// For a missing key the draw still comes back, with a null Picture.
SpriteDraw SpriteLibrary::Draw(const std::string& key, const Rect& dest) {
    const auto& entry = Load(key);
    SpriteDraw draw;
    draw.Picture = entry.Picture;
    draw.Slice = entry.Borders;
    draw.Dest = dest;
    return draw;
}

}  // namespace Engine::Render

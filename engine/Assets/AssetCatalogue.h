#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine::Assets {

enum class AssetKind { Data, Raw };

struct CatalogueEntry {
    std::filesystem::path path;  // relative to the content folder
    AssetKind kind = AssetKind::Data;
};

// Key -> file under the content folder, from "assets/catalogue.json":
//   { "assets": { "<key>": { "path": "<relative path>", "kind": "data" | "raw" } },
//     "searchFolders": [ "<relative folder>" ] }
// A key that is not listed is looked up as "<folder>/<key>.json" (a data
// asset) in each search folder in turn. Paths that could leave the content
// folder are refused with a logged error.
class AssetCatalogue {
public:
    static std::filesystem::path FileIn(const std::filesystem::path& contentRoot);

    // A missing or damaged file is a logged error and an empty catalogue.
    static AssetCatalogue Load(const std::filesystem::path& contentRoot);
    // Bad entries are logged and skipped; the rest is kept.
    static AssetCatalogue Parse(const nlohmann::json& document, std::string_view source);

    const CatalogueEntry* Find(const std::string& key) const;
    // The listed entry, else the first search folder holding "<key>.json".
    std::optional<CatalogueEntry> Resolve(const std::string& key, const std::filesystem::path& contentRoot) const;

    std::size_t Size() const { return _entries.size(); }
    const std::vector<std::filesystem::path>& SearchFolders() const { return _searchFolders; }

private:
    std::map<std::string, CatalogueEntry, std::less<>> _entries;
    std::vector<std::filesystem::path> _searchFolders;
};

// A relative path that stays inside the folder it is joined to: no root,
// no "..", not empty.
bool IsContainedRelativePath(const std::filesystem::path& path);
// A key usable as a file name: no separators, no leading dot, no control characters.
bool IsPlainFileKey(std::string_view key);

}  // namespace Engine::Assets

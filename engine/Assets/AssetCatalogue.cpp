/*
 * Turns a JSON list of asset keys into relative file paths under the content folder, and answers
 * which file a key stands for. Load reads the file and hands the document to Parse, which fills
 * the entries and the search folders; Resolve then asks the entries first and the folders second.
 * Two text checks guard these routes: listed paths and folders must pass one while parsing,
 * unlisted keys the other at lookup.
 */
#include "engine/Assets/AssetCatalogue.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"

namespace Engine::Assets {
namespace {

void Complain(std::string_view source, const std::string& why) {
    Log::Error("[Assets] " + std::string(source) + ": " + why);
}

// Checks before normalising, because normalising folds "a/../b" into "b" and would hide the ".."
// that the check refuses. What is stored is tidy: "data/./x.json" becomes "data/x.json". A value
// that is not a string, null included, gives nothing.
std::optional<std::filesystem::path> ReadRelativePath(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    std::filesystem::path path(value.get<std::string>());
    if (!IsContainedRelativePath(path)) return std::nullopt;
    return path.lexically_normal();
}

}  // namespace

// Judges the text alone, without touching the disk, so "a/../b" is refused although it would end
// inside the folder.
bool IsContainedRelativePath(const std::filesystem::path& path) {
    if (path.empty() || path.has_root_name() || path.has_root_directory()) return false;
    const auto text = path.native();
    // A backslash separates folders on Windows but is an ordinary character elsewhere, where
    // "..\x" would pass the loop below as a single part.
    if (text.find('\0') != std::string::npos || text.find('\\') != std::string::npos) return false;
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    // "." and "./" hold no ".." but name the folder itself, not something in it.
    const auto normal = path.lexically_normal();
    return !normal.empty() && normal != ".";
}

bool IsPlainFileKey(std::string_view key) {
    if (key.empty() || key.front() == '.') return false;
    for (const char c : key) {
        // Where char is signed, the bytes of non-ASCII letters are negative and would count as
        // below 0x20; the cast lets UTF-8 keys through.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::filesystem::path AssetCatalogue::FileIn(const std::filesystem::path& contentRoot) {
    return contentRoot / "assets" / "catalogue.json";
}

AssetCatalogue AssetCatalogue::Load(const std::filesystem::path& contentRoot) {
    const auto file = FileIn(contentRoot);
    std::ifstream in(file);
    if (!in) {
        Complain(file.string(), "cannot be read; only registered assets can be loaded");
        return {};
    }
    // The last argument turns parse exceptions off; damaged text comes back as a discarded value
    // instead.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        Complain(file.string(), "is not valid JSON; only registered assets can be loaded");
        return {};
    }
    return Parse(doc, file.string());
}

AssetCatalogue AssetCatalogue::Parse(const nlohmann::json& document, std::string_view source) {
    AssetCatalogue catalogue;
    if (!document.is_object()) {
        Complain(source, "is not a JSON object");
        return catalogue;
    }
    if (const auto it = document.find("assets"); it != document.end()) {
        if (!it->is_object()) {
            Complain(source, "\"assets\" is not an object");
        } else {
            for (const auto& [key, value] : it->items()) {
                if (key.empty() || !value.is_object()) {
                    Complain(source, "entry \"" + key + "\" is not an object with a key; skipped");
                    continue;
                }
                const auto path = ReadRelativePath(value.value("path", nlohmann::json()));
                if (!path) {
                    Complain(source, "entry \"" + key + "\" has no path inside the content folder; skipped");
                    continue;
                }
                // A missing kind means data. The value stays JSON for the comparisons, so a number
                // such as 3 equals neither name and is reported, where converting it to a string
                // would throw.
                const auto kind = value.value("kind", nlohmann::json("data"));
                CatalogueEntry entry{*path, AssetKind::Data};
                if (kind == "raw") {
                    entry.kind = AssetKind::Raw;
                } else if (kind != "data") {
                    Complain(source, "entry \"" + key + "\" has kind " + kind.dump() + ", not \"data\" or \"raw\"; skipped");
                    continue;
                }
                catalogue._entries[key] = std::move(entry);
            }
        }
    }
    if (const auto it = document.find("searchFolders"); it != document.end()) {
        if (!it->is_array()) {
            Complain(source, "\"searchFolders\" is not a list");
        } else {
            // The order of the list is kept, since Resolve takes the first folder that has the
            // file.
            for (const auto& value : *it) {
                if (auto folder = ReadRelativePath(value)) {
                    catalogue._searchFolders.push_back(std::move(*folder));
                } else {
                    Complain(source, "search folder " + value.dump() + " is not inside the content folder; skipped");
                }
            }
        }
    }
    return catalogue;
}

// The pointer leads into the map, so it must not outlive this catalogue or its replacement by
// another.
const CatalogueEntry* AssetCatalogue::Find(const std::string& key) const {
    const auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

std::optional<CatalogueEntry> AssetCatalogue::Resolve(const std::string& key,
                                                      const std::filesystem::path& contentRoot) const {
    // A listed entry is returned without asking whether its file exists; a missing one shows up
    // when it is read.
    if (const auto* entry = Find(key)) return *entry;
    if (!IsPlainFileKey(key)) return std::nullopt;  // a key never names a path of its own
    // With folders "a" and "b", key "sheep" tries "a/sheep.json", then "b/sheep.json". A check
    // that fails with an error counts as no file, because the error code overload does not throw.
    for (const auto& folder : _searchFolders) {
        auto relative = folder / (key + ".json");
        std::error_code ec;
        if (std::filesystem::is_regular_file(contentRoot / relative, ec)) return CatalogueEntry{relative, AssetKind::Data};
    }
    return std::nullopt;
}

}  // namespace Engine::Assets

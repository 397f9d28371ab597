#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// File helpers of the embedded back end, over the storage module.
namespace Engine::Sdk::LiveOps::Files {

// The whole file, or none when it does not exist or cannot be read (logged).
std::optional<std::string> Read(const std::filesystem::path& path);

// Renames a damaged file to a new name next to it so nothing is overwritten;
// answers the new path (empty when the rename failed, logged).
std::filesystem::path SetAside(const std::filesystem::path& path);

// Reads a JSON document; a file that does not parse, or that `isValid`
// rejects, is logged, set aside and read as absent.
std::optional<nlohmann::json> ReadJsonOrSetAside(const std::filesystem::path& path,
                                                 bool (*isValid)(const nlohmann::json&) = nullptr);

}  // namespace Engine::Sdk::LiveOps::Files

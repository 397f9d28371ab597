/*
 * Reads files for the embedded back end and turns trouble into a log line and an empty result, so
 * callers test an optional or a path. ReadJsonOrSetAside builds on the other two: it reads,
 * parses, and renames what it rejects.
 */
#include "engine/Sdk/LiveOps/LiveOpsFiles.h"

#include <system_error>

#include "engine/Log/Log.h"
#include "engine/Storage/Storage.h"

namespace Engine::Sdk::LiveOps::Files {
namespace fs = std::filesystem;

std::optional<std::string> Read(const fs::path& path) {
    std::string error;
    auto text = Storage::ReadTextFile(path, &error);
    // A failed read without an error text stays silent here; the caller sees just the empty
    // result.
    if (!text && !error.empty()) Log::Error("[LiveOpsBackend] cannot read " + path.string() + ": " + error);
    return text;
}

fs::path SetAside(const fs::path& path) {
    std::string error;
    if (auto target = Storage::MoveAside(path, "corrupt", &error)) {
        Log::Error("[LiveOpsBackend] " + path.string() + " is damaged; kept as " + target->string());
        return *target;
    }
    Log::Error("[LiveOpsBackend] cannot set aside damaged " + path.string() + ": " + error);
    return {};
}

std::optional<nlohmann::json> ReadJsonOrSetAside(const fs::path& path, bool (*isValid)(const nlohmann::json&)) {
    const auto text = Read(path);
    if (!text) return std::nullopt;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || (isValid != nullptr && !isValid(doc))) {
        Log::Error("[LiveOpsBackend] " + path.string() + " does not parse; starting without it");
        // The result is ignored: if the rename fails, the file stays in place and still reads as
        // absent.
        SetAside(path);
        return std::nullopt;
    }
    return doc;
}

}  // namespace Engine::Sdk::LiveOps::Files

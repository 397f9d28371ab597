#pragma once

#include <string>
#include <string_view>

#include "engine/Storage/Storage.h"

namespace Engine::Storage {

// The engine's stored settings: small values by key in one JSON file of the data folder,
// rewritten atomically on every change. Loaded on first use and again after the data
// folder changes. A damaged file is logged, kept aside and read as empty.
class StoredSettings {
public:
    static constexpr const char* FILE_NAME = "settings.json";

    static bool HasKey(std::string_view key);
    // A stored value of another type reads as the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    // Memory keeps the new value even when the file could not be written.
    static Result SetInt(std::string_view key, int value);
    static Result SetFloat(std::string_view key, float value);
    static Result SetString(std::string_view key, std::string_view value);
    static Result DeleteKey(std::string_view key);

    // Forgets what was loaded; the next call reads the file again.
    static void Reload();
};

}  // namespace Engine::Storage

#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Render/Sprite.h"
#include "game/CoreUtilities/EnumUtils.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig {

// A member of a settings asset file whose value does not fit the member.
class AssetFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading settings assets from their JSON files. Members are read by name; a
// missing member (or null) keeps the value the object was created with. A
// value of the wrong type, or an enum text that names no member, makes the
// whole asset malformed: it is logged and the asset keeps its created values.
class LocalAssetJson {
public:
    static void Read(const nlohmann::json& object, std::string_view name, int& value);
    static void Read(const nlohmann::json& object, std::string_view name, std::int64_t& value);
    static void Read(const nlohmann::json& object, std::string_view name, bool& value);
    static void Read(const nlohmann::json& object, std::string_view name, std::string& value);
    // A picture given by its content-relative path; the texture is loaded by
    // that id when drawn. An empty path is no picture.
    static void Read(const nlohmann::json& object, std::string_view name, Engine::Render::Sprite& value);

    template <CoreUtilities::NamedEnum T>
    static void Read(const nlohmann::json& object, std::string_view name, T& value) {
        const auto* member = Find(object, name);
        if (member == nullptr) return;
        if (!member->is_string()) Fail(name, "an enum name", *member);
        try {
            value = CoreUtilities::EnumUtils::ParseEnum<T>(member->get_ref<const std::string&>());
        } catch (const std::invalid_argument&) {
            Fail(name, "a known enum name", *member);
        }
    }

    // A list member; each element is read with from_json of T.
    template <typename T>
    static void Read(const nlohmann::json& object, std::string_view name, std::vector<T>& value) {
        const auto* member = Find(object, name);
        if (member == nullptr) return;
        if (!member->is_array()) Fail(name, "a list", *member);
        std::vector<T> items;
        items.reserve(member->size());
        for (const auto& element : *member) {
            T item{};
            ReadElement(element, name, item);
            items.push_back(std::move(item));
        }
        value = std::move(items);
    }

    // An object member shared as an immutable part; missing or null keeps null.
    template <typename T>
    static void Read(const nlohmann::json& object, std::string_view name, std::shared_ptr<const T>& value) {
        const auto* member = Find(object, name);
        if (member == nullptr) return;
        RequireObject(*member, name);
        auto item = std::make_shared<T>();
        from_json(*member, *item);
        value = std::move(item);
    }

    // An object member held by value.
    template <typename T>
    static void ReadObject(const nlohmann::json& object, std::string_view name, T& value) {
        const auto* member = Find(object, name);
        if (member == nullptr) return;
        RequireObject(*member, name);
        from_json(*member, value);
    }

    // Requires a JSON object; an asset and each of its parts are objects.
    static void RequireObject(const nlohmann::json& value, std::string_view what);

    // The member, or null when it is missing or JSON null.
    static const nlohmann::json* Find(const nlohmann::json& object, std::string_view name);

    [[noreturn]] static void Fail(std::string_view name, std::string_view expected, const nlohmann::json& value);

    // The file of a settings asset in the content folder.
    static std::filesystem::path AssetPath(std::string_view assetKey);

    // An asset from a parsed document, or null with the reason it does not fit
    // (nothing is logged: the caller decides what a bad asset means).
    template <typename T>
    static std::shared_ptr<T> TryFromDocument(const nlohmann::json& document, std::string& error) {
        try {
            RequireObject(document, T::ASSET_KEY);
            auto asset = std::make_shared<T>();
            from_json(document, *asset);
            return asset;
        } catch (const std::exception& e) {
            error = e.what();
        }
        return nullptr;
    }

    // An asset from a parsed document. A malformed document is a logged error
    // and an asset with its created values.
    template <typename T>
    static std::shared_ptr<T> FromDocument(const nlohmann::json& document) {
        std::string error;
        if (auto asset = TryFromDocument<T>(document, error)) return asset;
        LogMalformed(T::ASSET_KEY, error);
        return std::make_shared<T>();
    }

    // An asset from JSON text; text that is not JSON counts as malformed.
    template <typename T>
    static std::shared_ptr<T> FromText(std::string_view text) {
        const auto document = nlohmann::json::parse(text, nullptr, false);
        if (document.is_discarded()) {
            LogMalformed(T::ASSET_KEY, "not a JSON document");
            return std::make_shared<T>();
        }
        return FromDocument<T>(document);
    }

    // An asset from its file under the content folder; null, logged, when the
    // file cannot be read (a missing asset is the caller's failure to report).
    template <typename T>
    static std::shared_ptr<T> Load(const std::filesystem::path& file) {
        std::string text;
        if (!ReadFile(file, text)) return nullptr;
        return FromText<T>(text);
    }
    // The asset under its key in the content folder. One that cannot be read is
    // logged and answered with its created values, so no binding holds a null asset
    // (the start-up's content check stops the game before that on a bad install).
    template <typename T>
    static std::shared_ptr<T> Load() {
        if (auto asset = Load<T>(AssetPath(T::ASSET_KEY))) return asset;
        return std::make_shared<T>();
    }

private:
    template <typename T>
    static void ReadElement(const nlohmann::json& element, std::string_view name, T& item) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (!element.is_string()) Fail(name, "a list of texts", element);
            item = element.get<std::string>();
        } else if constexpr (CoreUtilities::NamedEnum<T>) {
            if (!element.is_string()) Fail(name, "a list of enum names", element);
            try {
                item = CoreUtilities::EnumUtils::ParseEnum<T>(element.get_ref<const std::string&>());
            } catch (const std::invalid_argument&) {
                Fail(name, "a list of known enum names", element);
            }
        } else {
            RequireObject(element, name);
            from_json(element, item);
        }
    }

    static void LogMalformed(std::string_view assetKey, std::string_view reason);
    static bool ReadFile(const std::filesystem::path& file, std::string& text);
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig

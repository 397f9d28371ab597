#pragma once

#include <exception>
#include <memory>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/Assets/Object.h"

namespace Engine::Assets {

template <typename T>
concept JsonReadable = requires(const nlohmann::json& j) { j.template get<T>(); };

// An asset as a T, or null when it is something else. Engine objects are
// matched by class; other types are read from a data asset's document, and
// a document that does not read as T is not a T.
template <typename T>
std::shared_ptr<T> AssetAs(const std::shared_ptr<Object>& asset) {
    if (!asset) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        return std::dynamic_pointer_cast<T>(asset);
    } else if constexpr (JsonReadable<T>) {
        const auto* data = dynamic_cast<const DataAsset*>(asset.get());
        if (data == nullptr) return nullptr;
        try {
            return std::make_shared<T>(data->Document().template get<T>());
        } catch (const nlohmann::json::exception&) {
            return nullptr;
        }
    } else {
        static_assert(std::is_base_of_v<Object, T> || JsonReadable<T>,
                      "an asset type is an engine object or readable from JSON");
        return nullptr;
    }
}

}  // namespace Engine::Assets

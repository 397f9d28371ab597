#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Services::DeviceData {

// Ordered, so records keep their members in the order their to_json writes them.
// Types stored here provide to_json/from_json for nlohmann::ordered_json (a template over
// the JSON type covers both flavours).
using JsonDocument = nlohmann::ordered_json;

// Serializer settings. No caller sets any; the argument is kept for the interface's shape.
struct JsonSerializerOptions {};

struct DataWriteResult {
    bool Ok = true;
    std::vector<std::string> FailedFiles;  // keys (or file names) that did not reach the disk
    std::string Error;                     // the failures, one per line
    bool NoSpace = false;                  // one of them failed for lack of storage space
    explicit operator bool() const { return Ok; }
    void Fail(const std::string& file, const std::string& message, bool noSpace = false) {
        Ok = false;
        NoSpace = NoSpace || noSpace;
        FailedFiles.push_back(file);
        if (!Error.empty()) Error += '\n';
        Error += message;
    }
};

namespace Detail {
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {
    using Element = U;
};

template <typename T>
constexpr bool IsText = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
                        std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>;
}  // namespace Detail

// Which values live inside "_primitivesData" instead of a file of their own: texts,
// enumerations and interface types (abstract classes, also behind a shared_ptr).
template <typename T>
constexpr bool InPrimitives() {
    using V = std::remove_cvref_t<T>;
    if constexpr (Detail::IsText<V>) {
        return true;
    } else if constexpr (Detail::IsSharedPtr<V>::value) {
        return std::is_abstract_v<typename Detail::IsSharedPtr<V>::Element>;
    } else if constexpr (std::is_enum_v<V>) {
        return true;
    } else {
        return std::is_abstract_v<V>;
    }
}

// The device's JSON key-value store. Reads come from memory; a write replaces the file of its key.
class IDataService : public IInitialize {
public:
    ~IDataService() override = default;

    // Bypasses the in-memory table. `filename` must be a plain file name inside the store's folder.
    template <typename T>
    DataWriteResult WriteToFile(const std::string& filename, const T& obj,
                                const JsonSerializerOptions* options = nullptr) {
        (void)options;
        return WriteJsonToFile(filename, ToDocument(obj));
    }

    // `defaultValue` when the file is absent, damaged or does not convert into T.
    template <typename T>
    T ReadFromFile(const std::string& filename, T defaultValue, const JsonSerializerOptions* options = nullptr) {
        (void)options;
        auto doc = ReadJsonFromFile(filename);
        if (!doc) return defaultValue;
        auto value = TryConvert<T>(*doc, filename, false);
        return value ? std::move(*value) : std::move(defaultValue);
    }

    // Stores in memory, then writes the key's file (texts and enumerations: the primitives file);
    // the result names the files that failed.
    template <typename T>
    DataWriteResult WriteData(const std::string& key, const T& obj, const JsonSerializerOptions* options = nullptr) {
        (void)options;
        return WriteDocument(key, ToDocument(obj), InPrimitives<T>());
    }

    // From memory; `defaultValue` when absent or when the stored document does not convert.
    template <typename T>
    T ReadData(const std::string& key, T defaultValue, const JsonSerializerOptions* options = nullptr) {
        (void)options;
        const JsonDocument* doc = FindDocument(key, InPrimitives<T>());
        if (doc == nullptr) return defaultValue;
        auto value = TryConvert<T>(*doc, key, true);
        return value ? std::move(*value) : std::move(defaultValue);
    }

    virtual void EraseFiles() = 0;

    // The untyped core the operations above run on.
    virtual DataWriteResult WriteJsonToFile(const std::string& filename, const JsonDocument& doc) = 0;
    virtual std::optional<JsonDocument> ReadJsonFromFile(const std::string& filename) = 0;
    virtual DataWriteResult WriteDocument(const std::string& key, JsonDocument doc, bool primitive) = 0;
    // The key's document (a member of "_primitivesData" for primitives; null members count as absent).
    virtual const JsonDocument* FindDocument(const std::string& key, bool primitive) const = 0;
    // A stored document that does not convert into the requested type: logged and kept aside on disk.
    virtual void ReportConversionFailure(const std::string& key, bool inMemory, bool primitive,
                                         const std::string& message) = 0;

private:
    template <typename T>
    static JsonDocument ToDocument(const T& obj) {
        if constexpr (Detail::IsSharedPtr<T>::value) {
            return obj ? JsonDocument(*obj) : JsonDocument(nullptr);
        } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
            return obj ? JsonDocument(std::string(obj)) : JsonDocument(nullptr);
        } else {
            return JsonDocument(obj);
        }
    }

    template <typename T>
    std::optional<T> TryConvert(const JsonDocument& doc, const std::string& key, bool inMemory) {
        try {
            if constexpr (Detail::IsSharedPtr<T>::value) {
                using U = typename Detail::IsSharedPtr<T>::Element;
                if (doc.is_null()) return T{};
                auto p = std::make_shared<U>();
                doc.get_to(*p);
                return T(std::move(p));
            } else {
                return doc.template get<T>();
            }
        } catch (const std::exception& e) {
            ReportConversionFailure(key, inMemory, InPrimitives<T>(), e.what());
            return std::nullopt;
        }
    }
};

}  // namespace QuorvexGames::Ramfold::Services::DeviceData

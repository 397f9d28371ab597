#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine::Assets {

// Anything the asset system hands out. Destroyed objects stay readable but
// count as gone for every "still exists" check.
class Object {
public:
    explicit Object(std::string name) : _name(std::move(name)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    bool IsDestroyed() const { return _destroyed; }
    virtual void Destroy() { _destroyed = true; }

private:
    std::string _name;
    bool _destroyed = false;
};

// An object that can be placed under a parent: what builders make and what
// instantiation produces. Parents own their children.
class GameObject : public Object, public std::enable_shared_from_this<GameObject> {
public:
    using Object::Object;

    std::shared_ptr<GameObject> Parent() const { return _parent.lock(); }
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return _children; }
    // Null detaches. Refused (false) when it would make a cycle or either side is destroyed.
    bool SetParent(const std::shared_ptr<GameObject>& parent);
    // Destroys the children too and detaches from the parent.
    void Destroy() override;

private:
    void RemoveChild(const GameObject* child);
    std::weak_ptr<GameObject> _parent;
    std::vector<std::shared_ptr<GameObject>> _children;
};

// A JSON document from the content folder (settings and tuning data).
// The document lives out of line so that naming a data asset costs no JSON parser.
class DataAsset : public Object {
public:
    DataAsset(std::string name, nlohmann::json document);
    ~DataAsset() override;
    const nlohmann::json& Document() const { return *_document; }

private:
    std::unique_ptr<const nlohmann::json> _document;  // never null
};

// The bytes of a file from the content folder (art, sound).
class RawAsset : public Object {
public:
    RawAsset(std::string name, std::filesystem::path path, std::vector<std::byte> bytes)
        : Object(std::move(name)), _path(std::move(path)), _bytes(std::move(bytes)) {}
    const std::filesystem::path& Path() const { return _path; }
    const std::vector<std::byte>& Bytes() const { return _bytes; }

private:
    std::filesystem::path _path;
    std::vector<std::byte> _bytes;
};

}  // namespace Engine::Assets

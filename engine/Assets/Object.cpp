/*
 * Keeps both ends of the parent and child relation in step: a parent's list owns the child, and
 * the child points back weakly, so no ownership cycle forms. SetParent and Destroy change both
 * ends, with RemoveChild dropping the owning reference.
 */
#include "engine/Assets/Object.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace Engine::Assets {

bool GameObject::SetParent(const std::shared_ptr<GameObject>& parent) {
    if (IsDestroyed() || (parent && parent->IsDestroyed())) return false;
    // The walk starts at the new parent itself, so an object cannot become its own child either.
    for (auto p = parent; p; p = p->Parent()) {
        if (p.get() == this) return false;
    }
    auto self = weak_from_this().lock();  // keeps us alive while moving between owners
    if (!self) return false;              // only shared objects can be placed
    if (auto old = _parent.lock()) old->RemoveChild(this);
    _parent = parent;
    if (parent) parent->_children.push_back(self);
    return true;
}

void GameObject::Destroy() {
    if (IsDestroyed()) return;
    auto self = weak_from_this().lock();  // the parent may hold the last reference
    Object::Destroy();
    auto children = std::move(_children);
    _children.clear();
    for (auto& child : children) {
        // Cutting the link first keeps the child's own Destroy from calling RemoveChild on this
        // object.
        child->_parent.reset();
        child->Destroy();
    }
    if (auto parent = _parent.lock()) parent->RemoveChild(this);
    _parent.reset();
}

void GameObject::RemoveChild(const GameObject* child) {
    std::erase_if(_children, [child](const auto& c) { return c.get() == child; });
}

DataAsset::DataAsset(std::string name, nlohmann::json document)
    : Object(std::move(name)), _document(std::make_unique<const nlohmann::json>(std::move(document))) {}

DataAsset::~DataAsset() = default;

}  // namespace Engine::Assets

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/DI/TypeName.h"
#include "engine/Scene/Node.h"

namespace Engine::Scene {

// Binds a view's fields to the nodes of its instantiated template by path,
// once. A missing node or component is an error line naming the template,
// the view and the path, and a null field; Ok() tells whether all bound.
class TemplateBinder {
public:
    explicit TemplateBinder(Node& root, std::string viewName = {});

    Node* RequireNode(std::string_view path);
    template <typename T>
    T* Require(std::string_view path) {
        Node* node = RequireNode(path);
        if (node == nullptr) return nullptr;
        T* component = node->GetComponent<T>();
        if (component == nullptr) Fail(path, "has no " + DI::TypeName<T>() + " component");
        return component;
    }
    // A node that may be missing: no error.
    Node* Optional(std::string_view path) const;

    bool Ok() const { return _errors.empty(); }
    const std::vector<std::string>& Errors() const { return _errors; }
    // Every path asked for, for checking against the template's declaration.
    const std::vector<std::string>& RequiredPaths() const { return _paths; }

private:
    void Fail(std::string_view path, const std::string& what);
    Node* _root;
    std::string _view;
    std::vector<std::string> _errors;
    std::vector<std::string> _paths;
};

}  // namespace Engine::Scene

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/Node.h"

namespace Engine::Scene {

// A view's tree as data:
//   { "name", "active", "rect": { "anchorMin": [x, y], "anchorMax", "pivot",
//     "anchoredPosition", "sizeDelta", "offsetMin", "offsetMax", "scale", "rotation" },
//     "transform": { "position": [x, y, z], "scale": [x, y, z], "rotation": deg },
//     "components": [ { "type": "Image", ... } ], "children": [ ... ] }
// A node with "transform" is a plain node; every other node is a rect node.
// A child { "name", "template": "Key", "active", "rect" or "transform" } builds
// template Key in its place (through the lookup; its root takes the child's
// name, active flag (default active, whatever the template ships) and rect or
// transform); nothing else may sit beside it.
// Bad input (a missing name, an unknown type, a value of the wrong shape) is a
// logged error naming the template and the node, and a default in its place.
class ViewTemplate {
public:
    struct Result {
        std::unique_ptr<Node> Root;  // never null
        int Errors = 0;
    };
    // Another template's document by key; none when there is no such template.
    using Lookup = std::function<std::optional<nlohmann::json>(const std::string& key)>;

    static Result Build(const nlohmann::json& document, const std::string& templateName,
                        const ComponentRegistry& registry, const Lookup& lookup = {});
    // Reads and builds a file; an unreadable file is an error and an empty inactive node.
    static Result BuildFile(const std::filesystem::path& file, const ComponentRegistry& registry);
    // Looks like a template: an object with a "name" and a tree.
    static bool IsTemplateDocument(const nlohmann::json& document);
};

}  // namespace Engine::Scene

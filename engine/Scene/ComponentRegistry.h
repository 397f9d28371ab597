#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Render/IRenderer.h"
#include "engine/Scene/Node.h"

namespace Engine::Scene {

// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(const std::string& text, Render::Color& out);

// State of one template build: its name for error lines, its root, and the
// work that must wait until the whole tree exists (references between nodes).
class TemplateContext {
public:
    TemplateContext(std::string templateName, Node& root) : _name(std::move(templateName)), _root(&root) {}

    const std::string& TemplateName() const { return _name; }
    Node& Root() const { return *_root; }
    // Logs "[Templates] View template "T", node "P": what" and counts it.
    void Error(const Node& node, const std::string& what);
    int ErrorCount() const { return _errors; }
    // Errors already logged elsewhere (a template placed inside this one).
    void AddErrors(int count) { _errors += count; }
    // Runs once the tree is complete.
    void Defer(std::function<void()> work) { _deferred.push_back(std::move(work)); }
    void RunDeferred();
    // A path from `from` ("Fill"), or from the template root with a leading '/'.
    // A missing node is an error naming the field.
    Node* ResolveNode(Node& from, const std::string& path, const std::string& field);
    std::string PathInTemplate(const Node& node) const;

    // Readers: a missing key gives the default silently; a value of the wrong
    // shape is an error and the default.
    float Float(Node& node, const nlohmann::json& config, const char* key, float fallback);
    int Int(Node& node, const nlohmann::json& config, const char* key, int fallback);
    bool Bool(Node& node, const nlohmann::json& config, const char* key, bool fallback);
    std::string String(Node& node, const nlohmann::json& config, const char* key, const std::string& fallback);
    Vec2 Vector(Node& node, const nlohmann::json& config, const char* key, Vec2 fallback);
    Render::Color Color(Node& node, const nlohmann::json& config, const char* key, Render::Color fallback);
    template <typename E>
    E Enum(Node& node, const nlohmann::json& config, const char* key, const std::vector<std::pair<const char*, E>>& names,
           E fallback) {
        const auto it = config.find(key);
        if (it == config.end()) return fallback;
        if (it->is_string()) {
            for (const auto& [name, value] : names) {
                if (*it == name) return value;
            }
        }
        std::string allowed;
        for (const auto& [name, value] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(name);
        Error(node, std::string("\"") + key + "\" is " + it->dump() + ", not one of " + allowed);
        return fallback;
    }

private:
    std::string _name;
    Node* _root;
    int _errors = 0;
    std::vector<std::function<void()>> _deferred;
};

// Adds a component of one "type" to a node and sets it from its JSON.
using ComponentFactory = std::function<void(Node& node, const nlohmann::json& config, TemplateContext& context)>;

// Template component types by name; later code registers its own.
class ComponentRegistry {
public:
    void Register(const std::string& type, ComponentFactory factory) { _factories[type] = std::move(factory); }
    const ComponentFactory* Find(const std::string& type) const {
        const auto it = _factories.find(type);
        return it == _factories.end() ? nullptr : &it->second;
    }
    std::vector<std::string> Types() const {
        std::vector<std::string> out;
        for (const auto& [type, f] : _factories) out.push_back(type);
        return out;
    }

private:
    std::map<std::string, ComponentFactory, std::less<>> _factories;
};

}  // namespace Engine::Scene

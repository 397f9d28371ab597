/*
 * Reads typed settings from a view template's JSON and reports mistakes with the path of the node
 * they belong to. The typed readers share one rule: a missing key silently gives the fallback,
 * while a value of the wrong type is logged, counted and then replaced by the fallback. A bad
 * value therefore never stops the rest of the template from being read. Node references are
 * resolved by path, and deferred actions wait until RunDeferred is called.
 */
#include "engine/Scene/ComponentRegistry.h"

#include "engine/Log/Log.h"

namespace Engine::Scene {

// On failure out is left untouched. "#FF8000" gives 1.0, 128/255 (about 0.502) and 0.0, with alpha
// staying at 1 because no fourth pair is present.
bool ParseHexColor(const std::string& text, Render::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float parts[4] = {1.0F, 1.0F, 1.0F, 1.0F};
    // Steps over the '#' and takes two digits at a time: i = 1, 3, 5, and also 7 in the
    // nine-character form, which land in parts 0 to 3.
    for (std::size_t i = 1; i + 1 < text.size(); i += 2) {
        int value = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            const char c = text[i + k];
            int digit = 0;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                return false;
            }
            value = value * 16 + digit;
        }
        parts[(i - 1) / 2] = static_cast<float>(value) / 255.0F;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

void TemplateContext::Error(const Node& node, const std::string& what) {
    ++_errors;
    Log::Error("[Templates] View template \"" + _name + "\", node \"" + PathInTemplate(node) + "\": " + what);
}

void TemplateContext::RunDeferred() {
    // The size is read again on each turn, so the loop also reaches entries appended while it
    // runs.
    for (std::size_t i = 0; i < _deferred.size(); ++i) _deferred[i]();
    _deferred.clear();
}

// Names are put in front while walking up, so "Icon" under "Row" in root "Shop" becomes
// "Shop/Row/Icon".
std::string TemplateContext::PathInTemplate(const Node& node) const {
    if (&node == _root) return node.Name();
    std::string path = node.Name();
    for (const Node* p = node.Parent(); p != nullptr && p != _root; p = p->Parent()) path = p->Name() + "/" + path;
    return _root->Name() + "/" + path;
}

// A leading '/' searches from the template's root, anything else from the given node. The result
// is null after a reported error, so the caller must check it.
Node* TemplateContext::ResolveNode(Node& from, const std::string& path, const std::string& field) {
    Node* found = !path.empty() && path[0] == '/' ? _root->Find(std::string_view(path).substr(1)) : from.Find(path);
    if (found == nullptr) Error(from, "\"" + field + "\" names node \"" + path + "\", which does not exist");
    return found;
}

// Whole numbers are accepted too. A key that is present but null counts as a wrong type, not as
// missing.
float TemplateContext::Float(Node& node, const nlohmann::json& config, const char* key, float fallback) {
    const auto it = config.find(key);
    if (it == config.end()) return fallback;
    if (!it->is_number()) {
        Error(node, std::string("\"") + key + "\" is not a number");
        return fallback;
    }
    return it->get<float>();
}

int TemplateContext::Int(Node& node, const nlohmann::json& config, const char* key, int fallback) {
    const auto it = config.find(key);
    if (it == config.end()) return fallback;
    // Stricter than is_number: 3.0 is stored as a floating-point value and is refused.
    if (!it->is_number_integer()) {
        Error(node, std::string("\"") + key + "\" is not a whole number");
        return fallback;
    }
    return it->get<int>();
}

bool TemplateContext::Bool(Node& node, const nlohmann::json& config, const char* key, bool fallback) {
    const auto it = config.find(key);
    if (it == config.end()) return fallback;
    if (!it->is_boolean()) {
        Error(node, std::string("\"") + key + "\" is not true or false");
        return fallback;
    }
    return it->get<bool>();
}

std::string TemplateContext::String(Node& node, const nlohmann::json& config, const char* key, const std::string& fallback) {
    const auto it = config.find(key);
    if (it == config.end()) return fallback;
    if (!it->is_string()) {
        Error(node, std::string("\"") + key + "\" is not a text");
        return fallback;
    }
    return it->get<std::string>();
}

Vec2 TemplateContext::Vector(Node& node, const nlohmann::json& config, const char* key, Vec2 fallback) {
    const auto it = config.find(key);
    if (it == config.end()) return fallback;
    // The array and size tests must come first, as the elements are indexed right after them.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        Error(node, std::string("\"") + key + "\" is not a pair of numbers [x, y]");
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Render::Color TemplateContext::Color(Node& node, const nlohmann::json& config, const char* key, Render::Color fallback) {
    const auto it = config.find(key);
    if (it == config.end()) return fallback;
    Render::Color c;
    // The type test guards get<std::string>, which throws on a value that is not a string.
    if (!it->is_string() || !ParseHexColor(it->get<std::string>(), c)) {
        Error(node, std::string("\"") + key + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return fallback;
    }
    return c;
}

}  // namespace Engine::Scene

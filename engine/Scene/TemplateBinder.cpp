/*
 * Resolves paths against one root node and gathers each failure as a line, so a view can ask for
 * all its nodes and then check Ok() once.
 */
#include "engine/Scene/TemplateBinder.h"

#include "engine/Log/Log.h"

namespace Engine::Scene {

TemplateBinder::TemplateBinder(Node& root, std::string viewName) : _root(&root), _view(std::move(viewName)) {}

Node* TemplateBinder::RequireNode(std::string_view path) {
    // Recorded before the lookup, so a path that fails is listed too.
    _paths.emplace_back(path);
    Node* node = _root->Find(path);
    if (node == nullptr) Fail(path, "does not exist");
    return node;
}

Node* TemplateBinder::Optional(std::string_view path) const { return _root->Find(path); }

void TemplateBinder::Fail(std::string_view path, const std::string& what) {
    // A root without a template key is reported by its node name.
    const std::string& key = _root->TemplateKey().empty() ? _root->Name() : _root->TemplateKey();
    std::string line = "[Templates] View template \"" + key + "\"";
    if (!_view.empty()) line += " bound by " + _view;
    line += ": node \"" + std::string(path) + "\" " + what;
    _errors.push_back(line);
    Log::Error(line);
}

}  // namespace Engine::Scene

/*
 * Turns a JSON document into a tree of nodes by recursion. BuildNested handles one template:
 * BuildNode makes the nodes and creates the TemplateContext at the root, then the deferred work
 * runs once the tree is whole. A child that places another template goes through BuildPlaced,
 * which looks up that document and calls BuildNested again, so each template has its own context
 * and error count. The Nesting handed along carries the lookup and the keys now being built. Bad
 * input is counted and replaced by a default, so the caller still gets a tree.
 */
#include "engine/Scene/ViewTemplate.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/Log/Log.h"

namespace Engine::Scene {
namespace {

// The node's current values serve as fallbacks, so a placed template's root keeps the anchors,
// pivot, position and size that the placing rect does not mention. Scale and rotation differ: they
// fall back to 1 and 0, whatever the template had set.
void ReadRect(Node& node, const nlohmann::json& rect, TemplateContext& ctx) {
    if (!rect.is_object()) {
        ctx.Error(node, "\"rect\" is not an object");
        return;
    }
    node.SetAnchorMin(ctx.Vector(node, rect, "anchorMin", node.AnchorMin()));
    node.SetAnchorMax(ctx.Vector(node, rect, "anchorMax", node.AnchorMax()));
    node.SetPivot(ctx.Vector(node, rect, "pivot", node.Pivot()));
    node.SetAnchoredPosition(ctx.Vector(node, rect, "anchoredPosition", node.AnchoredPosition()));
    node.SetSizeDelta(ctx.Vector(node, rect, "sizeDelta", node.SizeDelta()));
    if (rect.contains("offsetMin")) node.SetOffsetMin(ctx.Vector(node, rect, "offsetMin", node.OffsetMin()));
    if (rect.contains("offsetMax")) node.SetOffsetMax(ctx.Vector(node, rect, "offsetMax", node.OffsetMax()));
    const Vec2 scale = ctx.Vector(node, rect, "scale", {1.0F, 1.0F});
    node.SetLocalScale({scale.X, scale.Y, 1.0F});
    node.SetLocalRotation(ctx.Float(node, rect, "rotation", 0.0F));
}

// Two numbers leave Z to the fallback: a position [3, 4] becomes (3, 4, 0) and a scale [2, 2]
// becomes (2, 2, 1). A value of the wrong shape is rejected whole.
Vec3 ReadVec3(Node& node, const nlohmann::json& obj, const char* key, Vec3 fallback, TemplateContext& ctx) {
    const auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_array() || (it->size() != 2 && it->size() != 3)) {
        ctx.Error(node, std::string("\"") + key + "\" is not [x, y] or [x, y, z]");
        return fallback;
    }
    for (const auto& v : *it) {
        if (!v.is_number()) {
            ctx.Error(node, std::string("\"") + key + "\" holds something that is not a number");
            return fallback;
        }
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() == 3 ? (*it)[2].get<float>() : fallback.Z};
}

// Templates placed inside templates, outermost first; a key already on it is a cycle.
struct Nesting {
    const ViewTemplate::Lookup* Lookup = nullptr;
    std::vector<std::string> Keys;
};

// Declared early because the calls form a ring: BuildNode, BuildPlaced, BuildNested and BuildNode
// again.
ViewTemplate::Result BuildNested(const nlohmann::json& document, const std::string& templateName,
                                 const ComponentRegistry& registry, Nesting& nesting);

std::unique_ptr<Node> BuildNode(const nlohmann::json& doc, Node* parent, TemplateContext* ctx,
                                const ComponentRegistry& registry, const std::string& templateName,
                                std::unique_ptr<TemplateContext>& ownedCtx, Nesting& nesting);

// A child that places another template: built on its own (its paths stay its own), then named and placed.
std::unique_ptr<Node> BuildPlaced(const nlohmann::json& doc, Node& parent, TemplateContext& ctx,
                                  const ComponentRegistry& registry, Nesting& nesting) {
    const auto& keyValue = doc["template"];
    const std::string key = keyValue.is_string() ? keyValue.get<std::string>() : std::string();
    // A failed placement still yields a node, so the parent's children keep the number and order
    // the document gives them. It is a plain node when the child has a "transform", as a placed
    // one would be positioned.
    auto empty = [&](const std::string& why) {
        ctx.Error(parent, why + "; an empty node stands in");
        auto node = std::make_unique<Node>(doc.value("name", std::string("Node")), !doc.contains("transform"));
        node->SetActive(false);
        return node;
    };
    if (key.empty()) return empty("a child's \"template\" is not a key");
    for (const auto& [field, value] : doc.items()) {
        if (field != "name" && field != "template" && field != "active" && field != "rect" && field != "transform") {
            ctx.Error(parent, "the child placing \"" + key + "\" also has \"" + field + "\", which is ignored");
        }
    }
    // Checked before the lookup. When A places B and B places A, the keys are [A, B] as A comes up
    // again, so the inner A becomes an empty node instead of endless recursion.
    if (std::find(nesting.Keys.begin(), nesting.Keys.end(), key) != nesting.Keys.end()) {
        return empty("template \"" + key + "\" places itself");
    }
    std::optional<nlohmann::json> nested;
    // The second test covers an empty function, which is what Build passes on when its caller
    // gives no lookup; calling an empty std::function throws.
    if (nesting.Lookup != nullptr && *nesting.Lookup) nested = (*nesting.Lookup)(key);
    if (!nested || !ViewTemplate::IsTemplateDocument(*nested)) return empty("there is no view template \"" + key + "\"");
    auto built = BuildNested(*nested, key, registry, nesting);
    Node& n = *built.Root;
    if (const auto it = doc.find("name"); it != doc.end() && it->is_string() && !it->get<std::string>().empty()) {
        n.SetName(it->get<std::string>());
    }
    // Templates ship inactive to be shown by their owner; a placed one is part of its place.
    n.SetActive(ctx.Bool(n, doc, "active", true));
    if (const auto it = doc.find("rect"); it != doc.end()) {
        if (n.IsRect()) {
            ReadRect(n, *it, ctx);
        } else {
            ctx.Error(n, "places a template with a plain root; its \"rect\" is ignored");
        }
    }
    if (const auto it = doc.find("transform"); it != doc.end() && it->is_object()) {
        n.SetLocalPosition(ReadVec3(n, *it, "position", {}, ctx));
        n.SetLocalScale(ReadVec3(n, *it, "scale", {1.0F, 1.0F, 1.0F}, ctx));
        n.SetLocalRotation(ctx.Float(n, *it, "rotation", 0.0F));
    }
    // The nested context has its own count; adding it here makes the outermost Result.Errors cover
    // the whole tree.
    ctx.AddErrors(built.Errors);
    // Root is a member of a local, which a return does not move by itself, and a unique_ptr cannot
    // be copied.
    return std::move(built.Root);
}

std::unique_ptr<Node> BuildNode(const nlohmann::json& doc, Node* parent, TemplateContext* ctx,
                                const ComponentRegistry& registry, const std::string& templateName,
                                std::unique_ptr<TemplateContext>& ownedCtx, Nesting& nesting) {
    // Only a child can place a template: at the root both parent and ctx are null, so a "template"
    // field there is not looked at.
    if (parent != nullptr && ctx != nullptr && doc.is_object() && doc.contains("template")) {
        return BuildPlaced(doc, *parent, *ctx, registry, nesting);
    }
    const bool plain = doc.is_object() && doc.contains("transform");
    auto node = std::make_unique<Node>("Node", !plain);
    Node& n = *node;
    // The context needs the root node, so the root call creates it. It is stored in ownedCtx to
    // outlive this call, because BuildNested still runs the deferred work on it; the children
    // share it through ctx.
    if (ctx == nullptr) {
        ownedCtx = std::make_unique<TemplateContext>(templateName, n);
        ctx = ownedCtx.get();
    }
    if (!doc.is_object()) {
        ctx->Error(parent != nullptr ? *parent : n, "a node is not a JSON object; an empty node stands in");
        return node;
    }
    if (const auto it = doc.find("name"); it != doc.end() && it->is_string() && !it->get<std::string>().empty()) {
        n.SetName(it->get<std::string>());
    } else {
        ctx->Error(parent != nullptr ? *parent : n, "a child has no \"name\"; it is called \"Node\"");
    }
    n.SetActive(ctx->Bool(n, doc, "active", true));
    if (const auto it = doc.find("rect"); it != doc.end()) {
        if (plain) {
            ctx->Error(n, "has both \"rect\" and \"transform\"; the rect is ignored");
        } else {
            ReadRect(n, *it, *ctx);
        }
    }
    if (plain) {
        const auto& t = doc["transform"];
        if (!t.is_object()) {
            ctx->Error(n, "\"transform\" is not an object");
        } else {
            n.SetLocalPosition(ReadVec3(n, t, "position", {}, *ctx));
            n.SetLocalScale(ReadVec3(n, t, "scale", {1.0F, 1.0F, 1.0F}, *ctx));
            n.SetLocalRotation(ctx->Float(n, t, "rotation", 0.0F));
        }
    }
    // Children first, so references by path resolve while factories run.
    if (const auto it = doc.find("children"); it != doc.end()) {
        if (!it->is_array()) {
            ctx->Error(n, "\"children\" is not a list");
        } else {
            for (const auto& child : *it) {
                // The child is built completely before it is attached, so its factories cannot yet
                // reach its parent or siblings through the tree. References that go that way have
                // to wait for the deferred work.
                n.AddChild(BuildNode(child, &n, ctx, registry, templateName, ownedCtx, nesting));
            }
        }
    }
    if (const auto it = doc.find("components"); it != doc.end()) {
        if (!it->is_array()) {
            ctx->Error(n, "\"components\" is not a list");
        } else {
            for (const auto& config : *it) {
                const auto type = config.is_object() ? config.value("type", nlohmann::json()) : nlohmann::json();
                if (!type.is_string()) {
                    ctx->Error(n, "a component has no \"type\"; skipped");
                    continue;
                }
                const auto* factory = registry.Find(type.get<std::string>());
                if (factory == nullptr) {
                    ctx->Error(n, "unknown component type \"" + type.get<std::string>() + "\"; skipped");
                    continue;
                }
                (*factory)(n, config, *ctx);
            }
        }
    }
    return node;
}

// A key stays on the list only while its template is being built, so two siblings may place the
// same template while one inside itself is caught.
ViewTemplate::Result BuildNested(const nlohmann::json& document, const std::string& templateName,
                                 const ComponentRegistry& registry, Nesting& nesting) {
    nesting.Keys.push_back(templateName);
    std::unique_ptr<TemplateContext> ctx;
    ViewTemplate::Result result;
    result.Root = BuildNode(document, nullptr, nullptr, registry, templateName, ctx, nesting);
    result.Root->SetTemplateKey(templateName);
    // The errors are read after the deferred work so that those it raises are counted too.
    ctx->RunDeferred();
    result.Errors = ctx->ErrorCount();
    nesting.Keys.pop_back();
    return result;
}

}  // namespace

bool ViewTemplate::IsTemplateDocument(const nlohmann::json& document) {
    return document.is_object() && document.contains("name") &&
           (document.contains("rect") || document.contains("children") || document.contains("components") ||
            document.contains("transform"));
}

ViewTemplate::Result ViewTemplate::Build(const nlohmann::json& document, const std::string& templateName,
                                         const ComponentRegistry& registry, const Lookup& lookup) {
    // Keeps only a pointer to the lookup, which is enough because the build is over before this
    // returns.
    Nesting nesting;
    nesting.Lookup = &lookup;
    return BuildNested(document, templateName, registry, nesting);
}

// Hands on no lookup, so a child that places a template becomes an empty node with an error.
ViewTemplate::Result ViewTemplate::BuildFile(const std::filesystem::path& file, const ComponentRegistry& registry) {
    const std::string name = file.stem().string();
    std::ifstream in(file);
    // Starts out discarded, so a file that does not open and one that does not parse meet in a
    // single test; with exceptions off, parse returns the same discarded value.
    nlohmann::json doc(nlohmann::json::value_t::discarded);
    if (in) doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("[Templates] View template \"" + name + "\": " + file.string() + " cannot be read as JSON");
        Result result;
        result.Root = std::make_unique<Node>(name, true);
        result.Root->SetActive(false);
        result.Root->SetTemplateKey(name);
        result.Errors = 1;
        return result;
    }
    return Build(doc, name, registry);
}

}  // namespace Engine::Scene

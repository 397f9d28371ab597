#include "engine/Scene/ViewTemplate.h"

#include <fstream>

#include "engine/Log/Log.h"

namespace Engine::Scene {
namespace {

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

std::unique_ptr<Node> BuildNode(const nlohmann::json& doc, Node* parent, TemplateContext* ctx,
                                const ComponentRegistry& registry, const std::string& templateName,
                                std::unique_ptr<TemplateContext>& ownedCtx) {
    const bool plain = doc.is_object() && doc.contains("transform");
    auto node = std::make_unique<Node>("Node", !plain);
    Node& n = *node;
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
            for (const auto& child : *it) n.AddChild(BuildNode(child, &n, ctx, registry, templateName, ownedCtx));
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

}  // namespace

bool ViewTemplate::IsTemplateDocument(const nlohmann::json& document) {
    return document.is_object() && document.contains("name") &&
           (document.contains("rect") || document.contains("children") || document.contains("components") ||
            document.contains("transform"));
}

ViewTemplate::Result ViewTemplate::Build(const nlohmann::json& document, const std::string& templateName,
                                         const ComponentRegistry& registry) {
    std::unique_ptr<TemplateContext> ctx;
    Result result;
    result.Root = BuildNode(document, nullptr, nullptr, registry, templateName, ctx);
    result.Root->SetTemplateKey(templateName);
    ctx->RunDeferred();
    result.Errors = ctx->ErrorCount();
    return result;
}

ViewTemplate::Result ViewTemplate::BuildFile(const std::filesystem::path& file, const ComponentRegistry& registry) {
    const std::string name = file.stem().string();
    std::ifstream in(file);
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

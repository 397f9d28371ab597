#include "engine/UI/DrawOrder.h"

#include <algorithm>

#include "engine/UI/CanvasGroup.h"

namespace Engine::UI {
namespace {

using Scene::KIND_CANVAS;
using Scene::KIND_CANVAS_GROUP;
using Scene::KIND_CLIP;
using Scene::KIND_GRAPHIC;
using Scene::KIND_SPRITE;

struct Batch {
    int Layer = 0;
    int Order = 0;
    std::uint64_t Creation = 0;
    Scene::Canvas* CanvasPtr = nullptr;
    Scene::SpriteRenderer* SpritePtr = nullptr;
};

void CollectBatches(Scene::Node& node, std::vector<Batch>& out) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    const auto kinds = node.ComponentKinds();
    if ((kinds & KIND_CANVAS) != 0) {
        if (Scene::Canvas* canvas = node.CanvasOnNode(); canvas != nullptr && canvas->IsActiveAndEnabled()) {
            out.push_back({canvas->SortingLayerIndex(), canvas->SortingOrder(), canvas->CreationIndex(), canvas, nullptr});
            // Nested override canvases are their own batches.
            std::vector<Scene::Canvas*> nested;
            node.GetComponentsInChildren(nested);
            for (Scene::Canvas* c : nested) {
                if (c != canvas && c->OverrideSorting && c->IsActiveAndEnabled()) {
                    out.push_back({c->SortingLayerIndex(), c->SortingOrder(), c->CreationIndex(), c, nullptr});
                }
            }
            return;
        }
    }
    if ((kinds & KIND_SPRITE) != 0) {
        for (auto* sprite : node.GetComponents<Scene::SpriteRenderer>()) {
            if (sprite->IsActiveAndEnabled()) {
                out.push_back({sprite->SortingLayerIndex(), sprite->SortingOrder(), sprite->CreationIndex(), nullptr, sprite});
            }
        }
    }
    for (const auto& child : node.Children()) CollectBatches(*child, out);
}

struct WalkState {
    Affine2D Matrix;
    Vec2 Size;
    Vec2 Pivot;
    bool IsRect = false;
    float Alpha = 1.0F;
    bool Blocks = true;
    bool Clipped = false;
    RectF Clip;
};

void ApplyGroups(const Scene::Node& node, float& alpha, bool& blocks) {
    for (const auto* g : node.GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        if (g->IgnoreParentGroups) {
            alpha = g->Alpha;
            blocks = g->BlocksRaycasts;
        } else {
            alpha *= g->Alpha;
            blocks = blocks && g->BlocksRaycasts;
        }
    }
}

void WalkCanvas(Scene::Node& node, const Scene::Canvas& batchCanvas, const WalkState& parent, bool isBatchRoot,
                const Affine2D& rootMatrix, std::vector<DrawItem>& out) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    const auto kinds = node.ComponentKinds();
    if (!isBatchRoot && (kinds & KIND_CANVAS) != 0) {
        const Scene::Canvas* c = node.CanvasOnNode();
        if (c != nullptr && c->OverrideSorting && c->IsActiveAndEnabled()) return;  // drawn as its own batch
    }
    WalkState s = parent;
    if (isBatchRoot) {
        s.Matrix = rootMatrix;
        s.Size = node.Size();
    } else {
        s.Matrix = parent.Matrix * node.LocalMatrixIn(parent.Size, parent.Pivot, parent.IsRect);
        s.Size = node.SizeIn(parent.Size);
    }
    s.Pivot = node.Pivot();
    s.IsRect = node.IsRect();
    if ((kinds & KIND_CANVAS_GROUP) != 0) ApplyGroups(node, s.Alpha, s.Blocks);
    if ((kinds & KIND_GRAPHIC) != 0) {
        for (const auto& c : node.Components()) {
            if ((c->Kinds() & KIND_GRAPHIC) == 0 || !c->IsActiveAndEnabled()) continue;
            DrawItem item;
            item.What = DrawItem::Kind::Graphic;
            item.NodePtr = &node;
            item.GraphicPtr = static_cast<Graphic*>(c.get());
            item.CanvasPtr = const_cast<Scene::Canvas*>(&batchCanvas);
            item.ScreenFromLocal = s.Matrix;
            item.Alpha = s.Alpha;
            item.BlocksRaycasts = s.Blocks;
            item.Clipped = s.Clipped;
            item.Clip = s.Clip;
            out.push_back(item);
        }
    }
    bool pushed = false;
    if ((kinds & KIND_CLIP) != 0) {
        const auto* mask = node.GetComponent<RectMask2D>();
        if (mask != nullptr && mask->IsActiveAndEnabled()) {
            const RectF local{-s.Pivot.X * s.Size.X, -s.Pivot.Y * s.Size.Y, s.Size.X, s.Size.Y};
            const RectF rect = s.Matrix.Bounds(local);
            s.Clip = s.Clipped ? RectF::Intersect(s.Clip, rect) : rect;
            s.Clipped = true;
            DrawItem push;
            push.What = DrawItem::Kind::PushClip;
            push.NodePtr = &node;
            push.Clip = rect;
            out.push_back(push);
            pushed = true;
        }
    }
    const auto& children = node.Children();
    for (const auto& child : children) WalkCanvas(*child, batchCanvas, s, false, rootMatrix, out);
    if (pushed) {
        DrawItem pop;
        pop.What = DrawItem::Kind::PopClip;
        pop.NodePtr = &node;
        out.push_back(pop);
    }
}

bool ActiveInTree(const Scene::Node& node) { return node.ActiveInHierarchy() && !node.IsDestroyed(); }

}  // namespace

Affine2D ScreenFromLocal(const Scene::Node& node) {
    for (const Scene::Node* n = &node; n != nullptr; n = n->Parent()) {
        if (const Scene::Canvas* c = n->CanvasOnNode()) return c->ScreenFromWorld() * node.WorldMatrix();
    }
    const Scene::Scene* scene = node.GetScene();
    if (scene != nullptr) {
        if (const Scene::Camera* cam = scene->Manager().MainCamera()) return cam->ScreenFromWorld() * node.WorldMatrix();
    }
    return node.WorldMatrix();
}

Vec2 ScreenToLocal(const Scene::Node& node, Vec2 screenPoint) { return ScreenFromLocal(node).Inverse().Apply(screenPoint); }
Vec2 LocalToScreen(const Scene::Node& node, Vec2 localPoint) { return ScreenFromLocal(node).Apply(localPoint); }

void BuildDrawOrder(const Scene::SceneManager& scenes, std::vector<DrawItem>& out) {
    out.clear();
    std::vector<Batch> batches;
    scenes.ForEachRoot([&batches](Scene::Node& root) { CollectBatches(root, batches); });
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        if (a.Layer != b.Layer) return a.Layer < b.Layer;
        if (a.Order != b.Order) return a.Order < b.Order;
        return a.Creation < b.Creation;
    });
    for (const Batch& b : batches) {
        if (b.SpritePtr != nullptr) {
            Scene::Node& node = b.SpritePtr->GetNode();
            if (!ActiveInTree(node)) continue;
            DrawItem item;
            item.What = DrawItem::Kind::Sprite;
            item.NodePtr = &node;
            item.SpritePtr = b.SpritePtr;
            item.ScreenFromLocal = ScreenFromLocal(node);
            out.push_back(item);
            continue;
        }
        Scene::Node& node = b.CanvasPtr->GetNode();
        if (!ActiveInTree(node)) continue;
        WalkState start;
        // Groups above a nested override canvas still fade and gate it.
        for (const Scene::Node* p = node.Parent(); p != nullptr; p = p->Parent()) {
            if ((p->ComponentKinds() & KIND_CANVAS_GROUP) != 0) ApplyGroups(*p, start.Alpha, start.Blocks);
        }
        WalkCanvas(node, *b.CanvasPtr, start, true, b.CanvasPtr->ScreenFromWorld() * node.WorldMatrix(), out);
    }
}

RaycastHit Raycast(const std::vector<DrawItem>& order, Vec2 p) {
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const DrawItem& item = *it;
        if (item.What != DrawItem::Kind::Graphic || !item.BlocksRaycasts) continue;
        if (!item.GraphicPtr->RaycastTarget) continue;
        if (item.Clipped && !item.Clip.Contains(p)) continue;
        const Vec2 local = item.ScreenFromLocal.Inverse().Apply(p);
        if (!item.GraphicPtr->Raycast(local)) continue;
        RaycastHit hit;
        hit.HitNode = item.NodePtr;
        hit.HitGraphic = item.GraphicPtr;
        if (item.CanvasPtr != nullptr && item.CanvasPtr->Mode != Scene::RenderMode::ScreenSpaceOverlay) {
            hit.EventCamera = item.CanvasPtr->EffectiveCamera();
        }
        return hit;
    }
    return {};
}

RaycastHit Raycast(const Scene::SceneManager& scenes, Vec2 screenPoint) {
    std::vector<DrawItem> order;
    BuildDrawOrder(scenes, order);
    return Raycast(order, screenPoint);
}

Scene::TextMeasurer MeasureTextWith(Render::IRenderer& renderer) {
    return [&renderer](const std::string& text, float size, float maxWidth, bool wrap, bool bold) {
        const auto v = renderer.MeasureText(text, size, maxWidth, wrap, bold);
        return Vec2{v.X, v.Y};
    };
}

FrameDrawer::Stats FrameDrawer::Draw(Scene::SceneManager& scenes, Render::IRenderer& renderer) {
    Stats stats;
    const auto size = renderer.OutputSize();
    scenes.SetScreenSize({static_cast<float>(size.Width), static_cast<float>(size.Height)});
    scenes.UpdateLayout();
    const Scene::Camera* camera = scenes.MainCamera();
    renderer.BeginFrame(camera != nullptr ? camera->Background : Render::Color{0.0F, 0.0F, 0.0F, 1.0F});
    BuildDrawOrder(scenes, _items);
    const float height = static_cast<float>(size.Height);
    Render::ISpriteLibrary* sprites = scenes.Sprites();
    for (const DrawItem& item : _items) {
        switch (item.What) {
            case DrawItem::Kind::Graphic: {
                const GraphicDrawContext ctx{renderer, sprites, item.ScreenFromLocal, item.Alpha, height};
                item.GraphicPtr->Draw(ctx);
                ++stats.Graphics;
                break;
            }
            case DrawItem::Kind::Sprite: {
                const Scene::SpriteRenderer& s = *item.SpritePtr;
                const auto sprite = s.ResolveSprite(sprites);
                Vec2 world = s.Size;
                if ((world.X <= 0.0F || world.Y <= 0.0F) && sprite && s.PixelsPerUnit > 0.0F) {
                    world = Vec2{sprite->TextureRect.Width, sprite->TextureRect.Height} / s.PixelsPerUnit;
                }
                const Vec2 pivot = sprite ? Vec2{sprite->Pivot.X, sprite->Pivot.Y} : Vec2{0.5F, 0.5F};
                const RectF local{-pivot.X * world.X, -pivot.Y * world.Y, world.X, world.Y};
                Affine2D m = item.ScreenFromLocal;
                if (s.FlipX) m = m * Affine2D::Scale({-1.0F, 1.0F});
                if (s.FlipY) m = m * Affine2D::Scale({1.0F, -1.0F});
                const auto place = PlaceForRenderer(m, local, height);
                if (sprite) {
                    Render::SpriteDraw draw;
                    draw.Picture = sprite;
                    draw.Dest = place.Dest;
                    draw.Tint = s.Color;
                    draw.RotationDegrees = place.RotationDegrees;
                    draw.Pivot = place.Pivot;
                    renderer.DrawSprite(draw);
                } else {
                    renderer.FillRect(place.Dest, s.Color);
                }
                ++stats.Sprites;
                break;
            }
            case DrawItem::Kind::PushClip:
                renderer.PushClip(ToRendererRect(item.Clip, height));
                ++stats.Clips;
                break;
            case DrawItem::Kind::PopClip:
                renderer.PopClip();
                break;
        }
    }
    renderer.EndFrame();
    return stats;
}

}  // namespace Engine::UI

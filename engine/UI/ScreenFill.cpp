/*
 * Computes the root canvas rectangle in the parent's space, enlarges it to the art's proportions
 * if needed, and writes anchors, size and position to the node. Both layout passes run the same
 * full fit, so repeating it is harmless.
 */
#include "engine/UI/ScreenFill.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene/Canvas.h"

namespace Engine::UI {

using Scene::Node;
using Scene::RectF;
using Scene::Vec2;

// A 1920 by 1080 art on a 2400 by 1080 screen scales by 1.25 to 2400 by 1350, overflowing equally
// above and below.
RectF ScreenFill::Cover(const RectF& screen, Vec2 artSize) {
    if (artSize.X <= 0.0F || artSize.Y <= 0.0F) return screen;
    const float scale = std::max({1.0F, screen.Width / artSize.X, screen.Height / artSize.Y});
    const Vec2 size{artSize.X * scale, artSize.Y * scale};
    const Vec2 centre = screen.Center();
    return {centre.X - size.X * 0.5F, centre.Y - size.Y * 0.5F, size.X, size.Y};
}

void ScreenFill::Fit() {
    Node& node = GetNode();
    Node* parent = node.Parent();
    // The top-most canvas is the screen; nested canvases only sort.
    Node* root = nullptr;
    for (Node* n = parent; n != nullptr; n = n->Parent()) {
        if (n->GetComponent<Scene::Canvas>() != nullptr) root = n;
    }
    if (parent == nullptr || root == nullptr || !node.IsRect()) return;
    Vec2 corners[4];
    root->GetWorldCorners(corners);
    // Two opposite corners span the screen; min and abs below keep the size positive if the parent
    // is mirrored.
    const Vec2 a = parent->InverseTransformPoint(corners[0]);
    const Vec2 b = parent->InverseTransformPoint(corners[2]);
    const RectF screen{std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
    if (screen.Width <= 0.0F || screen.Height <= 0.0F) return;
    const RectF target = Cover(screen, ArtSize);
    // Anchored at the parent's centre, so the offsets do not depend on the anchors it was authored with.
    const RectF home = parent->LocalRect();
    const Vec2 anchor = home.Center();
    const Vec2 pivot = node.Pivot();
    // With both anchors at one point, the size delta is the full size.
    node.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    node.SetSizeDelta({target.Width, target.Height});
    // The anchored position locates the pivot, hence the pivot's share of the size is added.
    node.SetAnchoredPosition({target.X + pivot.X * target.Width - anchor.X, target.Y + pivot.Y * target.Height - anchor.Y});
}

}  // namespace Engine::UI

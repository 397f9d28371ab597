/*
 * Works out how a canvas is scaled, sized and placed on the screen, and which canvas above it
 * decides that. The scaler turns the screen size into a scale, RootSize divides the screen by it,
 * and RootWorldMatrix maps canvas units to pixels or through the camera to world units. Answers
 * that are asked for often are cached, either against the settings they came from or against the
 * hierarchy version. NoteRootPlacement compares the resulting placement with the last one and
 * reports a change.
 */
#include "engine/Scene/Canvas.h"

#include <atomic>
#include <cmath>

#include "engine/Scene/SceneManager.h"
#include "engine/Scene/SortingLayers.h"

namespace Engine::Scene {
// Canvases and sprite renderers share one creation order for sorting ties.
std::uint64_t NextSortingCreation() {
    // Atomic, so two canvases made on different threads still get different numbers.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
    const Memo& m = _memo;
    // Every input Compute reads has to be compared here; a new setting left out would keep
    // returning the old scale.
    if (m.Screen.X == screen.X && m.Screen.Y == screen.Y && m.ScaleMode == ScaleMode &&
        m.ReferenceResolution.X == ReferenceResolution.X && m.ReferenceResolution.Y == ReferenceResolution.Y &&
        m.MatchWidthOrHeight == MatchWidthOrHeight && m.Expand == Expand && m.ScaleFactor == ScaleFactor) {
        return m.Result;
    }
    _memo = {screen, ScaleMode, ReferenceResolution, MatchWidthOrHeight, Expand, ScaleFactor, Compute(screen)};
    return _memo.Result;
}

float CanvasScaler::Compute(Vec2 screen) const {
    // Sizes of zero or less end here, before they can reach a division or log2.
    if (ScaleMode == Mode::ConstantPixelSize || ReferenceResolution.X <= 0.0F || ReferenceResolution.Y <= 0.0F ||
        screen.X <= 0.0F || screen.Y <= 0.0F) {
        return ScaleFactor > 0.0F ? ScaleFactor : 1.0F;
    }
    if (Expand) return std::min(screen.X / ReferenceResolution.X, screen.Y / ReferenceResolution.Y);
    // Blending logarithms makes doubling and halving weigh the same. A 2160x1920 screen against
    // 1080x1920 gives w = 1 and h = 0, so a match of 0.5 yields 2^0.5, about 1.41.
    const float w = std::log2(screen.X / ReferenceResolution.X);
    const float h = std::log2(screen.Y / ReferenceResolution.Y);
    const float m = std::clamp(MatchWidthOrHeight, 0.0F, 1.0F);
    return std::exp2(w + (h - w) * m);
}

Canvas::Canvas() : _creation(NextSortingCreation()) { AddKinds(KIND_CANVAS); }

void Canvas::OnAwake() { GetNode()._canvas = this; }

void Canvas::OnDestroy() {
    // Clears the node's pointer only if it is still this canvas, so another canvas that has taken
    // the place is kept.
    if (GetNode()._canvas == this) GetNode()._canvas = nullptr;
}

void Canvas::SetSortingLayerName(const std::string& name) {
    _sortingLayerName = name;
    _sortingLayer = SortingLayers::IndexOf(name);
    MarkHierarchyChanged();
}

bool Canvas::IsRootCanvas() const {
    // Asked for every size and matrix below the canvas; the answer only changes with the hierarchy.
    if (_isRootVersion == HierarchyVersion()) return _isRoot;
    _isRoot = true;
    for (const Node* p = GetNode().Parent(); p != nullptr; p = p->Parent()) {
        if (p->CanvasOnNode() != nullptr) {
            _isRoot = false;
            break;
        }
    }
    _isRootVersion = HierarchyVersion();
    return _isRoot;
}

// A nested canvas never drives its node, whatever its Mode.
bool Canvas::DrivesRoot() const { return Mode != RenderMode::WorldSpace && IsRootCanvas(); }

// Null when no camera is set and the node is in no scene, so callers must check.
Camera* Canvas::EffectiveCamera() const {
    if (Camera* c = WorldCamera.Get()) return c;
    const Scene* scene = GetNode().GetScene();
    return scene != nullptr ? scene->Manager().MainCamera() : nullptr;
}

float Canvas::ScaleFactor() const {
    const Scene* scene = GetNode().GetScene();
    const Vec2 screen = scene != nullptr ? scene->Manager().ScreenSize() : Vec2{1080.0F, 1920.0F};
    // The raw pointer is trusted only for the hierarchy version it was looked up in. A null result
    // is cached too, so a canvas without a scaler does not search again on every call.
    if (_scalerVersion != HierarchyVersion()) {
        _scaler = GetNode().GetComponent<CanvasScaler>();
        _scalerVersion = HierarchyVersion();
    }
    const CanvasScaler* scaler = _scaler;
    return scaler != nullptr ? scaler->ScaleFor(screen) : 1.0F;
}

Vec2 Canvas::RootSize() const {
    const Scene* scene = GetNode().GetScene();
    const Vec2 screen = scene != nullptr ? scene->Manager().ScreenSize() : Vec2{1080.0F, 1920.0F};
    return screen / ScaleFactor();
}

Affine2D Canvas::RootWorldMatrix() const {
    const Scene* scene = GetNode().GetScene();
    const Vec2 screen = scene != nullptr ? scene->Manager().ScreenSize() : Vec2{1080.0F, 1920.0F};
    const float s = ScaleFactor();
    // The canvas node's pivot is its centre; canvas units become pixels, or
    // world units through the camera so the canvas fills the camera's view.
    if (Mode == RenderMode::ScreenSpaceCamera) {
        if (const Camera* cam = EffectiveCamera()) {
            const Affine2D screenFromWorld = cam->ScreenFromWorld();
            const Affine2D canvasToScreen = Affine2D::Translate(screen * 0.5F) * Affine2D::Scale({s, s});
            // The offset from the node's pivot to the canvas centre, in canvas units. With pivot
            // (0, 0) and size 1080x1920 it is (540, 960); taking it away puts the pivot at the
            // screen's bottom-left corner.
            const Vec2 pivotShift = (Vec2{0.5F, 0.5F} - GetNode().Pivot()) * RootSize();
            return screenFromWorld.Inverse() * canvasToScreen * Affine2D::Translate(pivotShift * -1.0F);
        }
    }
    const Vec2 pivotShift = (Vec2{0.5F, 0.5F} - GetNode().Pivot()) * RootSize();
    return Affine2D::Translate(screen * 0.5F) * Affine2D::Scale({s, s}) * Affine2D::Translate(pivotShift * -1.0F);
}

// A canvas that drives nothing leaves Size and World at their defaults, so only the change of
// Drives itself counts. The first call always reports a change.
void Canvas::NoteRootPlacement() const {
    Placement now;
    now.Drives = DrivesRoot();
    if (now.Drives) {
        now.Size = RootSize();
        now.World = RootWorldMatrix();
    }
    const Affine2D& a = now.World;
    const Affine2D& b = _seen.World;
    const bool same = _seenAny && now.Drives == _seen.Drives && now.Size.X == _seen.Size.X && now.Size.Y == _seen.Size.Y &&
                      a.A == b.A && a.B == b.B && a.C == b.C && a.D == b.D && a.Tx == b.Tx && a.Ty == b.Ty;
    if (same) return;
    _seen = now;
    _seenAny = true;
    MarkTransformChanged();
}

Affine2D Canvas::ScreenFromWorld() const {
    // Overlay canvases live in pixel space; the others are seen through the camera.
    const Canvas* root = this;
    // The walk does not stop at the first canvas found, so the topmost one decides the mode and
    // camera for the whole subtree.
    for (const Node* p = GetNode().Parent(); p != nullptr; p = p->Parent()) {
        if (p->CanvasOnNode() != nullptr) root = p->CanvasOnNode();
    }
    if (root->Mode == RenderMode::ScreenSpaceOverlay) return {};
    if (const Camera* cam = root->EffectiveCamera()) return cam->ScreenFromWorld();
    return {};
}

RectF Canvas::PixelRect() const {
    const Scene* scene = GetNode().GetScene();
    const Vec2 screen = scene != nullptr ? scene->Manager().ScreenSize() : Vec2{1080.0F, 1920.0F};
    return {0.0F, 0.0F, screen.X, screen.Y};
}

}  // namespace Engine::Scene

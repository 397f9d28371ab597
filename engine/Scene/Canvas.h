#pragma once

#include <cstdint>
#include <string>

#include "engine/Scene/Camera.h"
#include "engine/Scene/Node.h"

namespace Engine::Scene {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// Scales a root canvas: with ScaleWithScreenSize the canvas keeps the
// reference resolution's units, matched to the screen's width (0), height
// (1) or between on a log scale; ConstantPixelSize uses ScaleFactor.
class CanvasScaler : public Component {
public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };
    Mode ScaleMode = Mode::ScaleWithScreenSize;
    Vec2 ReferenceResolution{1080.0F, 1920.0F};
    float MatchWidthOrHeight = 0.0F;
    // Expand: the smaller of the two scales, so the whole reference area stays in view.
    bool Expand = false;
    float ScaleFactor = 1.0F;

    float ScaleFor(Vec2 screen) const;

private:
    // The last answer and what it was worked out from: every size below a
    // root canvas asks, and the answer only changes with the screen or the settings.
    struct Memo {
        Vec2 Screen{-1.0F, -1.0F};
        Mode ScaleMode = Mode::ConstantPixelSize;
        Vec2 ReferenceResolution;
        float MatchWidthOrHeight = 0.0F;
        bool Expand = false;
        float ScaleFactor = 0.0F;
        float Result = 1.0F;
    };
    float Compute(Vec2 screen) const;
    mutable Memo _memo;
};

// A UI root: its subtree is drawn depth first, in child order. Root canvases
// are sorted by sorting layer, then sorting order, then creation; a nested
// canvas with OverrideSorting is sorted as a root of its own.
class Canvas : public Component {
public:
    Canvas();

    RenderMode Mode = RenderMode::ScreenSpaceCamera;
    ComponentRef<Camera> WorldCamera;  // none: the scene's main camera
    float PlaneDistance = 100.0F;

    // A nested canvas drawn as a sorting root of its own.
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool on) {
        if (on == _overrideSorting) return;
        _overrideSorting = on;
        MarkHierarchyChanged();
    }

    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(const std::string& name);
    int SortingLayerIndex() const { return _sortingLayer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) {
        if (order == _sortingOrder) return;
        _sortingOrder = order;
        MarkHierarchyChanged();
    }
    std::uint64_t CreationIndex() const { return _creation; }

    // No canvas above it.
    bool IsRootCanvas() const;
    // A root in draw order: a root canvas, or a nested one with OverrideSorting.
    bool IsSortingRoot() const { return IsRootCanvas() || _overrideSorting; }
    // The root screen-space canvas sizes and places its own node.
    bool DrivesRoot() const;
    Camera* EffectiveCamera() const;
    float ScaleFactor() const;  // canvas units to output pixels
    Vec2 RootSize() const;
    Affine2D RootWorldMatrix() const;
    // World space to output pixels (y up) for this canvas's subtree.
    Affine2D ScreenFromWorld() const;
    // The root canvas's rectangle in output pixels (y up).
    RectF PixelRect() const;
    // Compares the placement it gives its node with the one last seen: a change through its
    // settings, its scaler, the screen or its camera moves the transform epoch.
    void NoteRootPlacement() const;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    std::string _sortingLayerName = "UI";
    int _sortingLayer = 3;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    std::uint64_t _creation;
    // The scaler on the node, looked up again when the hierarchy changed.
    mutable const CanvasScaler* _scaler = nullptr;
    mutable std::uint64_t _scalerVersion = 0;
    mutable bool _isRoot = true;
    mutable std::uint64_t _isRootVersion = 0;
    // The placement last seen by NoteRootPlacement.
    struct Placement {
        bool Drives = false;
        Vec2 Size;
        Affine2D World;
    };
    mutable Placement _seen;
    mutable bool _seenAny = false;
};

}  // namespace Engine::Scene

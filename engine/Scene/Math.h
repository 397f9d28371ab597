/*
 * Gives the scene graph its 2D geometry: small float value types with y pointing up, and an affine
 * map that composes, inverts and encloses transformed rectangles. A position, rotation and scale
 * enter through Trs, maps are chained by multiplication with the parent on the left, and Apply or
 * Bounds brings points and boxes out. Equality tests compare floats exactly, with no tolerance.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Engine::Scene {

struct Vec2 {
    float X = 0.0F;
    float Y = 0.0F;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.X * b.X, a.Y * b.Y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.X * s, a.Y * s}; }
    friend Vec2 operator/(Vec2 a, float s) { return {a.X / s, a.Y / s}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.X == b.X && a.Y == b.Y; }
    float Length() const { return std::sqrt(X * X + Y * Y); }
};

struct Vec3 {
    float X = 0.0F;
    float Y = 0.0F;
    float Z = 0.0F;
    friend bool operator==(Vec3 a, Vec3 b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }
    Vec2 XY() const { return {X, Y}; }
};

// Axis-aligned rectangle, y up: (X, Y) is the lower-left corner.
struct RectF {
    float X = 0.0F;
    float Y = 0.0F;
    float Width = 0.0F;
    float Height = 0.0F;
    float XMax() const { return X + Width; }
    float YMax() const { return Y + Height; }
    Vec2 Center() const { return {X + Width * 0.5F, Y + Height * 0.5F}; }
    // All four edges count as inside, so two rectangles sharing an edge both contain a point on
    // it.
    bool Contains(Vec2 p) const { return p.X >= X && p.X <= XMax() && p.Y >= Y && p.Y <= YMax(); }
    static RectF Intersect(const RectF& a, const RectF& b) {
        const float x0 = std::max(a.X, b.X);
        const float y0 = std::max(a.Y, b.Y);
        const float x1 = std::min(a.XMax(), b.XMax());
        const float y1 = std::min(a.YMax(), b.YMax());
        // Rectangles that don't overlap give a zero extent instead of a negative one: spans 0..10
        // and 20..30 give x0 = 20, x1 = 10 and so width 0 at X = 20.
        return {x0, y0, std::max(0.0F, x1 - x0), std::max(0.0F, y1 - y0)};
    }
};

// 2D affine map: x' = A x + C y + Tx, y' = B x + D y + Ty.
struct Affine2D {
    float A = 1.0F;
    float B = 0.0F;
    float C = 0.0F;
    float D = 1.0F;
    float Tx = 0.0F;
    float Ty = 0.0F;

    static Affine2D Translate(Vec2 t) { return {1, 0, 0, 1, t.X, t.Y}; }
    static Affine2D Scale(Vec2 s) { return {s.X, 0, 0, s.Y, 0, 0}; }
    // Translation, then rotation (degrees, counter-clockwise), then scale, as a transform composes them.
    static Affine2D Trs(Vec2 t, float degrees, Vec2 s) {
        // Skips the trigonometry for unrotated transforms and leaves B and C exactly zero, which
        // IsAxisAligned tests for.
        if (degrees == 0.0F) return {s.X, 0, 0, s.Y, t.X, t.Y};
        const float r = degrees * 3.14159265358979F / 180.0F;
        const float c = std::cos(r);
        const float n = std::sin(r);
        return {c * s.X, n * s.X, -n * s.Y, c * s.Y, t.X, t.Y};
    }

    Vec2 Apply(Vec2 p) const { return {A * p.X + C * p.Y + Tx, B * p.X + D * p.Y + Ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {A * v.X + C * v.Y, B * v.X + D * v.Y}; }
    // The right-hand map is applied first: (m * n).Apply(p) equals m.Apply(n.Apply(p)), so a world
    // matrix is parent * local.
    friend Affine2D operator*(const Affine2D& m, const Affine2D& n) {
        return {m.A * n.A + m.C * n.B, m.B * n.A + m.D * n.B, m.A * n.C + m.C * n.D,
                m.B * n.C + m.D * n.D, m.A * n.Tx + m.C * n.Ty + m.Tx, m.B * n.Tx + m.D * n.Ty + m.Ty};
    }
    Affine2D Inverse() const {
        const float det = A * D - B * C;
        // A map that flattens an axis, such as a scale of 0, has no inverse. The all-zero map
        // returned here sends every point to (0, 0) and avoids dividing by zero.
        if (det == 0.0F) return {0, 0, 0, 0, 0, 0};
        const float i = 1.0F / det;
        // With scale 2 and Tx = 10, det is 4 and the result has A = 0.5 and Tx = -5, so 16 maps
        // back to 3.
        return {D * i, -B * i, -C * i, A * i, (C * Ty - D * Tx) * i, (B * Tx - A * Ty) * i};
    }
    bool IsAxisAligned() const { return B == 0.0F && C == 0.0F; }
    float RotationDegrees() const { return std::atan2(B, A) * 180.0F / 3.14159265358979F; }
    Vec2 AxisScale() const { return {std::sqrt(A * A + B * B), std::sqrt(C * C + D * D)}; }
    // The axis-aligned box around a transformed rectangle.
    RectF Bounds(const RectF& r) const {
        const Vec2 c[4] = {Apply({r.X, r.Y}), Apply({r.X, r.YMax()}), Apply({r.XMax(), r.YMax()}),
                           Apply({r.XMax(), r.Y})};
        float x0 = c[0].X, x1 = c[0].X, y0 = c[0].Y, y1 = c[0].Y;
        for (const auto& p : c) {
            x0 = std::min(x0, p.X);
            x1 = std::max(x1, p.X);
            y0 = std::min(y0, p.Y);
            y1 = std::max(y1, p.Y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace Engine::Scene

/*
 * Does the arithmetic for placing, hit-testing and colouring things on the canvas, on plain values
 * with no shared state. Rect answers questions within one space, while Affine carries points from
 * one space to another. Transforms chain from the right: parent * child first applies the child's,
 * then the parent's, and inverse() leads back.
 */
#pragma once
// Small value types of the engine: 2D vectors, colours, rectangles and 2D affine transforms.
// Screen convention: x grows to the right, y grows upwards, angles are degrees counter-clockwise.
#include <cmath>

namespace posy {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares exactly, without a tolerance, so results of different sums may differ in the last
    // bit.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Color {
    // Opaque white by default, which leaves the other colour unchanged in a product.
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // The same brightness in grey (Rec. 601 weights), alpha kept.
    constexpr Color grey() const {
        const float y = 0.299f * r + 0.587f * g + 0.114f * b;
        return {y, y, y, a};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB with an explicit alpha.
    static constexpr Color hex(unsigned rgb, float a = 1.f) {
        // 0xff8000 gives r = 1, g = 128 / 255 (about 0.502) and b = 0; bits above the lowest 24
        // are masked off.
        return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, a};
    }
};

struct Rect {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;  // x, y is the lower-left corner
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + w, y + h}; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Edges count as inside here but not in overlaps(): rectangles spanning 0 to 10 and 10 to 15
    // do not overlap, yet both contain x = 10.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool overlaps(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// p' = (a*x + c*y + tx, b*x + d*y + ty)
struct Affine {
    // The defaults are the identity. (a, b) is where the x axis goes and (c, d) where the y axis
    // goes.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
    static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine rotate(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    static Affine scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    Affine operator*(const Affine& o) const {  // this applied after o
        // Order matters: translate({10, 0}) * scale({2, 2}) takes (1, 0) to (12, 0), while the
        // reverse product takes it to (22, 0).
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, as a direction or an extent does not move with the origin.
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float determinant() const { return a * d - b * c; }
    Affine inverse() const {
        const float det = determinant();
        // A zero scale on either axis ends here. The result sends every point to (0, 0) instead of
        // dividing by zero, so a caller that must tell the difference checks determinant() first.
        if (det == 0.f) return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is turned back too: for scale 2 and tx 10 the inverse has scale 0.5 and tx
        // -5, so 12 returns to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Rotation in degrees and axis scales of this transform (exact for rotation * scale).
    float rotationDegrees() const { return std::atan2(b, a) * 180.f / 3.14159265358979f; }
    Vec2 axisScale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
};

}  // namespace posy

/*
 * Builds the textured mesh of an image in its node's own space. imageMesh() fits the rectangle to
 * the sprite's proportions, finds the sprite's part of the sheet, and then picks a builder by fill
 * method: one quad, nine slices, a quad cut short, or a fan round the centre. Positions have y
 * going up while v grows down the sheet, so every builder pairs the lower edge with t.bottom. An
 * empty rectangle gives an empty mesh.
 */
#include "platform/sdl/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace posy::sdl {

namespace {

// Texture rectangle of the sprite: left, right, top and bottom in [0, 1] (v grows down the sheet).
struct TexRect {
    float left = 0.f, right = 1.f, top = 0.f, bottom = 1.f;
};

TexRect texRect(const ImageShape& s) {
    TexRect t;
    // With no sprite or sheet size the full 0 to 1 range stands, which also keeps the divisions
    // below from dividing by zero.
    if (!s.sprite || s.sheetW <= 0 || s.sheetH <= 0) return t;
    // A sprite at x = 256, 128 wide, on a sheet of 1024 gives left 0.25 and right 0.375.
    t.left = static_cast<float>(s.sprite->x) / s.sheetW;
    t.right = static_cast<float>(s.sprite->x + s.sprite->w) / s.sheetW;
    t.top = static_cast<float>(s.sprite->y) / s.sheetH;
    t.bottom = static_cast<float>(s.sprite->y + s.sprite->h) / s.sheetH;
    return t;
}

void addQuad(Mesh& m, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1) {
    // p0 lower-left, p1 upper-right; uv0 at p0, uv1 at p1.
    if (p1.x <= p0.x || p1.y <= p0.y) return;
    // Indices start after the vertices already present, so quads can be appended: the second one
    // begins at 4.
    const int base = static_cast<int>(m.verts.size());
    m.verts.push_back({{p0.x, p0.y}, {uv0.x, uv0.y}});
    m.verts.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}});
    m.verts.push_back({{p1.x, p1.y}, {uv1.x, uv1.y}});
    m.verts.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}});
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    m.indices.insert(m.indices.end(), idx, idx + 6);
}

Rect aspectFitted(const ImageShape& s) {
    Rect r = s.rect;
    if (!s.preserveAspect || !s.sprite || s.sprite->w <= 0 || s.sprite->h <= 0 || r.w <= 0 || r.h <= 0) return r;
    const float spriteRatio = static_cast<float>(s.sprite->w) / s.sprite->h;
    const float rectRatio = r.w / r.h;
    // A sprite wider in proportion than the rectangle keeps the width and gives up height. At 200
    // by 100 in a square of 100, the ratios are 2 and 1, h becomes 50, and a pivot y of 0.5 moves
    // the rectangle up by 25.
    if (spriteRatio > rectRatio) {
        const float oldH = r.h;
        r.h = r.w / spriteRatio;
        r.y += (oldH - r.h) * s.pivot.y;
    } else {
        const float oldW = r.w;
        r.w = r.h * spriteRatio;
        r.x += (oldW - r.w) * s.pivot.x;
    }
    return r;
}

void sliced(Mesh& m, const Rect& r, const ImageShape& s, const TexRect& t) {
    const Sprite& sp = *s.sprite;
    // Borders are given in sheet pixels; on the canvas they keep the sprite's native scale.
    const float toCanvasX = sp.w > 0 ? sp.nativeSize.x / sp.w : 1.f;
    const float toCanvasY = sp.h > 0 ? sp.nativeSize.y / sp.h : 1.f;
    float bl = sp.borderL * toCanvasX, br = sp.borderR * toCanvasX;
    float bb = sp.borderB * toCanvasY, bt = sp.borderT * toCanvasY;
    // A rectangle smaller than its borders shrinks them in proportion.
    if (bl + br > r.w && bl + br > 0.f) {
        // Borders of 30 and 10 in a width of 20 give f = 0.5, so they become 15 and 5. The middle
        // column then closes up, and addQuad() drops quads without width.
        const float f = r.w / (bl + br);
        bl *= f;
        br *= f;
    }
    if (bb + bt > r.h && bb + bt > 0.f) {
        const float f = r.h / (bb + bt);
        bb *= f;
        bt *= f;
    }
    const float du = s.sheetW > 0 ? 1.f / s.sheetW : 0.f;
    const float dv = s.sheetH > 0 ? 1.f / s.sheetH : 0.f;
    // Four lines each way bound the nine cells. The texture lines below use the full borders even
    // when these were shrunk, so a small corner shows its whole picture scaled down.
    const float xs[4] = {r.x, r.x + bl, r.x + r.w - br, r.x + r.w};
    const float ys[4] = {r.y, r.y + bb, r.y + r.h - bt, r.y + r.h};
    const float us[4] = {t.left, t.left + sp.borderL * du, t.right - sp.borderR * du, t.right};
    // Listed from the bottom up to match ys, hence falling values of v.
    const float vs[4] = {t.bottom, t.bottom - sp.borderB * dv, t.top + sp.borderT * dv, t.top};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) addQuad(m, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
}

// The point where a ray from the centre at `deg` leaves the square [-1, 1]².
Vec2 squareEdge(float deg) {
    const float a = deg * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(a), s = std::sin(a);
    // Dividing by the larger part puts that coordinate on the edge: 0 degrees gives (1, 0) and 45
    // gives (1, 1). The larger part is at least about 0.7, so it cannot be zero.
    const float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

// Builds a fan of triangles from the centre to points on the rectangle's edge. The corners passed
// on the way have to be among those points, or a straight side would cut them off.
void radial(Mesh& m, const Rect& r, const TexRect& t, int origin, bool clockwise, float amount) {
    static const float kStart[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.f;
    const float dir = clockwise ? -1.f : 1.f;  // y is up: clockwise turns to smaller angles
    // Boundary points along the sweep: the start, the square's corners passed, the end.
    std::vector<float> along{0.f};
    for (float corner : {45.f, 135.f, 225.f, 315.f}) {
        // How far the sweep travels before it meets this corner, brought into 0 to 360. Clockwise
        // from the bottom, start is -90 and the corner at 225 gives -315, which becomes 45. With
        // amount 0.25 the sweep is 90, so along holds 0, 45 and 90 and the fan has two triangles.
        float d = std::fmod(dir * (corner - start), 360.f);
        if (d < 0.f) d += 360.f;
        if (d > 0.f && d < sweep) along.push_back(d);
    }
    // Corners were found in a fixed order, not in the order of the sweep, and the fan joins
    // neighbours. The end lies beyond each of them, so it can be added after sorting.
    std::sort(along.begin(), along.end());
    along.push_back(sweep);
    const Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const Vec2 uc{(t.left + t.right) * 0.5f, (t.top + t.bottom) * 0.5f};
    auto at = [&](Vec2 n) {
        return MeshVertex{{c.x + n.x * r.w * 0.5f, c.y + n.y * r.h * 0.5f},
                          {uc.x + n.x * (t.right - t.left) * 0.5f, uc.y - n.y * (t.bottom - t.top) * 0.5f}};
    };
    // A fan does not come in groups of four vertices as the quads from addQuad() do.
    m.quads = false;
    const int centre = static_cast<int>(m.verts.size());
    m.verts.push_back(at({0.f, 0.f}));
    for (float d : along) m.verts.push_back(at(squareEdge(start + dir * d)));
    for (size_t i = 1; i < along.size(); ++i) {
        m.indices.push_back(centre);
        // The point along[i - 1] is stored at centre + i, because the centre itself takes the
        // first place.
        m.indices.push_back(centre + static_cast<int>(i));
        m.indices.push_back(centre + static_cast<int>(i) + 1);
    }
}

}  // namespace

float Mesh::area() const {
    float sum = 0.f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = verts[indices[i]].pos, b = verts[indices[i + 1]].pos, c = verts[indices[i + 2]].pos;
        // Half the cross product of two sides. It is made positive because a clockwise fan winds
        // the other way round from the quads.
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

ImageShape ImageShape::of(const Image& image, const Rect& rect, Vec2 pivot, const Sprite* sprite, int sheetW, int sheetH) {
    ImageShape s;
    s.rect = rect;
    s.pivot = pivot;
    s.sprite = sprite;
    s.sheetW = sheetW;
    s.sheetH = sheetH;
    s.fill = image.fillMethod;
    s.fillOrigin = image.fillOrigin;
    s.fillClockwise = image.fillClockwise;
    s.fillAmount = image.fillAmount;
    s.preserveAspect = image.preserveAspect;
    return s;
}

Mesh imageMesh(const ImageShape& s) {
    Mesh m;
    const Rect r = aspectFitted(s);
    if (r.w <= 0.f || r.h <= 0.f) return m;
    const TexRect t = texRect(s);
    const float a = std::clamp(s.fillAmount, 0.f, 1.f);
    switch (s.fill) {
        case FillMethod::None:
            // Slicing applies only to an image without a fill; the other methods stretch the
            // sprite as a whole.
            if (s.sprite && s.sprite->sliced() && s.sheetW > 0)
                sliced(m, r, s, t);
            else
                addQuad(m, {r.x, r.y}, {r.x + r.w, r.y + r.h}, {t.left, t.bottom}, {t.right, t.top});
            break;
        case FillMethod::Horizontal: {
            // Rectangle and texture are cut by the same share, so the picture is uncovered and not
            // squeezed: 0.25 of a width of 200 shows 50 units with the left quarter of the sprite.
            // An amount of 0 gives an empty quad, which addQuad() drops.
            const float w = r.w * a, du = (t.right - t.left) * a;
            if (s.fillOrigin == 1)
                addQuad(m, {r.x + r.w - w, r.y}, {r.x + r.w, r.y + r.h}, {t.right - du, t.bottom}, {t.right, t.top});
            else
                addQuad(m, {r.x, r.y}, {r.x + w, r.y + r.h}, {t.left, t.bottom}, {t.left + du, t.top});
            break;
        }
        case FillMethod::Vertical: {
            const float h = r.h * a, dv = (t.bottom - t.top) * a;
            // Origin 1 keeps the top edge in place and grows downwards; other values grow up from
            // the bottom.
            if (s.fillOrigin == 1)
                addQuad(m, {r.x, r.y + r.h - h}, {r.x + r.w, r.y + r.h}, {t.left, t.top + dv}, {t.right, t.top});
            else
                addQuad(m, {r.x, r.y}, {r.x + r.w, r.y + h}, {t.left, t.bottom}, {t.right, t.bottom - dv});
            break;
        }
        case FillMethod::Radial360:
            // A full turn needs no fan and is one quad; at 0 the mesh stays empty.
            if (a >= 1.f)
                addQuad(m, {r.x, r.y}, {r.x + r.w, r.y + r.h}, {t.left, t.bottom}, {t.right, t.top});
            else if (a > 0.f)
                radial(m, r, t, s.fillOrigin, s.fillClockwise, a);
            break;
    }
    return m;
}

}  // namespace posy::sdl

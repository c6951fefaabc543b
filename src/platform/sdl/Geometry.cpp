/*
 * Draws quads and triangles through an SDL renderer. quadVertices() takes a node's rectangle to
 * four output corners, and drawQuad() asks planCopy() whether they still form a rectangle. If so,
 * the quad is drawn as a turned and flipped copy or a plain fill; otherwise it goes to
 * drawTriangles(), which cuts textured triangles small first. Colour and alpha modulation stay on
 * a texture between calls, so both textured paths set them before drawing.
 */
#include "platform/sdl/Geometry.h"

#include <algorithm>
#include <cmath>

namespace posy::sdl {

namespace {

constexpr float kMaxTriangle = 256.f;  // output pixels across, for textured triangles
constexpr double kPi = 3.14159265358979323846;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_Vertex mid(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    // The sums are made in int, so 255 + 255 does not overflow before it is halved.
    m.color = {static_cast<Uint8>((a.color.r + b.color.r) / 2), static_cast<Uint8>((a.color.g + b.color.g) / 2),
               static_cast<Uint8>((a.color.b + b.color.b) / 2), static_cast<Uint8>((a.color.a + b.color.a) / 2)};
    return m;
}

// Cuts a triangle at its edge midpoints into four of half the extent until each one's bounding box
// fits kMaxTriangle both ways. One 600 pixels across and no taller goes to 300, then 150, and ends
// as 16 triangles. The corner order is kept, and so is the winding.
void split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out) {
    const float x0 = std::min({a.position.x, b.position.x, c.position.x});
    const float x1 = std::max({a.position.x, b.position.x, c.position.x});
    const float y0 = std::min({a.position.y, b.position.y, c.position.y});
    const float y1 = std::max({a.position.y, b.position.y, c.position.y});
    if (x1 - x0 <= kMaxTriangle && y1 - y0 <= kMaxTriangle) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    const SDL_Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    split(a, ab, ca, out);
    split(ab, b, bc, out);
    split(ca, bc, c, out);
    split(ab, bc, ca, out);
}

float length(SDL_FPoint p) { return std::sqrt(p.x * p.x + p.y * p.y); }

}  // namespace

SDL_Color toSdlColor(Color c) { return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

SDL_Vertex vertex(Vec2 p, SDL_Color c, float u, float v) {
    SDL_Vertex out;
    out.position = SDL_FPoint{p.x, p.y};
    out.color = c;
    out.tex_coord = SDL_FPoint{u, v};
    return out;
}

void quadVertices(const Quad& q, const Affine& m, const UV& uv, SDL_Color c, SDL_Vertex out[4]) {
    out[0] = vertex(m.apply({q.min.x, q.min.y}), c, uv.u0, uv.v0);
    out[1] = vertex(m.apply({q.max.x, q.min.y}), c, uv.u1, uv.v0);
    out[2] = vertex(m.apply({q.max.x, q.max.y}), c, uv.u1, uv.v1);
    out[3] = vertex(m.apply({q.min.x, q.max.y}), c, uv.u0, uv.v1);
}

bool planCopy(const SDL_Vertex v[4], CopyPlan& plan) {
    const SDL_FPoint o = v[0].position;
    const SDL_FPoint ex{v[1].position.x - o.x, v[1].position.y - o.y};  // the quad's x axis on the output
    const SDL_FPoint ey{v[3].position.x - o.x, v[3].position.y - o.y};  // its y axis
    const float w = length(ex), h = length(ey);
    if (w < 1e-3f || h < 1e-3f) return false;
    // The dot product over w * h is the cosine of the angle between the sides, so about 0.06
    // degrees away from a right angle still passes.
    if (std::fabs(ex.x * ey.x + ex.y * ey.y) > 1e-3f * w * h) return false;
    const SDL_FPoint far{o.x + ex.x + ey.x, o.y + ex.y + ey.y};
    // Two square sides do not make a rectangle: the corner opposite the first must also lie where
    // they put it, to a hundredth of a pixel.
    if (std::fabs(far.x - v[2].position.x) > 0.01f || std::fabs(far.y - v[2].position.y) > 0.01f) return false;
    // The directions in which the texture's u and v grow on the output.
    const bool uForward = v[1].tex_coord.x >= v[0].tex_coord.x;
    const bool vForward = v[3].tex_coord.y >= v[0].tex_coord.y;
    const SDL_FPoint du = uForward ? ex : SDL_FPoint{-ex.x, -ex.y};
    const SDL_FPoint dv = vForward ? ey : SDL_FPoint{-ey.x, -ey.y};
    const double angle = std::atan2(du.y, du.x);
    // A copy turned by `angle` runs its rows down along (-sin, cos); a picture whose v runs the
    // other way is mirrored top to bottom.
    const double down = -std::sin(angle) * dv.x + std::cos(angle) * dv.y;
    // A left-to-right mirror needs no flipH, since the angle takes it up as a half turn. With du =
    // (-100, 0) and dv = (0, 100) the angle is 180 degrees and down is -100, so flipV is set, and
    // the two together mirror the picture sideways.
    plan.flipH = false;
    plan.flipV = down < 0.0;
    plan.angle = angle * 180.0 / kPi;
    // Snapped to exactly zero because drawQuad() compares with 0.0 to choose the plain rectangle
    // fill.
    if (std::fabs(plan.angle) < 1e-4) plan.angle = 0.0;
    const float cx = o.x + (ex.x + ey.x) * 0.5f, cy = o.y + (ex.y + ey.y) * 0.5f;
    // SDL turns a copy about the middle of dst when it is given no centre point, so dst has to
    // share the quad's centre.
    plan.dst = {cx - w * 0.5f, cy - h * 0.5f, w, h};
    return true;
}

void drawQuad(SDL_Renderer* r, SDL_Texture* t, int texW, int texH, const SDL_Vertex v[4]) {
    CopyPlan plan;
    if (!planCopy(v, plan)) {
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        drawTriangles(r, t, std::vector<SDL_Vertex>(v, v + 4), std::vector<int>(idx, idx + 6));
        return;
    }
    const SDL_Color c = v[0].color;
    if (!t) {
        if (plan.angle == 0.0) {
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(r, &plan.dst);
        } else {
            static const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);  // plain triangles are drawn right at any size
        }
        return;
    }
    // A source rectangle has no direction, so the coordinates are put in order here; planCopy()
    // has already turned any mirroring into the angle and flip.
    const float u0 = std::min(v[0].tex_coord.x, v[1].tex_coord.x), u1 = std::max(v[0].tex_coord.x, v[1].tex_coord.x);
    const float v0 = std::min(v[0].tex_coord.y, v[3].tex_coord.y), v1 = std::max(v[0].tex_coord.y, v[3].tex_coord.y);
    SDL_Rect src;
    src.x = static_cast<int>(std::lround(u0 * texW));
    src.y = static_cast<int>(std::lround(v0 * texH));
    // Taken between rounded edges instead of rounding the width itself, so parts that share an
    // edge in the texture meet without a gap or overlap. On a 1024 pixel texture, u from 0.25 to
    // 0.5 gives x = 256 and w = 256.
    src.w = static_cast<int>(std::lround(u1 * texW)) - src.x;
    src.h = static_cast<int>(std::lround(v1 * texH)) - src.y;
    if (src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    const int flip = (plan.flipH ? SDL_FLIP_HORIZONTAL : 0) | (plan.flipV ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(r, t, &src, &plan.dst, plan.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void drawTriangles(SDL_Renderer* r, SDL_Texture* t, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices) {
    if (verts.empty() || indices.size() < 3) return;
    if (!t) {
        SDL_RenderGeometry(r, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                           static_cast<int>(indices.size()));
        return;
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);  // the vertices carry the colour
    SDL_SetTextureAlphaMod(t, 255);
    std::vector<SDL_Vertex> small;
    // One or two indices left over at the end make no triangle and are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) split(verts[indices[i]], verts[indices[i + 1]], verts[indices[i + 2]], small);
    // split() writes each triangle out in full, so no index list is passed and SDL takes the
    // vertices three by three.
    SDL_RenderGeometry(r, t, small.data(), static_cast<int>(small.size()), nullptr, 0);
}

}  // namespace posy::sdl

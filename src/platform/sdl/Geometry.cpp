#include "platform/sdl/Geometry.h"

#include <algorithm>
#include <cmath>

namespace posy::sdl {

namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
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

void appendQuad(std::vector<SDL_Vertex>& verts, std::vector<int>& indices, const SDL_Vertex v[4]) {
    const int base = static_cast<int>(verts.size());
    verts.insert(verts.end(), v, v + 4);
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices.insert(indices.end(), idx, idx + 6);
}

void drawQuad(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex v[4]) {
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, t, v, 4, idx, 6);
}

void drawBatch(SDL_Renderer* r, SDL_Texture* t, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices) {
    if (verts.empty() || indices.empty()) return;
    SDL_RenderGeometry(r, t, verts.data(), static_cast<int>(verts.size()), indices.data(), static_cast<int>(indices.size()));
}

}  // namespace posy::sdl

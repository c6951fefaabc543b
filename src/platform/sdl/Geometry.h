#pragma once
// Small helpers to turn rectangles of a node's own space into SDL triangles in output pixels.
#include <SDL.h>

#include <vector>

#include "platform/Math.h"

namespace posy::sdl {

// An axis-aligned rectangle of a node's own space, by its lower-left and upper-right corners.
struct Quad {
    Vec2 min, max;
};

// Texture coordinates of a quad's lower-left (u0, v0) and upper-right (u1, v1) corners. Textures
// are stored top row first, so an upright picture has v0 > v1.
struct UV {
    float u0 = 0.f, v0 = 1.f, u1 = 1.f, v1 = 0.f;
};

SDL_Color toSdlColor(Color c);
SDL_Vertex vertex(Vec2 outputPos, SDL_Color c, float u, float v);
// The four corners, lower-left first, counter-clockwise in the node's space.
void quadVertices(const Quad& q, const Affine& toOutput, const UV& uv, SDL_Color c, SDL_Vertex out[4]);
// Appends the quad's two triangles to a batch.
void appendQuad(std::vector<SDL_Vertex>& verts, std::vector<int>& indices, const SDL_Vertex v[4]);
void drawQuad(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex v[4]);
void drawBatch(SDL_Renderer* r, SDL_Texture* t, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices);

}  // namespace posy::sdl

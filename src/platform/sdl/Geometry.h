#pragma once
// Small helpers to turn rectangles of a node's own space into SDL drawing calls in output pixels.
//
// Pictures that stay rectangles on the output (turned or not) are drawn as texture copies; other
// shapes as triangles, with large textured triangles split first: SDL 2.26's software rasteriser
// samples textured triangles wrongly (and can crash) once they are more than about a thousand
// pixels across, and the software renderer is what makes the screenshots.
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

// One quad, its corners in the order quadVertices gives, one colour (that of v[0]). With a null
// texture a plain colour. texW and texH are the texture's size in pixels.
void drawQuad(SDL_Renderer* r, SDL_Texture* t, int texW, int texH, const SDL_Vertex v[4]);
// Any triangles (indices three by three).
void drawTriangles(SDL_Renderer* r, SDL_Texture* t, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices);

// How a quad that stays a rectangle on the output is copied: the destination rectangle before the
// turn, the clockwise turn in degrees about its centre, and whether the picture is mirrored.
struct CopyPlan {
    SDL_FRect dst{};
    double angle = 0.0;
    bool flipH = false, flipV = false;
};
// False when the quad is not a rectangle on the output (a skewing transform) or is empty.
bool planCopy(const SDL_Vertex v[4], CopyPlan& plan);

}  // namespace posy::sdl

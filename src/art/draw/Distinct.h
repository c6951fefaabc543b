#pragma once
// How different two flower pictures look at a glance. Each picture is laid over the tile card's
// colour and shrunk to 16 x 16 cells; the difference of two pictures is the mean absolute
// difference of their cells (0..255 per channel), in colour (RGB) or in grey (luma). A flower
// turned on its tile is still the same flower, so the picture is compared against every turn of
// the other one (in 15 degree steps) and the smallest difference counts.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace posy::art {

inline constexpr int kGlanceCells = 16;

// The least difference two pictures of one set may have. Set by looking at the contact sheet:
// pairs below about 7 looked alike at tile size (two white spiky double flowers measured 6.6 in
// colour; a pale lance daisy and a pale fringed one 6.8 in grey), while pairs from 7.2 up (a
// three-petal and a four-petal white flower) are told apart at once.
inline constexpr float kDistinctColour = 7.0f;
inline constexpr float kDistinctGrey = 7.0f;
inline constexpr int kGlanceTurns = 24;

struct Glance {
    float rgb[kGlanceTurns][kGlanceCells * kGlanceCells * 3];
    float grey[kGlanceTurns][kGlanceCells * kGlanceCells];
};

// The colour the pictures are laid over: the face of the tile card.
Color glanceGround();

// From premultiplied ARGB32 pixels (Cairo's image layout).
Glance glanceOf(const uint8_t* data, int w, int h, int stride);

// Smallest mean absolute difference over the turns of b.
float glanceDifference(const Glance& a, const Glance& b, bool grey);

struct ClosestPair {
    int a = -1, b = -1;
    float difference = 0;
};
// The two most alike pictures of a set.
ClosestPair closestPair(const std::vector<Glance>& set, bool grey);

}  // namespace posy::art

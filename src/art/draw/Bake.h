#pragma once
// Baking: every sprite of the game drawn into images, packed into PNG sheets of at most
// kSheetMax pixels a side, with sprites.index naming each sprite's rectangle and native size.
// The same code always writes the same bytes.
#include <string>
#include <vector>

#include "art/draw/Canvas.h"

namespace posy::art {

// Sheet pixels per unit of the 1920 x 1080 canvas: pictures are baked a third larger than they
// are shown, so that they stay crisp when the window is larger than the canvas.
inline constexpr double kBakeScale = 4.0 / 3.0;
inline constexpr int kFlowerPixels = 128;  // a flower picture, shown at 96 x 96 on the canvas
inline constexpr int kSheetMax = 1024;  // small sheets decode side by side at start

struct BakedSprite {
    std::string name;
    Surface image;
    float nativeW = 0, nativeH = 0;
    float borderL = 0, borderB = 0, borderR = 0, borderT = 0;  // nine-slice, sheet pixels
};

// A sprite whose native size is its pixel size divided by kBakeScale.
BakedSprite baked(std::string name, Surface image);
// The same with nine-slice borders in sheet pixels (left, bottom, right, top).
BakedSprite sliced(std::string name, Surface image, float l, float b, float r, float t);

// Every flower, in set order, drawn `pixels` wide and high (shown at 96 x 96 on the canvas whatever
// the size: the page, which never draws them larger than its phone's screen does, takes fewer pixels).
std::vector<BakedSprite> drawFlowers(int pixels = kFlowerPixels);
// The menu's copies of the flowers it shows (kMenuFlowers), taken pixel for pixel from flowers.
std::vector<BakedSprite> menuCopies(const std::vector<BakedSprite>& flowers);
// Every flower and UI sprite.
std::vector<BakedSprite> drawAllSprites(int flowerPixels = kFlowerPixels);

// Draws everything and writes the sheets and sprites.index into dir (created if missing).
// Returns false with a message on failure.
bool bakeAll(const std::string& dir, std::string& error, int flowerPixels = kFlowerPixels);

}  // namespace posy::art

#pragma once
// The flower picture sets: which design stands at each place of each set.
#include <string>
#include <vector>

#include "art/draw/FlowerArt.h"

namespace posy::art {

struct NamedFlower {
    std::string name;  // "flower/classic/00" ...
    FlowerDesign design;
};

// Every flower of every set, set by set in picture-set order, then the break-ice list.
std::vector<NamedFlower> allFlowers();

// The set prefixes in the order allFlowers() gives them, with their counts.
struct FlowerSetSpan {
    std::string prefix;
    int first;
    int count;
};
std::vector<FlowerSetSpan> flowerSpans();

}  // namespace posy::art

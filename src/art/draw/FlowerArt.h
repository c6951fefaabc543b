#pragma once
// One flower picture, described by a handful of choices and drawn with Cairo: petals of a family
// in one to three layers, a centre, optional leaves, seen from above (radial, rose, cluster) or
// from the side (tulip, bell).
#include "art/draw/Canvas.h"

namespace posy::art {

enum class Form {
    Radial,   // petals round a centre
    Rose,     // rings of cupped petals closing into a spiral bud
    Tulip,    // side view: a cup of petals on a stem
    Bell,     // side view: one to three bells hanging from an arched stem
    Cluster,  // a ball of small florets
};

enum class Petal {
    Round,    // broad, round tip
    Pointed,  // almond with a sharp tip
    Heart,    // notched tip
    Fringed,  // many small teeth round the tip (carnation)
    Ray,      // long and narrow with parallel sides (daisy)
    Star,     // wide base narrowing to a point
    Wavy,     // broad with a ruffled edge
    Lance,    // long, widest in the middle, sharp tip (lily)
    Toothed,  // broad with a few teeth across the tip (cosmos)
    Spoon,    // narrow stalk opening into a round end
};

enum class Centre { None, Disc, Dots, Seeds, Stamens, Ring, Star };

enum class Mark {
    None,
    Vein,    // light lines along each petal
    Tip,     // petals fade into the mark colour at the tip
    Eye,     // the mark colour round the centre, on every petal
    Spots,   // a few dots along each petal
    Stripe,  // a band of the mark colour down the middle of each petal
};

enum class Look {
    Soft,     // soft drop shadow
    Sticker,  // white rim round the whole picture, then the shadow
};

struct FlowerDesign {
    Form form = Form::Radial;
    Petal petal = Petal::Round;
    int petals = 5;       // petals per layer (per floret in a cluster, rim lobes of a bell)
    int heads = 1;        // florets in a cluster (7, 12 or 19), bells on a stem (1..3), tulips (1..3)
    int layers = 1;       // 1..3, each inner layer smaller and turned half a petal
    float length = 1.f;   // outer petal length, 1 = the full flower radius
    float width = 1.f;    // petal width; 1 lets neighbouring petals just touch
    float turn = 0.f;     // degrees
    Color outer{1, 0.5f, 0.7f};  // outer layer colour
    Color inner{1, 0.8f, 0.9f};  // innermost layer colour
    Mark mark = Mark::None;
    Color markColor{1, 1, 1};
    Centre centre = Centre::Disc;
    float centreSize = 0.24f;  // radius, relative to the flower radius
    Color centreColor{1, 0.8f, 0.2f};
    Color centreColor2{0.6f, 0.35f, 0.1f};
    int leaves = 0;  // 0..3
    Look look = Look::Soft;
};

// The flower centred in a size x size picture with its shadow, on a transparent ground.
Surface renderFlower(const FlowerDesign& d, int size);

// The leaf colours, shared with the UI art.
Color leafLight();
Color leafDark();
// A leaf along the negative y axis from the origin, `len` long and `w` wide, in the current
// user space, in which one pixel is `px` long.
void drawLeaf(cairo_t* cr, double len, double w, Color light, Color dark, double px);

}  // namespace posy::art

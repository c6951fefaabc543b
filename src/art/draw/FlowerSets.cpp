/*
 * Computes the design of each flower in the picture sets from its place number alone, with no
 * randomness, so a place keeps its design from run to run. A place function such as classicAt
 * picks a row of kTemplates, a hue and a Variation; makeDesign merges the three, and reshape
 * alters the structure when a row comes round again in a set. addSet runs a place function over a
 * whole set, applies the few hand-listed reworks and appends the named results. allFlowers and
 * flowerSpans walk the sets in the same order, so a span's first is an index into the flower list.
 */
#include "art/draw/FlowerSets.h"

#include <algorithm>
#include <string>

#include "art/SpriteNames.h"
#include "art/draw/Palette.h"

namespace posy::art {
namespace {

// Selects the two colours of a flower's centre. Gold, Deep and Pale are read from the flower's own
// hue; the other roles are fixed colours, the same on each hue.
enum class CentreRole { Gold, Brown, Cream, Green, Deep, Pale, Berry };
// The special marks are negative so that they can share the int markTone with the Tone values 0 to
// 4. They must be tested for before markTone is used as an index into Hue::tone.
constexpr int kWhiteMark = -1;
constexpr int kGoldMark = -2;

// A flower shape with its pattern of light and dark; a hue turns it into a design.
struct Template {
    Form form;
    Petal petal;
    int petals;
    int layers;
    int heads;
    float width;
    Mark mark;
    Centre centre;
    float centreSize;
    int leaves;
    // Tones at shift 0. A row with outer Deep and inner Mid becomes Pale and Dark at shift 2,
    // since tones wrap after Dark.
    Tone outer, inner;
    int markTone;  // a Tone, kWhiteMark or kGoldMark
    CentreRole role;
};

// clang-format off
const Template kTemplates[] = {
    // form           petal           n  lay heads width  mark          centre            size leaves outer  inner  mark        centre role
    {Form::Radial,  Petal::Ray,     16, 1, 1, 1.0f, Mark::None,   Centre::Seeds,   0.34f, 0, Light, Light, Pale,       CentreRole::Brown},
    {Form::Rose,    Petal::Round,    6, 1, 1, 1.0f, Mark::None,   Centre::None,    0.2f,  2, Deep,  Mid,   Pale,       CentreRole::Deep},
    {Form::Tulip,   Petal::Pointed,  3, 1, 1, 1.0f, Mark::Tip,    Centre::None,    0.2f,  1, Mid,   Light, Pale,       CentreRole::Gold},
    {Form::Bell,    Petal::Round,    5, 1, 2, 1.0f, Mark::None,   Centre::None,    0.2f,  1, Light, Mid,   Pale,       CentreRole::Cream},
    {Form::Cluster, Petal::Round,    4, 1, 7, 1.0f, Mark::None,   Centre::Disc,    0.24f, 2, Mid,   Light, Pale,       CentreRole::Gold},
    {Form::Radial,  Petal::Star,     5, 1, 1, 1.0f, Mark::Stripe, Centre::Disc,    0.14f, 0, Pale,  Pale,  Deep,       CentreRole::Gold},
    {Form::Radial,  Petal::Heart,    5, 1, 1, 1.0f, Mark::Eye,    Centre::Dots,    0.2f,  0, Mid,   Mid,   Dark,       CentreRole::Cream},
    {Form::Radial,  Petal::Fringed,  8, 2, 1, 1.0f, Mark::Tip,    Centre::Disc,    0.1f,  0, Deep,  Light, Pale,       CentreRole::Deep},
    {Form::Radial,  Petal::Wavy,     6, 3, 1, 1.1f, Mark::Eye,    Centre::Stamens, 0.2f,  0, Light, Pale,  Deep,       CentreRole::Gold},
    {Form::Radial,  Petal::Lance,    6, 1, 1, 0.9f, Mark::Spots,  Centre::Stamens, 0.16f, 1, Pale,  Pale,  Dark,       CentreRole::Brown},
    {Form::Radial,  Petal::Toothed,  8, 1, 1, 1.0f, Mark::Vein,   Centre::Disc,    0.22f, 2, Mid,   Mid,   Pale,       CentreRole::Gold},
    {Form::Radial,  Petal::Round,    4, 1, 1, 1.05f, Mark::None,  Centre::Ring,    0.28f, 0, Deep,  Deep,  Pale,       CentreRole::Pale},
    {Form::Radial,  Petal::Pointed, 12, 2, 1, 1.0f, Mark::None,   Centre::Disc,    0.14f, 0, Dark,  Mid,   Pale,       CentreRole::Gold},
    {Form::Radial,  Petal::Spoon,   10, 1, 1, 1.0f, Mark::Tip,    Centre::Dots,    0.2f,  0, Light, Light, Deep,       CentreRole::Gold},
    {Form::Radial,  Petal::Pointed,  5, 1, 1, 1.45f, Mark::Eye,   Centre::None,    0.1f,  2, Pale,  Pale,  kGoldMark,  CentreRole::Gold},
    {Form::Radial,  Petal::Round,    3, 1, 1, 1.0f, Mark::Vein,   Centre::Star,    0.22f, 0, Mid,   Mid,   Pale,       CentreRole::Pale},
    {Form::Radial,  Petal::Lance,   20, 2, 1, 1.0f, Mark::Tip,    Centre::Disc,    0.14f, 0, Mid,   Deep,  Deep,       CentreRole::Deep},
    {Form::Radial,  Petal::Heart,    4, 2, 1, 1.0f, Mark::None,   Centre::Disc,    0.12f, 0, Pale,  Deep,  Pale,       CentreRole::Gold},
    {Form::Cluster, Petal::Heart,    4, 1, 19, 1.0f, Mark::None,  Centre::Disc,    0.3f,  0, Light, Mid,   Pale,       CentreRole::Cream},
    {Form::Radial,  Petal::Pointed, 14, 2, 1, 1.0f, Mark::None,   Centre::Seeds,   0.42f, 0, Deep,  Mid,   Pale,       CentreRole::Brown},
    {Form::Radial,  Petal::Star,     6, 2, 1, 1.0f, Mark::Vein,   Centre::Dots,    0.16f, 0, Light, Deep,  kWhiteMark, CentreRole::Berry},
    {Form::Bell,    Petal::Round,    5, 1, 1, 1.0f, Mark::None,   Centre::None,    0.2f,  2, Deep,  Deep,  Pale,       CentreRole::Gold},
    {Form::Tulip,   Petal::Round,    3, 1, 2, 1.1f, Mark::None,   Centre::None,    0.2f,  2, Deep,  Mid,   Pale,       CentreRole::Gold},
    {Form::Rose,    Petal::Wavy,     5, 1, 1, 1.0f, Mark::None,   Centre::None,    0.2f,  0, Pale,  Deep,  Pale,       CentreRole::Deep},
};
// clang-format on
constexpr int kTemplateCount = static_cast<int>(sizeof(kTemplates) / sizeof(kTemplates[0]));

// The hues of the mixed sets, ordered so that neighbours differ and so that hues six apart
// differ strongly: a shape used twice in a set comes back six hues further on.
const HueId kMixedHues[] = {HueId::Red,  HueId::Yellow, HueId::Blue,  HueId::Pink,  HueId::Orange,  HueId::Purple,
                            HueId::Teal, HueId::Lilac,  HueId::Peach, HueId::White, HueId::Magenta, HueId::Green};
// The length matters to the place functions: their hue steps of 5 and 7 share no factor with 12,
// and the 6 they add per round is half of it.
constexpr int kMixedHueCount = static_cast<int>(sizeof(kMixedHues) / sizeof(kMixedHues[0]));

// What a place function may change about a template. The default leaf range alters no row, as the
// leaf counts in kTemplates lie between 0 and 2.
struct Variation {
    int toneShift = 0;   // darkens (or lightens, wrapping round) the whole flower
    int petalDelta = 0;  // more or fewer petals
    float turn = 0.f;
    int minLeaves = 0;
    int maxLeaves = 3;
    Look look = Look::Soft;
    bool reshape = false;  // a second use of a shape in one set: change its structure too
};

// The same shape made structurally different, so that it is not taken for its first use: other
// layers, centre and mark, or another number of heads.
void reshape(FlowerDesign& d) {
    // Colours are left as makeDesign chose them. Rows without a mark or centre still carry colours
    // for both, because None can turn into Vein or Disc here.
    switch (d.form) {
        case Form::Radial:
            d.layers = d.layers == 1 ? 2 : 1;
            // Few petals stay few (a second layer doubles them); many become fewer.
            d.petals += d.petals >= 12 ? -4 : (d.petals <= 4 ? 0 : 2);
            // The Disc case reads the petal count after the change above: 12 petals have become 8
            // and get Dots, while 20 have become 16 and get Seeds of size 0.3 or more.
            switch (d.centre) {
                case Centre::Seeds: d.centre = Centre::Ring; d.centreSize *= 0.8f; break;
                case Centre::Ring: d.centre = Centre::Seeds; break;
                case Centre::Disc:
                    // Many narrow petals round a big seed head; few round a dotted button.
                    d.centre = d.petals >= 12 ? Centre::Seeds : Centre::Dots;
                    d.centreSize = std::max(d.centreSize, d.petals >= 12 ? 0.3f : 0.2f);
                    break;
                case Centre::Dots: d.centre = Centre::Disc; d.centreSize *= 1.3f; break;
                case Centre::Stamens: d.centre = Centre::Star; d.centreSize = 0.2f; break;
                case Centre::Star: d.centre = Centre::Stamens; break;
                case Centre::None: d.centre = Centre::Disc; d.centreSize = 0.16f; break;
            }
            // No case leads back to None, so a reshaped Radial flower ends up with a mark.
            switch (d.mark) {
                case Mark::None: d.mark = Mark::Vein; break;
                case Mark::Vein: d.mark = Mark::Stripe; break;
                case Mark::Tip: d.mark = Mark::Eye; break;
                case Mark::Eye: d.mark = Mark::Tip; break;
                case Mark::Spots: d.mark = Mark::Stripe; break;
                case Mark::Stripe: d.mark = Mark::Spots; break;
            }
            break;
        case Form::Rose:
            d.petals += 1;
            d.petal = d.petal == Petal::Wavy ? Petal::Round : Petal::Wavy;
            break;
        case Form::Bell: d.heads = d.heads == 3 ? 1 : 3; break;
        case Form::Tulip:
            // Dropping to a single head would come close to the one-headed tulip row, so the petal
            // changes as well in that direction.
            d.heads = d.heads == 1 ? 3 : 1;
            if (d.heads == 1) d.petal = Petal::Fringed;
            break;
        // Steps through 7, 12 and 19 heads and round again: the 7-head row returns with 12, the
        // 19-head row with 7.
        case Form::Cluster: d.heads = d.heads <= 7 ? 12 : (d.heads <= 12 ? 19 : 7); break;
    }
}

// Moves a tone along the five-step scale and wraps at the ends: Deep (3) shifted by 2 gives 5 % 5
// = 0, Pale. The cap for White comes after the wrap, so it holds for any shift.
Tone shifted(Tone t, int shift, HueId h, bool outer) {
    int v = (static_cast<int>(t) + shift) % 5;
    // In C++ a negative sum keeps its sign through %, and would be a bad index: Pale shifted by -1
    // gives -1, then 4, Dark.
    if (v < 0) v += 5;
    // White flowers stay white outside: their deep tones only tint hearts and marks.
    if (h == HueId::White && outer) v = std::min(v, 2);
    return static_cast<Tone>(v);
}

void centreColours(CentreRole role, HueId hid, Color& c1, Color& c2) {
    const Hue& h = hue(hid);
    // A white flower's own deep tones are greys: give it a warm heart instead.
    if (hid == HueId::White && role == CentreRole::Deep) role = CentreRole::Gold;
    // White's Pale tone is pure white and would vanish against white petals. Both substitutions
    // must stand before the switch, which looks at the role only.
    if (hid == HueId::White && role == CentreRole::Pale) role = CentreRole::Berry;
    switch (role) {
        case CentreRole::Gold: c1 = h.gold; c2 = darker(h.gold, 0.45f); break;
        case CentreRole::Brown: c1 = Color::hex(0x7A4522); c2 = Color::hex(0xE8B040); break;
        case CentreRole::Cream: c1 = Color::hex(0xFFF4D8); c2 = Color::hex(0xF0A830); break;
        case CentreRole::Green: c1 = Color::hex(0xB8DC6A); c2 = Color::hex(0x5E9A2F); break;
        case CentreRole::Deep: c1 = h.tone[Dark]; c2 = h.tone[Light]; break;
        case CentreRole::Pale: c1 = h.tone[Pale]; c2 = h.tone[Deep]; break;
        case CentreRole::Berry: c1 = Color::hex(0x7A2A55); c2 = Color::hex(0xF3A0C8); break;
    }
}

// Copies the row, applies the variation and resolves tones to colours. The reshape call stays last
// because it works from the final petal count, head count and centre size.
FlowerDesign makeDesign(const Template& t, HueId hid, const Variation& v) {
    const Hue& h = hue(hid);
    FlowerDesign d;
    d.form = t.form;
    d.petal = t.petal;
    // With petalDelta -1 a five-petalled Radial flower gets four petals; Radial shapes of three or
    // four, and all other forms, keep their count. The floor of 3 comes into play only for larger
    // negative deltas.
    d.petals = std::max(3, t.petals + (t.form == Form::Radial && t.petals >= 5 ? v.petalDelta : 0));
    d.layers = t.layers;
    d.heads = t.heads;
    d.width = t.width;
    d.turn = v.turn;
    d.outer = h.tone[shifted(t.outer, v.toneShift, hid, true)];
    // The inner tone of a single-layer Radial flower counts as outside too, so White's cap applies
    // to it. The test uses the template's layers, before any reshape.
    d.inner = h.tone[shifted(t.inner, v.toneShift, hid, t.layers == 1 && t.form == Form::Radial)];
    d.mark = t.mark;
    // An odd toneShift moves the mark two tones so that it stays apart from the petals. The
    // Pointed tulip row has Mid petals and a Pale mark: at shift 3 the petals wrap to Pale, and
    // the mark becomes Mid.
    if (t.markTone == kWhiteMark) d.markColor = Color::hex(0xFFFFFF);
    else if (t.markTone == kGoldMark) d.markColor = h.gold;
    else d.markColor = h.tone[(t.markTone + (v.toneShift % 2 == 1 ? 2 : 0)) % 5];
    d.centre = t.centre;
    d.centreSize = t.centreSize;
    centreColours(t.role, hid, d.centreColor, d.centreColor2);
    // The garden family's minimum of 2 lifts a bare row to two leaves, and the sticker family's
    // maximum of 0 strips them. std::clamp requires minLeaves <= maxLeaves.
    d.leaves = std::clamp(t.leaves, v.minLeaves, v.maxLeaves);
    d.look = v.look;
    if (v.reshape) reshape(d);
    return d;
}

// Pictures that the rule above makes too like another of their set once shrunk to a phone's tile
// (some 40 pixels): each is built again with its structure changed, or with more petals.
struct Rework {
    const char* prefix;
    // The place in the set, not a row of kTemplates.
    int index;
    int morePetals = 0;  // instead of a change of structure
};
// Tied to what the place functions give today: reordering kTemplates or changing a step in those
// functions puts other designs at these places, and the list has to be chosen anew.
constexpr Rework kPhoneReworks[] = {
    {"flower/classic", 16}, {"flower/challenge", 19}, {"flower/P", 16},   {"flower/G", 7},
    {"flower/W", 18},       {"flower/W", 16, 2},       {"flower/W", 2, 2}, {"flower/ice", 72},
    {"flower/ice", 36},     {"flower/ice", 66},
};

// Returns the first match or null. Building a std::string makes the comparison one of text rather
// than of pointers; the result points into the static table and stays valid.
const Rework* reworkOf(const char* prefix, int i) {
    for (const Rework& r : kPhoneReworks)
        if (r.index == i && std::string(r.prefix) == prefix) return &r;
    return nullptr;
}

// Appends count flowers, numbered from 0, to what out already holds; a count of 0 adds nothing.
void addSet(std::vector<NamedFlower>& out, const char* prefix, int count, FlowerDesign (*at)(int)) {
    for (int i = 0; i < count; ++i) {
        FlowerDesign d = at(i);
        if (const Rework* r = reworkOf(prefix, i)) {
            // Extra petals are added directly, without makeDesign's limit to Radial shapes. The
            // other branch may be a second reshape, which flips a Radial flower's layers back but
            // can move its petals on, as in 8, 10, 12.
            if (r->morePetals != 0)
                d.petals += r->morePetals;
            else
                reshape(d);
        }
        out.push_back({flowerName(prefix, i), d});
    }
}

// Wraps k in both directions: 126 gives 6, Teal, and -1 gives 11, Green.
HueId mixedHue(int k) { return kMixedHues[((k % kMixedHueCount) + kMixedHueCount) % kMixedHueCount]; }

FlowerDesign classicAt(int i) {
    // round counts how often the whole table has been used up; from round 1 on, shapes are repeats
    // and need reshaping.
    int t = i % kTemplateCount, round = i / kTemplateCount;
    Variation v;
    v.toneShift = round * 2;
    v.reshape = round > 0;
    // 13 and 30 share no factor, so thirty places in a row get thirty different turns. The
    // multipliers in the other place functions work alike.
    v.turn = static_cast<float>((i * 13) % 30);
    // Steps of 5 visit all twelve hues before one repeats. As 5 * 24 is a multiple of 12, a shape
    // would return in its old hue without the 6 * round term: place 0 is Red, and place 24, at 126
    // % 12 = 6, is Teal.
    return makeDesign(kTemplates[t], mixedHue(5 * i + 6 * round), v);
}

FlowerDesign challengeAt(int i) {
    // Steps of 7 reach each of the 24 rows once before repeating, in another order than classicAt:
    // places 0, 1, 2 use rows 0, 7, 14. A row count divisible by 7 would break this.
    int t = (i * 7) % kTemplateCount, round = i / kTemplateCount;
    Variation v;
    v.toneShift = 1 + round * 2;
    v.reshape = round > 0;
    v.petalDelta = 1;
    v.turn = static_cast<float>((i * 17) % 30);
    return makeDesign(kTemplates[t], mixedHue(7 * i + 3 + 6 * round), v);
}

template <int Set>
FlowerDesign colourAt(int i) {
    // Each set starts three rows after the one before. Places 24 apart would share row, hue and
    // petalDelta and differ in turn alone.
    int t = (i + Set * 3) % kTemplateCount;
    Variation v;
    // Cycles through -1, 0 and 1, so that neighbouring sets start at different points: set 0 with
    // -1, set 1 with 0.
    v.petalDelta = ((Set + i) % 3) - 1;
    v.turn = static_cast<float>((Set * 11 + i * 7) % 30);
    // The set number is the hue, which ties sets 0 to 7 to the first eight entries of HueId.
    return makeDesign(kTemplates[t], static_cast<HueId>(Set), v);
}

FlowerDesign iceAt(int i) {
    Variation v;
    if (i < kIceSecondFamily) {
        // Garden look: every flower among its leaves.
        int t = i % kTemplateCount, round = i / kTemplateCount;
        v.toneShift = round * 2;
        v.reshape = round > 0;
        v.minLeaves = 2;
        v.turn = static_cast<float>((i * 19) % 30);
        // The same walk as classicAt but two hues further on, so row 0 starts as Blue instead of
        // Red.
        return makeDesign(kTemplates[t], mixedHue(5 * i + 2 + 6 * round), v);
    }
    // Sticker look: bare flowers with a white rim.
    int j = i - kIceSecondFamily;
    // j restarts at 0, so this family goes through the whole table on its own, in steps of 5.
    int t = (j * 5) % kTemplateCount, round = j / kTemplateCount;
    v.toneShift = 1 + round * 2;
    v.reshape = round > 0;
    v.maxLeaves = 0;
    v.look = Look::Sticker;
    v.petalDelta = 1;
    v.turn = static_cast<float>((j * 23) % 30);
    return makeDesign(kTemplates[t], mixedHue(7 * j + 9 + 6 * round), v);
}

}  // namespace

std::vector<NamedFlower> allFlowers() {
    std::vector<NamedFlower> out;
    addSet(out, kFlowerSets[0].prefix, kFlowerSets[0].count, classicAt);
    addSet(out, kFlowerSets[1].prefix, kFlowerSets[1].count, challengeAt);
    // A plain function pointer cannot carry a set number, so each set has its own instance of
    // colourAt.
    FlowerDesign (*colour[8])(int) = {colourAt<0>, colourAt<1>, colourAt<2>, colourAt<3>,
                                      colourAt<4>, colourAt<5>, colourAt<6>, colourAt<7>};
    for (int s = 0; s < 8; ++s) addSet(out, kFlowerSets[2 + s].prefix, kFlowerSets[2 + s].count, colour[s]);
    addSet(out, kIceFlowers.prefix, kIceFlowers.count, iceAt);
    return out;
}

std::vector<FlowerSetSpan> flowerSpans() {
    std::vector<FlowerSetSpan> spans;
    int first = 0;
    // allFlowers fills the first ten of these sets, so first agrees with its list only while
    // kFlowerSets has ten entries.
    for (const FlowerSet& s : kFlowerSets) {
        spans.push_back({s.prefix, first, s.count});
        first += s.count;
    }
    spans.push_back({kIceFlowers.prefix, first, kIceFlowers.count});
    return spans;
}

}  // namespace posy::art

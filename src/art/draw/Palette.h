/*
 * Gives the drawing code its colours: hue looks up five tones and a centre colour for a flower,
 * and the ui constants cover the interface. Flower code picks a HueId and a Tone and leaves the
 * actual colour to the table, so one pattern of light and dark can be painted in different hues.
 * Both enums serve as plain indices, so their order must agree with the table's.
 */
#pragma once
// The game's palette: flower hues in five tones each, and the colours of the interface.
#include "platform/Math.h"

namespace posy::art {

// A plain enum, so that a value converts to int and indexes Hue::tone directly. The tone
// arithmetic in the flower sets relies on the values running from 0 to 4.
enum Tone { Pale, Light, Mid, Deep, Dark };

struct Hue {
    Color tone[5];
    Color gold;  // the warm centre colour that reads well on this hue
};

// The eight colour-set hues in picture-set order, then extra hues for the mixed sets. White's
// deep tones are a blush pink and a lavender, for the hearts and marks of white flowers.
enum class HueId { Yellow, Pink, Orange, Purple, Green, Red, Blue, White, Coral, Teal, Magenta, Lilac, Peach };
// Must equal the number of entries in HueId. A new hue needs its enum entry, its row at the same
// position and a higher count here.
inline constexpr int kHueCount = 13;

inline const Hue& hue(HueId id) {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. Yellow has an orange centre colour, 0xE8722A, because the 0xFFD24A used by many
    // other rows is close to its own Mid tone.
    static const Hue kHues[kHueCount] = {
        {{Color::hex(0xFFF5BF), Color::hex(0xFFE36B), Color::hex(0xFFCB2E), Color::hex(0xF5A60F), Color::hex(0xC07800)}, Color::hex(0xE8722A)},
        {{Color::hex(0xFFE3EE), Color::hex(0xFFB5D0), Color::hex(0xFF86B1), Color::hex(0xEB5290), Color::hex(0xB22D66)}, Color::hex(0xFFD24A)},
        {{Color::hex(0xFFE4C8), Color::hex(0xFFBD7A), Color::hex(0xFF9A45), Color::hex(0xF2731E), Color::hex(0xB84C0C)}, Color::hex(0xFFE066)},
        {{Color::hex(0xEFDFFF), Color::hex(0xD2AEF7), Color::hex(0xAC7BEA), Color::hex(0x844FD2), Color::hex(0x592A9E)}, Color::hex(0xFFD24A)},
        {{Color::hex(0xEAF8CF), Color::hex(0xC6EC92), Color::hex(0x9AD762), Color::hex(0x69B83F), Color::hex(0x3E8227)}, Color::hex(0xFFD84A)},
        {{Color::hex(0xFFD6D2), Color::hex(0xFF948B), Color::hex(0xF5574E), Color::hex(0xD93031), Color::hex(0x9C1623)}, Color::hex(0xFFD24A)},
        {{Color::hex(0xDDEFFF), Color::hex(0xA9D5FF), Color::hex(0x6FB3F6), Color::hex(0x4087E2), Color::hex(0x2558AA)}, Color::hex(0xFFD24A)},
        {{Color::hex(0xFFFFFF), Color::hex(0xFAF7FF), Color::hex(0xEFEAF7), Color::hex(0xF4C7DA), Color::hex(0xB9A3E3)}, Color::hex(0xFFCB2E)},
        {{Color::hex(0xFFE2DA), Color::hex(0xFFB7A4), Color::hex(0xFF8A70), Color::hex(0xF0634A), Color::hex(0xB53D2A)}, Color::hex(0xFFE066)},
        {{Color::hex(0xD9F7F2), Color::hex(0x9EE8DC), Color::hex(0x5ED1C2), Color::hex(0x2FAE9F), Color::hex(0x1C7A70)}, Color::hex(0xFFD24A)},
        {{Color::hex(0xFFDDF3), Color::hex(0xF7A2DA), Color::hex(0xE95DBA), Color::hex(0xC93496), Color::hex(0x8A1B67)}, Color::hex(0xFFD24A)},
        {{Color::hex(0xF1E8FF), Color::hex(0xDCCBFA), Color::hex(0xC1A6F2), Color::hex(0x9D7EDB), Color::hex(0x6B52A6)}, Color::hex(0xFFD24A)},
        {{Color::hex(0xFFF0E2), Color::hex(0xFFD6B8), Color::hex(0xFFBC90), Color::hex(0xF59A66), Color::hex(0xBF6A3E)}, Color::hex(0xF2A20C)},
    };
    // There is no range check: an id cast from an int must lie between 0 and 12.
    return kHues[static_cast<int>(id)];
}

// Interface colours.
namespace ui {
inline constexpr Color kCream = Color::hex(0xFFF8EC);
inline constexpr Color kCreamDeep = Color::hex(0xF3E3CB);
inline constexpr Color kInk = Color::hex(0x6B4A3A);      // warm brown for outlines and glyphs
// Given as components rather than hex because it is translucent, with an alpha of 0.35.
inline constexpr Color kShadow = Color(0.28f, 0.16f, 0.12f, 0.35f);
inline constexpr Color kGreen = Color::hex(0x6CCB4E);
inline constexpr Color kGreenDeep = Color::hex(0x3E9A34);
inline constexpr Color kOrange = Color::hex(0xFFB03B);
inline constexpr Color kOrangeDeep = Color::hex(0xE57A14);
inline constexpr Color kRose = Color::hex(0xFF7FA6);
inline constexpr Color kRoseDeep = Color::hex(0xD94D7E);
inline constexpr Color kSky = Color::hex(0x7CC8F5);
// Also takes the place of ink as the edge colour of the snowflake and ice icons.
inline constexpr Color kSkyDeep = Color::hex(0x3B8FD4);
inline constexpr Color kWater = Color::hex(0x4DB3F0);
inline constexpr Color kWaterDeep = Color::hex(0x2277C9);
inline constexpr Color kIce = Color::hex(0xCDEFFF);
inline constexpr Color kIceDeep = Color::hex(0x7FC6EE);
inline constexpr Color kGold = Color::hex(0xFFD23F);
// The Deep colours serve as the dark end of a gradient that starts from the plain colour or a
// lighter one, as in the star and video icons.
inline constexpr Color kGoldDeep = Color::hex(0xE09A12);
inline constexpr Color kRed = Color::hex(0xF2545B);
inline constexpr Color kRedDeep = Color::hex(0xC22F3B);
inline constexpr Color kGrey = Color::hex(0xC9C2BA);
inline constexpr Color kGreyDeep = Color::hex(0x958C83);
}  // namespace ui

}  // namespace posy::art

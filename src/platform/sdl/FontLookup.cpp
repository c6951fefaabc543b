#include "platform/sdl/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include "platform/Log.h"

namespace posy::sdl {

namespace {

std::string lookUp(bool bold) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match) {
        FcChar8* family = nullptr;
        FcChar8* path = nullptr;
        // fontconfig always answers with some face; only DejaVu Sans itself is taken.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(family)) == "DejaVu Sans" &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

}  // namespace

const std::string& fontFile(bool bold) {
    static const std::string regular = lookUp(false);
    static const std::string heavy = lookUp(true);
    static bool reported = false;
    const std::string& f = bold ? heavy : regular;
    if (f.empty() && !reported) {
        reported = true;
        Log::line(str("text: fontconfig finds no DejaVu Sans", bold ? " Bold" : "", "; labels are not drawn"));
    }
    return f;
}

}  // namespace posy::sdl

/*
 * Asks fontconfig for the regular and bold files of DejaVu Sans and keeps the two paths for the
 * life of the process. Both public functions go through files(), whose static is filled by the
 * first caller; calling lookUpFontFiles() early means fontFile() finds the answer ready.
 */
#include "platform/sdl/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include "platform/Log.h"

namespace posy::sdl {

namespace {

std::string lookUp(FcConfig* config, bool bold) {
    if (!config) return {};
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // The configuration's rules and then the defaults have to be applied to the pattern before
    // FcFontMatch can choose properly.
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
        // The family and path strings belong to the match and go with it; file already holds its
        // own copy.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

struct FontFiles {
    std::string regular, bold;
};

// One fontconfig set-up for both faces, once per process (the first caller does it, others wait).
const FontFiles& files() {
    static const FontFiles found = [] {
        FontFiles f;
        FcConfig* config = FcInitLoadConfigAndFonts();
        f.regular = lookUp(config, false);
        f.bold = lookUp(config, true);
        // lookUp() accepts a null configuration and answers with an empty path, but there is then
        // nothing to destroy.
        if (config) FcConfigDestroy(config);
        return f;
    }();
    return found;
}

}  // namespace

void lookUpFontFiles() { files(); }

const std::string& fontFile(bool bold) {
    // One flag serves both weights, so once one missing face is logged the other is not.
    static bool reported = false;
    const std::string& f = bold ? files().bold : files().regular;
    if (f.empty() && !reported) {
        reported = true;
        Log::line(str("text: fontconfig finds no DejaVu Sans", bold ? " Bold" : "", "; labels are not drawn"));
    }
    return f;
}

}  // namespace posy::sdl

// The fonts of the web page: DejaVu Sans comes with the page (there is no fontconfig in a browser).
#include <sys/stat.h>

#include "platform/Log.h"
#include "platform/sdl/FontLookup.h"
#include "platform/web/PageFiles.h"

namespace posy::sdl {

namespace {

std::string pageFont(const char* file) {
    const std::string path = std::string(web::kFontDir) + "/" + file;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
    Log::line("text: the page has no " + path + "; labels are not drawn");
    return {};
}

}  // namespace

const std::string& fontFile(bool bold) {
    static const std::string regular = pageFont("DejaVuSans.ttf");
    static const std::string heavy = pageFont("DejaVuSans-Bold.ttf");
    return bold ? heavy : regular;
}

// The page's fonts are files of the page: nothing to look up ahead of the first frame.
void lookUpFontFiles() {
    fontFile(false);
    fontFile(true);
}

}  // namespace posy::sdl

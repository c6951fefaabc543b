// The fonts of the web page: DejaVu Sans comes with the page (there is no fontconfig in a browser).
#include <sys/stat.h>

#include "platform/Log.h"
#include "platform/sdl/FontLookup.h"
#include "platform/web/PageFiles.h"

namespace posy::sdl {

namespace {

constexpr unsigned kNever = ~0u;

struct PageFont {
    const char* file;
    bool streamed;          // it comes after the first frame, so not before some file has arrived
    const char* meanwhile;  // said once while it is not there
    std::string path;       // once it is there
    bool told = false;
    unsigned lookedAt = kNever;  // looked for at that many arrivals
};

// The regular font comes with the module; the bold one is streamed in after the first frame, and is
// looked for again until it is there (bold labels are drawn regular meanwhile).
const std::string& pageFont(PageFont& f) {
    if (!f.path.empty() || f.lookedAt == web::arrivals()) return f.path;
    f.lookedAt = web::arrivals();
    const std::string path = std::string(web::kFontDir) + "/" + f.file;
    struct stat st {};
    if (!(f.streamed && web::arrivals() == 0) && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        f.path = path;
    } else if (!f.told) {
        f.told = true;
        Log::line("text: the page has no " + path + " yet; " + f.meanwhile);
    }
    return f.path;
}

}  // namespace

const std::string& fontFile(bool bold) {
    static PageFont regular{"DejaVuSans.ttf", false, "labels are not drawn", {}};
    static PageFont heavy{"DejaVuSans-Bold.ttf", true, "bold labels are drawn regular until it arrives", {}};
    return pageFont(bold ? heavy : regular);
}

// The page's fonts are files of the page, looked for when a label is first drawn: nothing to look
// up ahead (the game sets up its window before the files that come with the module are in).
void lookUpFontFiles() {}

}  // namespace posy::sdl

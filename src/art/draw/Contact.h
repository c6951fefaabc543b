#pragma once
// The contact sheet: every flower set and every UI sprite on one labelled page, to look at the
// art the way a player sees it (flowers on their tile cards at tile size).
#include <string>

namespace posy::art {

struct ContactOptions {
    bool grey = false;   // the whole page in greyscale
    double scale = 1.0;  // 0.5 shows it about as large as on a phone
    std::string only;    // a sprite-name prefix: only the sets and sprites under it
    int columns = 20;    // flowers per row
};

bool writeContactSheet(const std::string& path, const ContactOptions& options, std::string& error);

// A board scene as the game lays it out, 8 rows of 15 tiles of one picture set (options.only, by
// default the classic set) on the board background with the vase beside it, at 1920 x 1080 times
// options.scale.
bool writeBoardPreview(const std::string& path, const ContactOptions& options, std::string& error);

// For every flower set, its `pairs` most alike pairs of pictures in colour and in grey, as text.
std::string distinctnessReport(int pairs);

}  // namespace posy::art

#pragma once
// The sprite index: one line per baked sprite, naming its sheet, its rectangle in the sheet, its
// native size on the 1920 x 1080 canvas and its nine-slice borders. posy-bake writes it next to
// the sheets; the game reads it at start. Headless code needs only the index, never the sheets.
//
//   posy-sprites 1
//   # name sheet x y w h native-w native-h border-l border-b border-r border-t
//   ui/panel ui-0.png 0 0 160 160 120 120 56 56 56 56
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Sprite.h"

namespace posy::art {

class SpriteIndex {
public:
    static constexpr const char* kFileName = "sprites.index";
    static constexpr const char* kHeader = "posy-sprites 1";

    // Reads an index file. On failure returns false, keeps nothing and error() says why.
    bool load(const std::string& path);
    // Reads index text; source names it in error messages.
    bool parse(const std::string& text, const std::string& source);
    const std::string& error() const { return error_; }

    const std::vector<Sprite>& sprites() const { return sprites_; }
    std::size_t size() const { return sprites_.size(); }
    // The sprite of that name, or null. Pointers stay valid until the next load or parse.
    const Sprite* find(const std::string& name) const;
    // Every sprite inside the folder prefix, in index order: set("flower/P") gives
    // "flower/P/00", "flower/P/01" ... but not "flower/PU/00".
    std::vector<const Sprite*> set(const std::string& prefix) const;

    // The index text for these sprites, as load and parse read it.
    static std::string format(const std::vector<Sprite>& sprites);

private:
    bool fail(const std::string& source, int line, const std::string& what);

    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, std::size_t> byName_;
    std::string error_;
};

}  // namespace posy::art

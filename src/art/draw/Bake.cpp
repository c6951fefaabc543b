/*
 * Draws the game's sprites, packs them into PNG sheets and writes the index that tells where each
 * one lies. bakeAll runs the steps in order: draw the sprites, copy the menu's flowers, sort
 * everything into the families flowers, ui, play and menu, compose and write the sheets, remove
 * leftover ones, and put the index in place last. Drawing and PNG writing are spread over threads
 * that each fill slots of their own and are joined before the results are read. Packing works on
 * pointers to the drawn sprites, which must therefore stay alive and unmoved until the sheets are
 * composed.
 */
#include "art/draw/Bake.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "art/SpriteIndex.h"
#include "art/SpriteNames.h"
#include "art/draw/FlowerSets.h"
#include "art/draw/UiArt.h"

namespace posy::art {

// Derives the shown size from the pixel size, which has to be read before the image is moved into
// the sprite.
BakedSprite baked(std::string name, Surface image) {
    BakedSprite s;
    s.name = std::move(name);
    s.nativeW = static_cast<float>(widthOf(image.get()) / kBakeScale);
    s.nativeH = static_cast<float>(heightOf(image.get()) / kBakeScale);
    s.image = std::move(image);
    return s;
}

// The borders come in the order left, bottom, right, top, not clockwise from the top.
BakedSprite sliced(std::string name, Surface image, float l, float b, float r, float t) {
    BakedSprite s = baked(std::move(name), std::move(image));
    s.borderL = l;
    s.borderB = b;
    s.borderR = r;
    s.borderT = t;
    return s;
}

std::vector<BakedSprite> drawFlowers(int pixels) {
    const std::vector<NamedFlower> flowers = allFlowers();
    // Every flower is drawn on its own surface, so they can be drawn side by side; each thread
    // takes every n-th flower and the result does not depend on the number of threads.
    std::vector<Surface> images(flowers.size());
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is
    // forced; eight is the upper limit.
    const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < n; ++t)
        workers.emplace_back([&, t] {
            // No lock is needed: the vector already has its full size and no two threads share an
            // index. With 8 threads, thread 1 draws flowers 1, 9, 17 and so on.
            for (std::size_t i = t; i < flowers.size(); i += n) images[i] = renderFlower(flowers[i].design, pixels);
        });
    for (std::thread& w : workers) w.join();
    std::vector<BakedSprite> out;
    constexpr auto kShown = static_cast<float>(kFlowerPixels / kBakeScale);
    for (std::size_t i = 0; i < flowers.size(); ++i) {
        out.push_back(baked(flowers[i].name, std::move(images[i])));
        // Replaces the size that baked derived from the pixels, so a bake with more or fewer
        // pixels per flower changes the sharpness and not the size on screen.
        out.back().nativeW = out.back().nativeH = kShown;
    }
    return out;
}

// Copies the flowers listed in kMenuFlowers, in that order, finding each by its full name. The
// originals stay untouched, and a name that was not drawn gives no copy.
std::vector<BakedSprite> menuCopies(const std::vector<BakedSprite>& flowers) {
    std::vector<BakedSprite> out;
    for (const MenuFlower& m : kMenuFlowers) {
        const std::string name = flowerName(m.prefix, m.index);
        auto it = std::find_if(flowers.begin(), flowers.end(), [&](const BakedSprite& s) { return s.name == name; });
        if (it == flowers.end()) continue;
        cairo_surface_t* from = it->image.get();
        Surface copy = newImage(widthOf(from), heightOf(from));
        Context cr = newContext(copy.get());
        // SOURCE carries colour and alpha over as they are, without blending.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr.get(), from, 0, 0);
        cairo_paint(cr.get());
        cr.reset();
        cairo_surface_flush(copy.get());
        BakedSprite s = baked(kMenuFolder + name, std::move(copy));
        // The shown size comes from the original, because baked would work it out from the pixel
        // count, which varies with the flower resolution.
        s.nativeW = it->nativeW;
        s.nativeH = it->nativeH;
        out.push_back(std::move(s));
    }
    return out;
}

// The UI sprites are drawn on a second thread while this one waits for the flowers. The result
// lists the flowers first and then the UI sprites, whichever finishes first.
std::vector<BakedSprite> drawAllSprites(int flowerPixels) {
    std::vector<BakedSprite> ui;
    std::thread uiWorker([&ui] { ui = drawUiSprites(); });
    std::vector<BakedSprite> all = drawFlowers(flowerPixels);
    // `ui` belongs to the worker until this join and may only be read after it.
    uiWorker.join();
    for (BakedSprite& s : ui) all.push_back(std::move(s));
    return all;
}

namespace {

constexpr int kGap = 2;  // transparent pixels between sprites, so filtering never bleeds

// Where one sprite goes: the sheet number within its family and the top-left pixel. The sprite is
// borrowed, not owned.
struct Placed {
    const BakedSprite* sprite;
    int sheet, x, y;
};

// Shelf packing in the given order: left to right, rows top to bottom, a new sheet when full.
std::vector<Placed> pack(const std::vector<const BakedSprite*>& sprites, int& sheets) {
    std::vector<Placed> out;
    int sheet = 0, x = 0, y = 0, rowH = 0;
    for (const BakedSprite* s : sprites) {
        int w = widthOf(s->image.get()), h = heightOf(s->image.get());
        // A sprite that ends exactly at the limit still fits. The row must wrap before the height
        // is tested, because wrapping moves y.
        if (x + w > kSheetMax) {
            x = 0;
            y += rowH + kGap;
            rowH = 0;
        }
        // This can also happen in the middle of a row, when a sprite is taller than those before
        // it; x therefore goes back to 0 as well.
        if (y + h > kSheetMax) {
            ++sheet;
            x = y = rowH = 0;
        }
        out.push_back({s, sheet, x, y});
        // Sprites 100 pixels wide land at x = 0, 102, 204. The next row starts below the tallest
        // sprite of this one: heights of 40 and 60 put it 62 pixels further down.
        x += w + kGap;
        rowH = std::max(rowH, h);
    }
    // An empty family gets no sheet at all, and so no file.
    sheets = sprites.empty() ? 0 : sheet + 1;
    return out;
}

struct Sheet {
    std::string file;
    Surface image;
};

// Packs one family of sprites into sheets named "<family>-N.png" and adds their index records.
void composeSheets(const std::string& family, const std::vector<const BakedSprite*>& sprites, std::vector<Sheet>& sheetsOut,
                   std::vector<Sprite>& index) {
    int sheets = 0;
    std::vector<Placed> placed = pack(sprites, sheets);
    for (int sh = 0; sh < sheets; ++sh) {
        // The sheet is trimmed to the sprites it holds, so kSheetMax is a limit and not a fixed
        // size.
        int w = 1, h = 1;
        for (const Placed& p : placed)
            if (p.sheet == sh) {
                w = std::max(w, p.x + widthOf(p.sprite->image.get()));
                h = std::max(h, p.y + heightOf(p.sprite->image.get()));
            }
        const std::string file = family + "-" + std::to_string(sh) + ".png";
        Surface sheet = newImage(w, h);
        Context cr = newContext(sheet.get());
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        for (const Placed& p : placed) {
            if (p.sheet != sh) continue;
            const BakedSprite& b = *p.sprite;
            cairo_set_source_surface(cr.get(), b.image.get(), p.x, p.y);
            // The rectangle confines the fill to this sprite's area. Under SOURCE, a paint of the
            // whole sheet would also replace everything outside the image with transparency and
            // wipe the sprites placed earlier.
            cairo_rectangle(cr.get(), p.x, p.y, widthOf(b.image.get()), heightOf(b.image.get()));
            cairo_fill(cr.get());
            Sprite s;
            s.name = b.name;
            s.sheet = file;
            s.x = p.x;
            s.y = p.y;
            s.w = widthOf(b.image.get());
            s.h = heightOf(b.image.get());
            // x, y, w and h are pixels in the sheet, while this is the size at which the sprite is
            // shown.
            s.nativeSize = Vec2(b.nativeW, b.nativeH);
            s.borderL = b.borderL;
            s.borderB = b.borderB;
            s.borderR = b.borderR;
            s.borderT = b.borderT;
            index.push_back(s);
        }
        cairo_surface_flush(sheet.get());
        sheetsOut.push_back({file, std::move(sheet)});
    }
}

// Compressing the PNGs is most of the bake's time: the sheets are written side by side.
bool writeSheets(const std::string& dir, const std::vector<Sheet>& sheets, std::string& error) {
    // Kept as int because vector<bool> packs its flags into shared words, which threads could not
    // set independently.
    std::vector<int> failed(sheets.size(), 0);
    std::vector<std::thread> writers;
    for (std::size_t i = 0; i < sheets.size(); ++i)
        writers.emplace_back([&, i] {
            const std::string path = dir + "/" + sheets[i].file;
            failed[i] = cairo_surface_write_to_png(sheets[i].image.get(), path.c_str()) != CAIRO_STATUS_SUCCESS;
        });
    for (std::thread& w : writers) w.join();
    // Only the first failure in sheet order is reported; by then the other sheets have been
    // written.
    for (std::size_t i = 0; i < sheets.size(); ++i)
        if (failed[i]) {
            error = "cannot write " + dir + "/" + sheets[i].file;
            return false;
        }
    return true;
}

}  // namespace

// Returns false with a message as soon as a step fails.
bool bakeAll(const std::string& dir, std::string& error, int flowerPixels) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir + ": " + ec.message();
        return false;
    }
    std::vector<BakedSprite> all = drawAllSprites(flowerPixels);
    std::vector<BakedSprite> menu = menuCopies(all);
    // These lists point into `all` and `menu`, so neither vector may grow or be reordered from
    // here on.
    std::vector<const BakedSprite*> flowers, ui, play, menuSprites;
    // rfind with position 0 tests for a prefix: "flower/R/03" goes to the flowers, "play/vase" to
    // play, and the rest, such as "icon/coin", to ui.
    for (const BakedSprite& s : all)
        (s.name.rfind("flower/", 0) == 0 ? flowers : s.name.rfind(kPlayFolder, 0) == 0 ? play : ui).push_back(&s);
    for (const BakedSprite& s : menu) menuSprites.push_back(&s);
    std::vector<Sprite> index;
    std::vector<Sheet> sheets;
    composeSheets("flowers", flowers, sheets, index);
    composeSheets("ui", ui, sheets, index);
    composeSheets("play", play, sheets, index);
    composeSheets("menu", menuSprites, sheets, index);
    // A failed sheet ends the bake before the clean-up and before a new index is put in place.
    if (!writeSheets(dir, sheets, error)) return false;
    // Sheets of an earlier bake that this one did not write again are gone (the game decodes every
    // sheet of the directory at start).
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        // Only PNG files that begin with one of the four family names and a hyphen can be removed;
        // other files in the directory are left alone.
        const bool ours = entry.path().extension() == ".png" && (file.rfind("flowers-", 0) == 0 || file.rfind("ui-", 0) == 0 ||
                                                             file.rfind("play-", 0) == 0 || file.rfind("menu-", 0) == 0);
        // If an earlier bake made ui-0.png and ui-1.png and this one needs only ui-0.png, then
        // ui-1.png is removed.
        const bool written = std::any_of(sheets.begin(), sheets.end(), [&](const Sheet& s) { return s.file == file; });
        if (ours && !written) std::filesystem::remove(entry.path(), ec);
    }
    // The index goes last and whole: the build takes its presence as the sign of a finished bake.
    const std::string path = dir + "/" + SpriteIndex::kFileName;
    // The temporary file sits in the same directory, so the rename stays within one file system.
    const std::string tmp = path + ".tmp";
    {
        // The enclosing block closes the stream before the file is renamed.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << SpriteIndex::format(index);
        if (!out) {
            error = "cannot write " + tmp;
            return false;
        }
    }
    // Takes the place of an index left by an earlier bake.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace posy::art

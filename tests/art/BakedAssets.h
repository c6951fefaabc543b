#pragma once
// The sheets and index the build baked, read back as the game would: the index with SpriteIndex,
// the sheets with Cairo's PNG loader.
#include <cairo.h>

#include <map>
#include <memory>
#include <string>

#include "art/Assets.h"
#include "art/SpriteIndex.h"
#include "art/draw/Canvas.h"

namespace posy::art::testing {

class BakedAssets {
public:
    static BakedAssets& get() {
        static BakedAssets assets;
        return assets;
    }

    bool ok() const { return ok_; }
    const std::string& error() const { return index_.error(); }
    const SpriteIndex& index() const { return index_; }

    // The sheet image, or null when it cannot be read.
    cairo_surface_t* sheet(const std::string& file) {
        auto it = sheets_.find(file);
        if (it == sheets_.end()) {
            Surface s(cairo_image_surface_create_from_png((assetDir() + "/" + file).c_str()));
            if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) s.reset();
            it = sheets_.emplace(file, std::move(s)).first;
        }
        return it->second.get();
    }

    // Pixels of one sprite inside its sheet (premultiplied ARGB32, the sheet's stride).
    struct View {
        const uint8_t* data = nullptr;
        int w = 0, h = 0, stride = 0;
    };
    View view(const Sprite& s) {
        cairo_surface_t* img = sheet(s.sheet);
        if (img == nullptr) return {};
        cairo_surface_flush(img);
        const int stride = cairo_image_surface_get_stride(img);
        return {cairo_image_surface_get_data(img) + static_cast<std::ptrdiff_t>(s.y) * stride + s.x * 4, s.w, s.h, stride};
    }

private:
    BakedAssets() { ok_ = index_.load(spriteIndexPath()); }

    SpriteIndex index_;
    bool ok_ = false;
    std::map<std::string, Surface> sheets_;
};

}  // namespace posy::art::testing

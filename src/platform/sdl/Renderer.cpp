#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ParticleSystem.h"
#include "platform/sdl/Geometry.h"
#include "platform/sdl/ImageMesh.h"
#include "platform/sdl/SheetFiles.h"

namespace posy::sdl {

Renderer::Renderer(SDL_Renderer* renderer, std::string assetDir, Decodings started)
    : renderer_(renderer), assetDir_(std::move(assetDir)), text_(renderer) {
    SDL_RendererInfo info;
    gpu_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    // The rest starts at the first frame, when the scene is known.
    if (gpu_ && !started.empty()) decoding_ = std::move(started);
}

namespace {

bool isSheetFile(const std::filesystem::path& p) { return p.extension() == ".png" || p.extension() == ".webp"; }


// A word at a time: the fingerprint is only ever compared with the one of the frame before.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void word(uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, b, 8);
            word(w);
        }
        uint64_t tail = static_cast<uint64_t>(n) << 56;
        std::memcpy(&tail, b, n);
        word(tail);
    }
    template <class T>
    void add(const T& v) {
        static_assert(sizeof(T) <= 8, "one word");
        uint64_t w = 0;
        std::memcpy(&w, &v, sizeof v);
        word(w);
    }
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(Color c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }
};

// Which button shows its state on which image.
std::unordered_map<const Image*, const Button*> buttonsOf(const std::vector<Engine::Placement>& order) {
    std::unordered_map<const Image*, const Button*> buttons;
    for (const Engine::Placement& p : order)
        for (const auto& c : p.node->components())
            if (auto* b = dynamic_cast<const Button*>(c.get())) {
                const Image* target = b->targetGraphic ? b->targetGraphic : p.node->get<Image>();
                if (target) buttons[target] = b;
            }
    return buttons;
}

// Everything about a node that its drawing depends on: its place, what is drawn just before it, and
// the settings of its images (with their buttons' state) and labels. Particles are not looked at:
// while any fly the whole picture is drawn.
uint64_t lookOf(const Engine::Placement& p, const Node* before, const std::unordered_map<const Image*, const Button*>& buttons,
                const Button* pressed) {
    Hasher h;
    h.add(static_cast<const void*>(before));
    const Affine& m = p.world;
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty, p.rect.x, p.rect.y, p.rect.w, p.rect.h}) h.add(v);
    for (const auto& c : p.node->components()) {
        h.add(c->enabled);
        if (auto* img = dynamic_cast<const Image*>(c.get())) {
            h.add(static_cast<const void*>(img->sprite));
            h.add(img->color);
            h.add(img->fillMethod);
            h.add(img->fillOrigin);
            h.add(img->fillClockwise);
            h.add(img->fillAmount);
            h.add(img->preserveAspect);
            if (img->material) h.add(img->material->tint());
            if (auto it = buttons.find(img); it != buttons.end()) {
                h.add(it->second->interactable);
                h.add(it->second->enabled);
                h.add(it->second == pressed);
            }
        } else if (auto* lb = dynamic_cast<const Label*>(c.get())) {
            h.add(lb->text);
            h.add(lb->fontSize);
            h.add(lb->color);
            h.add(lb->shadowColor);
            h.add(lb->bold);
            h.add(lb->hAlign);
            h.add(lb->vAlign);
        }
    }
    return h.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect r;
    SDL_UnionRect(&a, &b, &r);
    return r;
}

// The whole pixels an output rectangle touches, and one more all round (smoothed edges).
SDL_Rect pixelsOf(const SDL_FRect& f) {
    if (f.w < 0.f || f.h < 0.f) return {0, 0, 0, 0};
    const int x0 = static_cast<int>(std::floor(f.x)) - 1, y0 = static_cast<int>(std::floor(f.y)) - 1;
    const int x1 = static_cast<int>(std::ceil(f.x + f.w)) + 1, y1 = static_cast<int>(std::ceil(f.y + f.h)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

void extend(SDL_FRect& r, const SDL_FRect& by) {
    if (by.w < 0.f) return;
    if (r.w < 0.f) {
        r = by;
        return;
    }
    const float x1 = std::max(r.x + r.w, by.x + by.w), y1 = std::max(r.y + r.h, by.y + by.h);
    r.x = std::min(r.x, by.x);
    r.y = std::min(r.y, by.y);
    r.w = x1 - r.x;
    r.h = y1 - r.y;
}

}  // namespace

Renderer::Decodings Renderer::startDecoding(const std::string& assetDir, bool gpu, const std::vector<std::string>& wanted) {
    Decodings decodings;
    if (assetDir.empty()) return decodings;
    std::error_code ec;
    std::vector<std::string> names;
    if (wanted.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(assetDir, ec))
            if (isSheetFile(entry.path()) && entry.path().filename() != "posy.png")
                names.push_back(entry.path().filename().string());
    } else {
        for (const std::string& n : wanted)
            if (sheetState(assetDir + "/" + n) == SheetState::In) names.push_back(n);
    }
    if (names.empty()) return decodings;
    // The decoder is started here, on the main thread, before any thread uses it.
    startSheetDecoding();
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = assetDir + "/" + name;
        Decoding& d = decodings[name];
        d.task = BackgroundTask([path, gpu, out = d.result.get()] {
            // Behind the main thread, which meanwhile starts SDL, opens the window and draws.
            SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
            *out = decode(path, gpu);
        });
    }
    return decodings;
}

Renderer::Decoding::~Decoding() {
    task = BackgroundTask();
    if (result && result->surface) SDL_FreeSurface(result->surface);
}

Renderer::Decoded Renderer::Decoding::take() {
    task.wait();
    Decoded d = std::move(*result);
    *result = Decoded{};
    return d;
}

Renderer::Decoded Renderer::decode(const std::string& path, bool gpu) {
    Decoded d;
    d.surface = decodeSheet(path, gpu, d.error);
    return d;
}

void Renderer::adoptDecoded() {
    // One a frame: a texture takes a few milliseconds to make, and a frame that needs a sheet makes
    // its texture at once anyway.
    for (auto it = decoding_.begin(); it != decoding_.end(); ++it) {
        if (!it->second.task.done()) continue;
        Decoded decoded = it->second.take();
        const std::string name = it->first;
        decoding_.erase(it);
        makeSheet(name, std::move(decoded), assetDir_ + "/" + name);
        return;
    }
}

void Renderer::want(const std::string& name) {
    if (sheets_.count(name) || decoding_.count(name)) return;
    const SheetState state = sheetState(assetDir_ + "/" + name);
    if (state != SheetState::In) {
        if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) missing_.push_back(name);
        if (state == SheetState::Decoding) unpacking_.push_back(name);
        return;
    }
    Decodings one = startDecoding(assetDir_, gpu_, {name});
    decoding_.merge(one);
}

void Renderer::lookFor(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && std::find(missing_.begin(), missing_.end(), file) == missing_.end())
        missing_.push_back(file);
}

void Renderer::follow(const Engine& engine) {
    if (assetDir_.empty()) return;
    // A load that waits for a file shows that scene's loading card; its sheets decode meanwhile.
    const std::string scene = engine.loadWaiting() ? engine.pendingLoad()
                              : engine.scene()     ? engine.scene()->name()
                                                   : std::string();
    if (!engine.hasSheetPlan()) {
        // Every sheet of the directory, started once.
        if (!followed_ && sheets_.empty()) {
            Decodings all = startDecoding(assetDir_, gpu_);
            decoding_.merge(all);  // those handed in already keep theirs
        }
        followed_ = true;
        return;
    }
    if (!followed_ || scene != planned_) {
        followed_ = true;
        planned_ = scene;
        const SceneSheets plan = engine.sheetsOf(scene);
        files_ = plan.files;
        needed_ = plan.needed;
        needed_.insert(needed_.end(), files_.begin(), files_.end());
        wanted_ = plan.needed;
        wanted_.insert(wanted_.end(), plan.extra.begin(), plan.extra.end());
        auto isWanted = [&](const std::string& n) { return std::find(wanted_.begin(), wanted_.end(), n) != wanted_.end(); };
        // What this scene does not draw from is let go (its grey copy too).
        for (auto it = sheets_.begin(); it != sheets_.end();) {
            const std::string plain = it->first.rfind("grey:", 0) == 0 ? it->first.substr(5) : it->first;
            if (isWanted(plain)) {
                ++it;
                continue;
            }
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = sheets_.erase(it);
            ++sheetsMade_;
        }
        for (auto it = decoding_.begin(); it != decoding_.end();) it = isWanted(it->first) ? std::next(it) : decoding_.erase(it);
        missing_.clear();
        unpacking_.clear();
        for (const std::string& n : wanted_) want(n);
        for (const std::string& f : files_) lookFor(f);
        return;
    }
    // The sheets that were not in: each one that has arrived starts decoding.
    const std::vector<std::string> waiting = std::move(missing_);
    missing_.clear();
    unpacking_.clear();
    for (const std::string& n : waiting) {
        if (std::find(files_.begin(), files_.end(), n) != files_.end()) lookFor(n);
        else want(n);
    }
}

bool Renderer::holding(const Engine& engine) {
    follow(engine);
    bool unpacking = false;
    for (const std::string& n : needed_) {
        if (std::find(missing_.begin(), missing_.end(), n) == missing_.end()) continue;
        // A file still to come: the loading card shows.
        if (std::find(unpacking_.begin(), unpacking_.end(), n) == unpacking_.end()) return false;
        unpacking = true;
    }
    if (unpacking) veiled_ = true;
    return unpacking;
}

float Renderer::artShare() const {
    if (needed_.empty()) return 1.f;
    int missing = 0;
    for (const std::string& n : needed_)
        if (std::find(missing_.begin(), missing_.end(), n) != missing_.end()) ++missing;
    return static_cast<float>(needed_.size() - missing) / static_cast<float>(needed_.size());
}

std::vector<std::string> Renderer::heldSheets() const {
    std::vector<std::string> out;
    for (const auto& kv : sheets_)
        if (kv.first.rfind("grey:", 0) != 0 && kv.second.texture) out.push_back(kv.first);
    for (const auto& kv : decoding_) out.push_back(kv.first);
    std::sort(out.begin(), out.end());
    return out;
}

void Renderer::batch(SDL_Texture* t, std::span<const SDL_Vertex> verts, std::span<const int> indices) {
    if (t != batchTexture_) flush();
    batchTexture_ = t;
    const int base = static_cast<int>(batchVerts_.size());
    batchVerts_.insert(batchVerts_.end(), verts.begin(), verts.end());
    for (int i : indices) batchIndices_.push_back(base + i);
}

void Renderer::flush() {
    if (!batchIndices_.empty()) {
        if (batchTexture_) {
            SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
            SDL_SetTextureAlphaMod(batchTexture_, 255);
        }
        SDL_RenderGeometry(renderer_, batchTexture_, batchVerts_.data(), static_cast<int>(batchVerts_.size()),
                           batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    }
    batchVerts_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
}

Renderer::~Renderer() {
    // Sheets never drawn from: those being decoded are waited for, those never started (no threads)
    // are left alone.
    decoding_.clear();
    for (auto& kv : sheets_)
        if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
    if (kept_) SDL_DestroyTexture(kept_);
}

Letterbox Renderer::letterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox::fit(w, h, Engine::exists() ? Engine::instance().canvasSize() : Vec2{Engine::kCanvasWidth, Engine::kCanvasHeight});
}

namespace {
// The sheet's pixels in grey: every pixel keeps its alpha and takes its brightness as its colour.
SDL_Surface* greyCopy(SDL_Surface* src) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8* p = row + 4 * x;
            const Uint8 v = static_cast<Uint8>((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
            p[0] = p[1] = p[2] = v;
        }
    }
    SDL_UnlockSurface(s);
    return s;
}
}  // namespace

const Renderer::Sheet* Renderer::sheet(const std::string& name) {
    const std::string key = grey_ ? "grey:" + name : name;
    auto it = sheets_.find(key);
    if (it != sheets_.end()) return it->second.texture ? &it->second : nullptr;
    // Not arrived yet: its pictures wait for it.
    if (std::find(missing_.begin(), missing_.end(), name) != missing_.end()) return nullptr;
    const std::string path = assetDir_.empty() ? name : assetDir_ + "/" + name;
    // (The grey copy, in the page, of a sheet the browser is decoding again: drawn once it is in.)
    if (grey_ && sheetState(path) == SheetState::Decoding) return nullptr;
    Decoded decoded;
    auto pending = grey_ ? decoding_.end() : decoding_.find(name);
    if (pending != decoding_.end()) {
        decoded = pending->second.take();  // waits while it is still being decoded
        decoding_.erase(pending);
    } else {
        decoded = decode(path, gpu_ && !grey_);
    }
    if (decoded.surface && grey_) {
        SDL_Surface* grey = greyCopy(decoded.surface);
        SDL_FreeSurface(decoded.surface);
        decoded.surface = grey;
        if (!grey) {
            sheets_[key];
            Log::line(str("render: cannot make a grey copy of ", path, ": ", SDL_GetError()));
            return nullptr;
        }
    }
    return makeSheet(key, std::move(decoded), path);
}

const Renderer::Sheet* Renderer::makeSheet(const std::string& key, Decoded decoded, const std::string& path) {
    ++sheetsMade_;
    Sheet& s = sheets_[key];
    SDL_Surface* surface = decoded.surface;
    if (!surface) {
        Log::line(str("render: cannot load sheet ", path, ": ", decoded.error));
        return nullptr;
    }
    s.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    s.w = surface->w;
    s.h = surface->h;
    SDL_FreeSurface(surface);
    if (!s.texture) {
        Log::line(str("render: cannot make a texture of ", path, ": ", SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
    return &s;
}

void Renderer::draw(const Engine& engine) { drawScene(engine, nullptr); }

void Renderer::drawScene(const Engine& engine, const SDL_Rect* region) {
    grey_ = engine.greyscale();
    follow(engine);
    if (!decoding_.empty()) adoptDecoded();
    const Letterbox box = letterbox();

    SDL_RenderSetClipRect(renderer_, region);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (region) SDL_RenderFillRect(renderer_, region);
    else SDL_RenderClear(renderer_);
    SDL_Rect view;
    box.viewport(view.x, view.y, view.w, view.h);
    const SDL_Color bg = colour(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &view);
    SDL_Rect clip = view;
    if (region && !SDL_IntersectRect(&view, region, &clip)) clip = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    veiled_ = false;
    for (const std::string& n : needed_)
        if (std::find(missing_.begin(), missing_.end(), n) != missing_.end()) veiled_ = true;
    if (veiled_) {
        drawVeil(box);
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }

    const Affine canvasToOutput = box.canvasToOutput();
    const std::vector<Engine::Placement>& order = engine.placements();
    const std::unordered_map<const Image*, const Button*> buttons = buttonsOf(order);
    const Button* pressed = engine.pressedButton();
    prepareLabels(order, canvasToOutput);

    for (const Engine::Placement& p : order) {
        if (region) {
            // Only what lies in the region is drawn again.
            auto it = drawn_.find(p.node);
            if (it != drawn_.end() && !SDL_HasIntersection(&it->second.bounds, &clip)) continue;
        }
        const Affine toOutput = canvasToOutput * p.world;
        for (const auto& c : p.node->components()) {
            if (!c->enabled) continue;
            if (auto* img = dynamic_cast<const Image*>(c.get())) {
                auto it = buttons.find(img);
                const Button* b = it == buttons.end() ? nullptr : it->second;
                drawImage(*img, p.rect, toOutput, b, b && b == pressed);
            } else if (auto* lb = dynamic_cast<const Label*>(c.get())) {
                flush();
                text_.draw(*lb, p.rect, toOutput, box.scale, grey_);
            } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
                flush();
                drawParticles(*ps, canvasToOutput);
            }
        }
    }
    flush();
    if (!notice_.empty()) drawNotice(box);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::prepareLabels(const std::vector<Engine::Placement>& order, const Affine& canvasToOutput) {
    // Glyphs first: every new one goes to its atlas texture before anything is drawn from it.
    for (const Engine::Placement& p : order)
        if (const Label* lb = p.node->get<Label>(); lb && lb->enabled) text_.prepare(*lb, p.rect, canvasToOutput * p.world);
    text_.upload();
}

bool Renderer::drawChanges(const Engine& engine, bool show) {
    // In the page, a sheet the scene needs may still be in the browser's hands, decoded from its file
    // for a frame or two: the picture on the screen stays as it is until the sheet is in.
    if (holding(engine)) return false;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    shown_ = {0, 0, ow, oh};
    if ((!outputKeeps_ && !SDL_RenderTargetSupported(renderer_)) || ow <= 0 || oh <= 0) {
        draw(engine);
        return true;
    }
    if (frames_ == 0 && !outputKeeps_) {
        // The first frame goes straight to the output, as soon as it can: the picture is kept from
        // the next one on (drawn whole then, as nothing is kept yet).
        ++frames_;
        draw(engine);
        redrawn_ = 1.f;
        return true;
    }
    if (outputKeeps_) {
        // A new size leaves nothing of the picture in the output.
        if (keptW_ != ow || keptH_ != oh) keptValid_ = false;
        keptW_ = ow;
        keptH_ = oh;
    } else if (!kept_ || keptW_ != ow || keptH_ != oh) {
        if (kept_) SDL_DestroyTexture(kept_);
        kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh);
        keptW_ = ow;
        keptH_ = oh;
        keptValid_ = false;
        if (!kept_) {
            draw(engine);
            return true;
        }
        SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);  // copied pixel for pixel
    }
    ++frames_;
    // The art the frame will draw from comes first: a sheet arriving changes the picture.
    grey_ = engine.greyscale();
    follow(engine);
    if (!decoding_.empty()) adoptDecoded();
    bool all = !keptValid_ || veiled_ || keptSheets_ != sheetsMade_ || keptGrey_ != grey_ ||
               keptPressed_ != engine.pressedButton();
    const Letterbox box = letterbox();
    const Affine canvasToOutput = box.canvasToOutput();
    const std::vector<Engine::Placement>& order = engine.placements();
    const std::unordered_map<const Image*, const Button*> buttons = buttonsOf(order);
    const Button* pressed = engine.pressedButton();
    prepareLabels(order, canvasToOutput);
    SDL_Rect dirty{0, 0, 0, 0};
    const Node* before = nullptr;
    for (const Engine::Placement& p : order) {
        Drawn& d = drawn_[p.node];
        d.frame = frames_;
        const uint64_t look = lookOf(p, before, buttons, pressed);
        before = p.node;
        // Particles in flight move every frame: where they were and where they are is drawn again.
        bool flying = false;
        for (const auto& c : p.node->components())
            if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get()); ps && c->enabled && ps->particleCount() > 0) flying = true;
        if (d.look == look && !flying && !d.flew) continue;
        d.flew = flying;
        // Where it was, and where it is now.
        dirty = unite(dirty, d.bounds);
        d.look = look;
        SDL_FRect covers{0.f, 0.f, -1.f, -1.f};
        unmeasured_ = false;
        const Affine toOutput = canvasToOutput * p.world;
        for (const auto& c : p.node->components()) {
            if (!c->enabled) continue;
            SDL_FRect part{0.f, 0.f, -1.f, -1.f};
            if (auto* img = dynamic_cast<const Image*>(c.get())) {
                auto it = buttons.find(img);
                const Button* b = it == buttons.end() ? nullptr : it->second;
                measure_ = &part;
                drawImage(*img, p.rect, toOutput, b, b && b == pressed);
                measure_ = nullptr;
            } else if (auto* lb = dynamic_cast<const Label*>(c.get())) {
                if (!text_.bounds(*lb, p.rect, toOutput, box.scale, part)) part = {0.f, 0.f, -1.f, -1.f};
            } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
                measure_ = &part;
                drawParticles(*ps, canvasToOutput);
                measure_ = nullptr;
            }
            extend(covers, part);
        }
        d.bounds = pixelsOf(covers);
        if (unmeasured_) d.look = 0;  // (no look hashes to 0 but by a chance of one in 2^64)
        dirty = unite(dirty, d.bounds);
    }
    // What is no longer drawn leaves its place to be drawn again.
    for (auto it = drawn_.begin(); it != drawn_.end();) {
        if (it->second.frame == frames_) {
            ++it;
            continue;
        }
        dirty = unite(dirty, it->second.bounds);
        it = drawn_.erase(it);
    }
    SDL_Rect output{0, 0, ow, oh};
    SDL_Rect region{0, 0, 0, 0};
    const bool some = dirty.w > 0 && dirty.h > 0 && SDL_IntersectRect(&dirty, &output, &region);
    // Most of it changed: drawing it all costs no more, and the cut is not worth its edges.
    if (some && static_cast<long long>(region.w) * region.h * 2 > static_cast<long long>(ow) * oh) all = true;
    const int art = sheetsMade_;
    // Nothing that shows changed: the output keeps what it shows, unless it has to be shown again.
    if (!all && !some && !show) {
        redrawn_ = 0.f;
        return false;
    }
    if (!outputKeeps_) SDL_SetRenderTarget(renderer_, kept_);
    if (all) drawScene(engine, nullptr);
    else if (some) drawScene(engine, &region);
    redrawn_ = all ? 1.f : some ? static_cast<float>(region.w) * region.h / (static_cast<float>(ow) * oh) : 0.f;
    keptValid_ = true;
    keptSheets_ = art;
    keptGrey_ = grey_;
    keptPressed_ = pressed;
    // Shown again unchanged (exposed), the whole picture is shown.
    if (outputKeeps_) {
        if (!all && some) shown_ = region;
        return true;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
    return true;
}

void Renderer::drawImage(const Image& image, const Rect& rect, const Affine& toOutput, const Button* button, bool pressed) {
    const Sprite* sprite = image.sprite;
    Color tint = image.color;
    if (button) {
        if (!button->interactable) {
            if (button->disabledSprite) sprite = button->disabledSprite;
            tint = tint * button->disabledTint;
        } else if (pressed) {
            if (button->pressedSprite) sprite = button->pressedSprite;
            tint = tint * button->pressedTint;
        }
    }
    if (image.material) tint = tint * image.material->tint();
    if (tint.a <= 0.f) return;
    const Sheet* sh = sprite && !sprite->sheet.empty() ? sheet(sprite->sheet) : nullptr;
    if (!sh && sprite && std::find(missing_.begin(), missing_.end(), sprite->sheet) != missing_.end()) {
        // Where it will be drawn is known once its sheet is in: it is measured again then.
        if (measure_) unmeasured_ = true;
        return;
    }
    const Mesh mesh =
        imageMesh(ImageShape::of(image, rect, image.node()->pivot, sh ? sprite : nullptr, sh ? sh->w : 0, sh ? sh->h : 0));
    if (mesh.indices.empty()) return;
    if (measure_) {
        for (const MeshVertex& v : mesh.verts) {
            const Vec2 o = toOutput.apply(v.pos);
            extend(*measure_, SDL_FRect{o.x, o.y, 0.f, 0.f});
        }
        return;
    }
    const SDL_Color col = colour(tint);
    verts_.clear();
    for (const MeshVertex& v : mesh.verts) verts_.push_back(vertex(toOutput.apply(v.pos), col, v.uv.x, v.uv.y));
    SDL_Texture* tex = sh ? sh->texture : nullptr;
    if (gpu_) {
        batch(tex, verts_, mesh.indices);
    } else if (mesh.quads) {
        for (size_t k = 0; k + 3 < verts_.size(); k += 4) drawQuad(renderer_, tex, sh ? sh->w : 0, sh ? sh->h : 0, &verts_[k]);
    } else {
        drawTriangles(renderer_, tex, verts_, mesh.indices);
    }
}

void Renderer::drawParticles(const ParticleSystem& ps, const Affine& canvasToOutput) {
    const auto& particles = ps.particles();
    if (particles.empty()) return;
    const Affine sim = ps.simulationToCanvas();
    // Sizes are canvas pixels scaled with the simulation space; the quad is turned by the
    // particle's rotation on top of the space's own.
    const float spaceScale = std::sqrt(std::fabs(sim.determinant()));
    const float spaceTurn = sim.rotationDegrees();
    const Sheet* sh = ps.sprite && !ps.sprite->sheet.empty() ? sheet(ps.sprite->sheet) : nullptr;
    if (!sh && ps.sprite && std::find(missing_.begin(), missing_.end(), ps.sprite->sheet) != missing_.end()) return;
    UV uv{0.f, 1.f, 1.f, 0.f};
    if (sh) {
        uv = {static_cast<float>(ps.sprite->x) / sh->w, static_cast<float>(ps.sprite->y + ps.sprite->h) / sh->h,
              static_cast<float>(ps.sprite->x + ps.sprite->w) / sh->w, static_cast<float>(ps.sprite->y) / sh->h};
    }
    for (const Particle& p : particles) {
        const Color c = ps.drawColor(p);
        if (c.a <= 0.f || p.size <= 0.f) continue;
        const float half = p.size * spaceScale * 0.5f;
        const Affine turn = Affine::rotate(p.rotation + spaceTurn);
        const Affine quad = canvasToOutput * Affine::translate(sim.apply(p.position)) * turn;
        SDL_Vertex v[4];
        quadVertices(Quad{{-half, -half}, {half, half}}, quad, uv, colour(c), v);
        if (measure_) {
            for (const SDL_Vertex& vx : v) extend(*measure_, SDL_FRect{vx.position.x, vx.position.y, 0.f, 0.f});
            continue;
        }
        if (gpu_) {
            // A burst is hundreds of quads of one picture: one call for them all.
            static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
            batch(sh ? sh->texture : nullptr, v, kQuad);
        } else {
            drawQuad(renderer_, sh ? sh->texture : nullptr, sh ? sh->w : 0, sh ? sh->h : 0, v);
        }
    }
}

void Renderer::fillRounded(const Affine& canvasToOutput, const Rect& r, float radius, Color c) {
    constexpr int kSteps = 8;  // segments per corner
    const SDL_Color col = colour(c);
    verts_.clear();
    verts_.push_back(vertex(canvasToOutput.apply(r.center()), col, 0.f, 0.f));
    const Vec2 corners[4] = {{r.x + r.w - radius, r.y + r.h - radius}, {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}, {r.x + r.w - radius, r.y + radius}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= kSteps; ++i) {
            const float a = (static_cast<float>(k) + static_cast<float>(i) / kSteps) * 1.5707964f;
            const Vec2 p{corners[k].x + radius * std::cos(a), corners[k].y + radius * std::sin(a)};
            verts_.push_back(vertex(canvasToOutput.apply(p), col, 0.f, 0.f));
        }
    std::vector<int> indices;
    const int rim = static_cast<int>(verts_.size()) - 1;
    for (int i = 1; i <= rim; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i == rim ? 1 : i + 1);
    }
    SDL_RenderGeometry(renderer_, nullptr, verts_.data(), static_cast<int>(verts_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Renderer::drawNotice(const Letterbox& box) {
    // A warm strip across the top of the canvas, the line in the middle of it (two rows upright).
    const Affine toOutput = box.canvasToOutput() * Affine::translate({box.canvasW * 0.5f, box.canvasH});
    const float h = noticeHeight(box.canvasW, box.canvasH);
    const Rect strip{-box.canvasW * 0.5f, -h, box.canvasW, h};
    fillRounded(toOutput, strip, 0.f, Color{0.957f, 0.773f, 0.259f, 0.94f});
    flush();
    Label label(notice_, 30.f, Color::hex(0x1D3B2A));
    const Rect text{strip.x + 24.f, strip.y, strip.w - 48.f, strip.h};
    text_.prepare(label, text, toOutput);
    text_.upload();
    text_.draw(label, text, toOutput, box.scale, grey_);
}

void Renderer::drawVeil(const Letterbox& box) {
    // A card in the middle of the scene's background: what is loading, and a bar of how much is in.
    const Affine toOutput = box.canvasToOutput() * Affine::translate({box.canvasW * 0.5f, box.canvasH * 0.5f});
    const Rect card{-360.f, -150.f, 720.f, 300.f};
    fillRounded(toOutput, {card.x + 6.f, card.y - 10.f, card.w, card.h}, 36.f, Color{0.f, 0.f, 0.f, 0.28f});
    fillRounded(toOutput, card, 36.f, Color::hex(0xFFF6E4));
    const Rect track{-260.f, -70.f, 520.f, 34.f};
    fillRounded(toOutput, track, 17.f, Color::hex(0xE4D9C2));
    const float share = std::clamp(artShare(), 0.f, 1.f);
    // The bar shows a little at once: the download has started.
    const float w = std::max(track.h, track.w * (0.08f + 0.92f * share));
    fillRounded(toOutput, {track.x, track.y, w, track.h}, 17.f, Color::hex(0x7CB342));
    bool flowers = false;
    for (const std::string& n : needed_)
        if (n.rfind("flower", 0) == 0 && std::find(missing_.begin(), missing_.end(), n) != missing_.end()) flowers = true;
    Label label(flowers ? "Loading flowers\u2026" : "Loading\u2026", 52.f, Color::hex(0x3E5B2F));
    const Rect text{-330.f, 0.f, 660.f, 110.f};
    text_.prepare(label, text, toOutput);
    text_.upload();
    text_.draw(label, text, toOutput, box.scale, grey_);
}

}  // namespace posy::sdl

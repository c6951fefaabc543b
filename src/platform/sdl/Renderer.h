#pragma once
// Draws the engine's active scene with an SDL renderer: every active node in draw order (canvases by
// sort order), its image (sprite from a baked sheet or plain colour, tint times the material's
// "_TintColor", button state looks, fill, nine-slice, rotation and scale through the node's
// transform), its label and its particles. The reference canvas is letterboxed into the output.
// One Renderer per SDL renderer: sheet and glyph textures belong to it.
//
// The sheets are decoded off the main thread, each on a thread of its own: those the active scene
// draws from (the engine's sheet plan; every sheet of the asset directory without one) start when
// the scene opens, or earlier, while SDL starts and the window opens, for a renderer handed the
// decodings already started. Sheets no scene needs any more are let go. A frame makes the textures
// of the sheets it draws from (waiting for a sheet still being decoded) and of one more decoded
// sheet, so the others are ready before they are needed.
//
// A sheet whose file is not there yet (the page downloads them after its first frame) is looked for
// again every frame. While a sheet the scene needs is missing, the frame shows a loading card with
// the share of its sheets already in instead of the scene; pictures of its other sheets are left out
// until theirs arrive. In the page the browser decodes the sheets (platform/sdl/SheetFiles.h): while
// one the scene needs is only being decoded, the picture on the screen stays as it was.
#include <SDL.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/sdl/BackgroundTask.h"
#include "platform/sdl/Geometry.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/TextRenderer.h"

namespace posy {
class Engine;
class Image;
class Button;
class ParticleSystem;
struct Sprite;
}  // namespace posy

namespace posy::sdl {

class Renderer {
    struct Decoded {
        SDL_Surface* surface = nullptr;
        std::string error;  // why there is no surface
    };
    struct Decoding {
        Decoding() = default;
        ~Decoding();  // waits for the work; frees a picture nobody took
        Decoding(const Decoding&) = delete;
        Decoding& operator=(const Decoding&) = delete;
        std::unique_ptr<Decoded> result = std::make_unique<Decoded>();
        BackgroundTask task;  // fills result
        Decoded take();       // waits for it
    };

public:
    // Sheets being decoded, by sheet name.
    using Decodings = std::map<std::string, Decoding>;
    // Starts decoding every sheet of the asset directory, for a GPU renderer (32-bit ARGB pictures)
    // or for the software one (the decoded layout kept). Needs no SDL start and no renderer.
    // names: the sheets to decode (every one of the directory when empty); those whose files are
    // not there are left out.
    static Decodings startDecoding(const std::string& assetDir, bool gpu, const std::vector<std::string>& names = {});

    // assetDir: the directory holding the baked sheet PNGs that sprites name. started: the sheets of
    // that directory already being decoded for a GPU renderer (a software renderer decodes again).
    Renderer(SDL_Renderer* renderer, std::string assetDir, Decodings started = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the output (bars black, canvas in the background colour) and draws the scene.
    void draw(const Engine& engine);
    // The same picture, kept in a texture of the output's size between calls: only where what shows
    // has changed since the last call is drawn again (a node's look or place, a node shown, hidden or
    // re-ordered: where it was and where it is; particles in flight), then the kept picture is copied
    // to the output. All of it is drawn again the first time, after the output's size, the grey view,
    // the art or the pressed button changed, and when most of it changed. Where the renderer
    // has no target textures this is draw(). False when nothing that shows changed and `show` does
    // not ask for the picture anyway (the window was exposed or shown again): the output is left as
    // it is then, and need not be presented.
    bool drawChanges(const Engine& engine, bool show = true);
    // The share of the output that the last drawChanges() drew again (0: nothing, 1: all of it).
    float redrawnShare() const { return redrawn_; }
    // The part of the output that the last drawChanges() that returned true has to show: what it
    // drew again, or all of it (output pixels, from the top left).
    SDL_Rect shownRect() const { return shown_; }
    // The output keeps what is drawn into it from one frame to the next (it is shown by copying a
    // part of it out, never swapped): drawChanges() then draws what changed straight into it, and
    // keeps no picture of its own.
    void setOutputKeeps(bool keeps) {
        outputKeeps_ = keeps;
        keptValid_ = false;
    }
    Letterbox letterbox() const;
    // The last frame drawn was the loading card: a sheet the scene needs has not arrived.
    bool veiled() const { return veiled_; }
    // The kept picture is drawn again whole at the next frame: what it was drawn with changed under
    // it (a font that has just arrived).
    void redrawAll() { keptValid_ = false; }
    // One line across the top of the picture, over the scene, for as long as it is set (the record
    // kept in memory only); empty: none.
    void setNotice(const std::string& line) {
        notice_ = line;
        redrawAll();
    }
    // Where the line is drawn (canvas units, from the canvas's top edge down), for a canvas that wide.
    static float noticeHeight(float canvasW, float canvasH) { return canvasW < canvasH ? 100.f : 64.f; }
    // The share of the active scene's needed sheets that are in (1 with nothing missing).
    float artShare() const;
    // The sheets with a texture or being decoded now, by name (the grey copies left out).
    std::vector<std::string> heldSheets() const;
    SDL_Renderer* sdl() const { return renderer_; }

    // Shown where no scene object covers the canvas.
    Color background = Color::hex(0x1d2327);

private:
    struct Sheet {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    const Sheet* sheet(const std::string& name);
    // Takes the active scene's plan when the scene changed, and looks for the files that were missing.
    void follow(const Engine& engine);
    void want(const std::string& name);
    // A file the scene reads (not a sheet): only looked for.
    void lookFor(const std::string& file);
    // Follows the scene; true while the only sheets it needs that are not in are being decoded (by
    // the browser, in the page): the frame is not drawn then.
    bool holding(const Engine& engine);
    void drawVeil(const Letterbox& box);
    void drawNotice(const Letterbox& box);
    void fillRounded(const Affine& canvasToOutput, const Rect& r, float radius, Color c);
    // Makes the texture of one sheet decoded by now.
    void adoptDecoded();
    static Decoded decode(const std::string& path, bool gpu);
    const Sheet* makeSheet(const std::string& key, Decoded decoded, const std::string& path);
    // The scene into the current target; with a region, only there (the rest is left as it is).
    void drawScene(const Engine& engine, const SDL_Rect* region);
    void prepareLabels(const std::vector<Engine::Placement>& order, const Affine& canvasToOutput);
    // rect: the image's node's rectangle in its own space.
    void drawImage(const Image& image, const Rect& rect, const Affine& toOutput, const Button* button, bool pressed);
    void drawParticles(const ParticleSystem& ps, const Affine& canvasToOutput);

    // Consecutive images of one texture drawn in one call (GPU renderers only).
    void batch(SDL_Texture* t, std::span<const SDL_Vertex> verts, std::span<const int> indices);
    void flush();

    SDL_Renderer* renderer_;
    std::string assetDir_;
    std::map<std::string, Sheet> sheets_;
    Decodings decoding_;
    bool followed_ = false;               // the first frame has started the decoding
    std::string planned_;                 // the scene whose plan is being followed
    std::vector<std::string> needed_;     // its needed sheets and files
    std::vector<std::string> files_;      // the other files it reads as it is built (paths)
    std::vector<std::string> wanted_;     // its needed and extra sheets
    std::vector<std::string> missing_;    // of those, the ones not in yet: files still to come, or
    std::vector<std::string> unpacking_;  // files there, being decoded by the browser (in the page)
    bool veiled_ = false;
    TextRenderer text_;
    // The software renderer copies rectangles (sharper, and clear of its triangle troubles); a GPU
    // renderer takes whole batches of triangles.
    bool gpu_ = false;
    bool grey_ = false;  // this frame is drawn in grey (the engine's developer view)
    SDL_Color colour(Color c) const { return toSdlColor(grey_ ? c.grey() : c); }
    std::vector<SDL_Vertex> verts_;
    // While set, drawImage() only adds the output rectangle it would cover here, and says when it
    // could not: a picture of a sheet not in yet.
    SDL_FRect* measure_ = nullptr;
    bool unmeasured_ = false;

    // The kept picture and, for each node in it, a fingerprint of its look and where it was drawn.
    struct Drawn {
        uint64_t look = 0;
        SDL_Rect bounds{0, 0, 0, 0};
        unsigned long long frame = 0;
        bool flew = false;  // it had particles in flight
    };
    std::unordered_map<const Node*, Drawn> drawn_;
    SDL_Texture* kept_ = nullptr;
    int keptW_ = 0, keptH_ = 0;
    bool keptValid_ = false;
    std::string notice_;
    unsigned long long frames_ = 0;
    int sheetsMade_ = 0, keptSheets_ = -1;  // sheets given a texture so far, and as of the kept picture
    bool keptGrey_ = false;
    const void* keptPressed_ = nullptr;
    float redrawn_ = 1.f;
    SDL_Rect shown_{0, 0, 0, 0};
    bool outputKeeps_ = false;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batchVerts_;
    std::vector<int> batchIndices_;
};

}  // namespace posy::sdl

/*
 * Shows the sprites of the index page by page, with a strip of drawing samples below them.
 * buildArtSheetScene creates the nodes and hands their pointers to czArtSheet, whose start() fills
 * the first page and poses the strip. From then on update() maps keys to the same handlers the
 * buttons call and, while animating, advances the clock that pose() draws from. The cells are
 * built once and refilled for each page.
 */
#include "scenes/ArtSheetScene.h"

#include <algorithm>
#include <cmath>

#include "art/SpriteNames.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Node.h"
#include "platform/ParticleSystem.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Style.h"

namespace posy {

namespace {

constexpr Vec2 kCell{150.f, 140.f};
constexpr float kPicture = 100.f;
constexpr Color kBackdrop = Color::hex(0x2A323B);
constexpr Color kCellBackdrop = Color::hex(0x3B4650);
constexpr Color kText = Color::hex(0xEDE7DA);

// The first flower of the classic set, or any sprite at all: the strip's subject.
const Sprite* subject() {
    // Falling back to the first sprite keeps the samples filled when the flower is missing; with
    // an empty index the subject is nullptr.
    const Content& c = Content::get();
    if (const Sprite* s = c.sprite(art::flowerName(art::kFlowerSets[0].prefix, 0))) return s;
    const auto& all = c.index().sprites();
    return all.empty() ? nullptr : &all.front();
}

Image* sheetPicture(Node* parent, const std::string& name, const Sprite* sprite, Vec2 size, Vec2 pos, Color color = Color::white()) {
    Image* img = ui::box(parent, name, size, pos)->add<Image>(sprite, color);
    img->raycastTarget = false;
    return img;
}

Label* caption(Node* parent, const std::string& name, const std::string& text, Vec2 pos) {
    Label* lb = ui::label(parent, name, text, 20.f, {200.f, 30.f}, pos, kText);
    lb->bold = false;
    return lb;
}

void buildGrid(Node* root, czArtSheet* sheet) {
    Node* grid = ui::box(root, "Grid", {kCell.x * czArtSheet::kColumns, kCell.y * czArtSheet::kRows}, {0.f, 90.f});
    for (int i = 0; i < czArtSheet::kPerPage; ++i) {
        const int col = i % czArtSheet::kColumns, row = i / czArtSheet::kColumns;
        // Positions count from the grid's centre with y upwards, so row 0 is the top one. With 5
        // columns, column 0 would sit at (0 - 2) * 150 = -300.
        const Vec2 pos{(col - (czArtSheet::kColumns - 1) * 0.5f) * kCell.x, ((czArtSheet::kRows - 1) * 0.5f - row) * kCell.y};
        std::string name = "Cell" + std::to_string(i);
        Node* cell = ui::box(grid, name, kCell - Vec2{8.f, 8.f}, pos);
        cell->add<Image>(nullptr, kCellBackdrop)->raycastTarget = false;
        // In the 132-high cell the picture spans y -38 to 62 and the name -64 to -40, so the two
        // do not overlap.
        Image* img = sheetPicture(cell, "Sprite", nullptr, {kPicture, kPicture}, {0.f, 12.f});
        img->preserveAspect = true;
        Label* lb = ui::label(cell, "Name", "", 13.f, {kCell.x - 12.f, 24.f}, {0.f, -52.f}, kText);
        lb->bold = false;
        // The three lists grow together, so index i means the same cell in each; showPage relies
        // on that and on their holding kPerPage entries.
        sheet->_cells.push_back(cell);
        sheet->_cellImages.push_back(img);
        sheet->_cellNames.push_back(lb);
    }
}

void buildStrip(Node* root, czArtSheet* sheet) {
    Node* strip = ui::box(root, "Demo", {1920.f, 250.f}, {0.f, -415.f});
    strip->add<Image>(nullptr, Color{0.f, 0.f, 0.f, 0.25f})->raycastTarget = false;
    const Sprite* s = subject();
    const float y = 15.f, labelY = -100.f;

    sheet->_spin = sheetPicture(strip, "Spin", s, {150.f, 150.f}, {-780.f, y})->node();
    caption(strip, "SpinText", "rotation", {-780.f, labelY});

    sheet->_radial = sheetPicture(strip, "Radial", s, {150.f, 150.f}, {-560.f, y});
    sheet->_radial->fillMethod = FillMethod::Radial360;
    caption(strip, "RadialText", "radial fill", {-560.f, labelY});

    Image* track = sheetPicture(strip, "Track", Content::get().sprite(art::kBarTrack), {300.f, 44.f}, {-280.f, y}, Color::hex(0x55606B));
    // The fill is a child of the track, with the same size and centre, so it covers the track
    // exactly when full.
    sheet->_bar = sheetPicture(track->node(), "Fill", Content::get().sprite(art::kBarFill), {300.f, 44.f}, {}, Color::hex(0x6CC04A));
    sheet->_bar->fillMethod = FillMethod::Horizontal;
    caption(strip, "BarText", "horizontal fill", {-280.f, labelY});

    Image* panel = sheetPicture(strip, "Panel", Content::get().sprite(art::kPanel), {320.f, 160.f}, {60.f, y}, Color::hex(0xFFF6E4));
    ui::label(panel->node(), "Text", "nine-slice\npanel", 30.f, {300.f, 120.f}, {}, ui::kInk);
    caption(strip, "NineSliceText", "stretched borders", {60.f, labelY});

    Image* tinted = sheetPicture(strip, "Tinted", s, {150.f, 150.f}, {330.f, y});
    // The sheet keeps the material itself, so pose() can recolour this one picture without
    // touching the others that share the sprite.
    sheet->_tint = tinted->node()->add<Material>();
    tinted->material = sheet->_tint;
    caption(strip, "TintText", "material tint", {330.f, labelY});

    Node* sparks = ui::box(strip, "Sparks", {20.f, 20.f}, {560.f, y - 20.f});
    auto* ps = sparks->add<ParticleSystem>();
    ps->sprite = Content::get().sprite(art::kSpark);
    // At 40 a second and lives of 0.8 to 1.4 seconds, about 44 sparks are in the air once the flow
    // is steady.
    ps->emissionRate = 40.f;
    ps->startLifetime = {0.8f, 1.4f};
    ps->startSpeed = {80.f, 190.f};
    ps->startSize = {14.f, 30.f};
    ps->startSpin = {-180.f, 180.f};
    ps->shape.kind = ParticleShape::Kind::Cone;
    ps->shape.angle = 30.f;
    ps->shape.radius = 10.f;
    ps->gravity = {0.f, -160.f};
    ps->fadeOut = true;
    ps->endSizeFactor = 0.3f;
    ps->startColor = Color::hex(0xFFD54A);
    ps->startColor2 = Color::hex(0xFF7AB8);
    caption(strip, "SparksText", "particles", {560.f, labelY});

    Label* text = ui::label(strip, "Text", "Label: DejaVu Sans\nbold, shadow, two lines", 26.f, {360.f, 120.f}, {770.f, y}, kText);
    text->shadowColor = Color{0.f, 0.f, 0.f, 0.6f};
    caption(strip, "TextText", "text", {770.f, labelY});
}

}  // namespace

int czArtSheet::pageCount() const {
    // Rounds up, so a part-filled last page counts: at 10 a page, 21 sprites would give 30 / 10 =
    // 3. The minimum of 1 keeps the clamp in showPage valid (0 to 0) with no sprites.
    return std::max(1, static_cast<int>((_sprites.size() + kPerPage - 1) / kPerPage));
}

void czArtSheet::showPage(int page) {
    _page = std::clamp(page, 0, pageCount() - 1);
    for (int i = 0; i < kPerPage; ++i) {
        const size_t k = static_cast<size_t>(_page) * kPerPage + i;
        const bool used = k < _sprites.size();
        _cells[i]->setActive(used);
        // A hidden cell keeps its old sprite and name; they are replaced before a later page shows
        // it again.
        if (!used) continue;
        _cellImages[i]->sprite = _sprites[k];
        _cellNames[i]->text = _sprites[k]->name;
    }
    if (_sprites.empty())
        _lbTitle->text = "art-sheet: no sprites (" + Content::get().index().error() + ")";
    else
        _lbTitle->text = str("art-sheet  ", _sprites.size(), " sprites  page ", _page + 1, "/", pageCount());
}

// The wrap has to happen here, since showPage clamps: passing it a page beyond the last would just
// stay on the last.
void czArtSheet::onClick_btnNext() { showPage(_page + 1 < pageCount() ? _page + 1 : 0); }
void czArtSheet::onClick_btnPrev() { showPage(_page > 0 ? _page - 1 : pageCount() - 1); }

void czArtSheet::onClick_btnAnimate() {
    _animate = !_animate;
    // The caption names what the next press does, not the present state.
    _lbAnimate->text = _animate ? "Still" : "Animate";
}

void czArtSheet::onClick_btnGrey() {
    Engine& e = Engine::instance();
    e.setGreyscale(!e.greyscale());
    // The caption is read back from the engine, which holds the grey state, so the sheet keeps no
    // second copy that could disagree.
    if (_lbGrey) _lbGrey->text = e.greyscale() ? "Colour" : "Grey";
}

// The grey view belongs to this sheet: other scenes are drawn in colour.
void czArtSheet::onDestroy() { Engine::instance().setGreyscale(false); }

void czArtSheet::start() {
    showPage(0);
    // Poses the strip once even if the animation is off, when update() returns before reaching
    // pose().
    pose();
}

void czArtSheet::pose() {
    // One cycle of the strip lasts four seconds.
    const float t = std::fmod(_clock, 4.f) / 4.f;
    // At clock 1 or 5, t is 0.25: a quarter turn, and both fills a quarter full.
    if (_spin) _spin->rotation = -360.f * t;
    if (_radial) _radial->fillAmount = t;
    if (_bar) _bar->fillAmount = t;
    if (_tint) {
        // The channels follow cosines a third of a turn apart, each between 0.2 and 1. At t = 0
        // the tint is red 1, green and blue about 0.4.
        const float a = t * 6.2831853f;
        _tint->setColor("_TintColor", Color{0.6f + 0.4f * std::cos(a), 0.6f + 0.4f * std::cos(a + 2.094f),
                                            0.6f + 0.4f * std::cos(a + 4.189f), 1.f});
    }
}

void czArtSheet::update(float dt) {
    if (Input::getKeyUp("Right") || Input::getKeyUp("N")) onClick_btnNext();
    if (Input::getKeyUp("Left") || Input::getKeyUp("P")) onClick_btnPrev();
    if (Input::getKeyUp("Space")) onClick_btnAnimate();
    if (Input::getKeyUp("G")) onClick_btnGrey();
    // Keys are handled above this, so a still sheet can be paged and set moving again. The clock
    // stands meanwhile, and the strip resumes where it stopped.
    if (!_animate) return;
    _clock += dt;
    pose();
}

void buildArtSheetScene(Scene& scene) {
    Node* root = scene.createRoot("Canvas");
    root->add<Canvas>(0);
    Image* bg = ui::stretch(root, "Background")->add<Image>(nullptr, kBackdrop);
    bg->raycastTarget = false;

    auto* sheet = root->createChild("ArtSheet")->add<czArtSheet>();
    // The sheet keeps addresses, not copies, so the index's sprites must stay in place while it
    // lives.
    for (const Sprite& s : Content::get().index().sprites()) sheet->_sprites.push_back(&s);

    Node* top = ui::box(root, "Top", {1920.f, 90.f}, {0.f, 495.f});
    sheet->_lbTitle = ui::label(top, "Title", "art-sheet", 40.f, {1200.f, 80.f}, {}, kText);
    sheet->_lbTitle->shadowColor = ui::kShadow;
    // The centres lie 190 apart and the buttons are 170 wide, which leaves a gap of 20.
    ui::button(top, "Prev", ui::ButtonKind::Green, {170.f, 80.f}, {-860.f + 95.f, 0.f}, [sheet] { sheet->onClick_btnPrev(); },
               nullptr, "Prev");
    ui::button(top, "Next", ui::ButtonKind::Green, {170.f, 80.f}, {-860.f + 285.f, 0.f}, [sheet] { sheet->onClick_btnNext(); },
               nullptr, "Next");
    Button* animate = ui::button(top, "Animate", ui::ButtonKind::Orange, {200.f, 80.f}, {760.f, 0.f},
                                 [sheet] { sheet->onClick_btnAnimate(); }, nullptr, "Still");
    // Depends on ui::button naming its text node "Caption"; the handler rewrites that label.
    sheet->_lbAnimate = animate->node()->find("Caption")->get<Label>();
    Button* grey = ui::button(top, "Grey", ui::ButtonKind::Orange, {200.f, 80.f}, {540.f, 0.f},
                              [sheet] { sheet->onClick_btnGrey(); }, nullptr, "Grey");
    sheet->_lbGrey = grey->node()->find("Caption")->get<Label>();

    // Both builders fill pointers in the sheet; showPage uses the cell lists unchecked, so the
    // grid must exist before start() runs.
    buildGrid(root, sheet);
    buildStrip(root, sheet);
}

}  // namespace posy

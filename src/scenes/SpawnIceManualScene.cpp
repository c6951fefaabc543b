/*
 * Builds an editing screen around one czSpawnIceManual component, which is created early because
 * the table takes its size from it. The builder then fills the component's fields with the rows,
 * the tiles, the marker pool and the input field. The buttons hold no logic of their own: each
 * calls a handler on that component, which sits in the same scene as they do.
 */
#include "scenes/SpawnIceManualScene.h"

#include <string>

#include "art/SpriteNames.h"
#include "board/vItem.h"
#include "breakice/czSpawnIceManual.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "scenes/ui/BoardPanel.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Hud.h"
#include "scenes/ui/Style.h"

namespace posy {

namespace {
constexpr int kIceMarkers = 120;
}

void buildSpawnIceManualScene(Scene& scene) {
    Node* root = scene.createRoot("Canvas");
    root->add<Canvas>(0);
    Image* bg = ui::image(root, "Background", art::kBackgroundBoard, {0, 0});
    bg->node()->anchorMin = {0, 0};
    bg->node()->anchorMax = {1, 1};
    bg->raycastTarget = false;

    Node* play = ui::stretch(root, "GamePlay");
    auto* tool = root->createChild("Editor")->add<czSpawnIceManual>();
    tool->_lstSprite = Content::get().set(art::kIceFlowers.prefix);
    // _row and _col count a ring of empty cells around the board, so two come off each: a _row of
    // 10 gives 8 rows of tiles, numbered 1 to 8.
    ui::BoardTable table = ui::buildTable(play, tool->_row - 2, tool->_col - 2);
    tool->_parentRows = table.rows;
    // The two lists run in different orders: table.rows starts with the bottom row, table.tiles
    // with the top one. The loop below relies on the first, so the bottom left tile becomes cell
    // 1,1.
    tool->_vItems = table.tiles;
    // Every tile knows its cell before any table is shown.
    for (size_t r = 0; r < table.rows.size(); ++r)
        for (int c = 0; c < table.rows[r]->childCount(); ++c)
            if (vItem* v = table.rows[r]->child(c)->get<vItem>()) v->init(-1, static_cast<int>(r) + 1, c + 1, nullptr);

    // The ice markers wait, hidden, in their pool.
    Node* pool = ui::stretch(root, "Ices");
    for (int i = 0; i < kIceMarkers; ++i) {
        // The size equals the tile size in BoardPanel.cpp, so a marker covers one tile; at 0.85
        // alpha the flower still shows through.
        Image* ice = ui::image(pool, "Ice" + std::to_string(i), art::kTileIce, {100.f, 104.f}, {}, Color{1.f, 1.f, 1.f, 0.85f});
        // Taps must go through the ice to the tile under it.
        ice->raycastTarget = false;
        ice->node()->setActive(false);
    }
    tool->_tfGrpItemIce = pool;

    // The tool bar: the table index, then the three buttons.
    Node* bar = ui::box(play, "Bar", {1500.f, 110.f}, {0.f, 480.f});
    Image* field = ui::panel(bar, "TblIndex", {220.f, 90.f}, {-560.f, 0.f});
    auto* input = field->node()->add<InputField>();
    input->text = "0";
    input->characterLimit = 3;
    input->replaceOnFocus = true;  // typing 5 over the 0 gives 5, not 05
    input->textLabel = ui::label(field->node(), "Text", "0", 40.f, {200.f, 80.f});
    tool->_ipfTblIndex = input;
    ui::button(bar, "BtnGetTblData", ui::ButtonKind::Green, {320.f, 90.f}, {-260.f, 0.f}, [tool] { tool->onClick_btnGetTblData(); },
               nullptr, "Show table");
    ui::button(bar, "BtnAutoMove", ui::ButtonKind::Orange, {320.f, 90.f}, {80.f, 0.f}, [tool] { tool->onClick_btnAutoMove(); },
               nullptr, "Random order");
    ui::button(bar, "BtnFinalMove", ui::ButtonKind::Green, {320.f, 90.f}, {420.f, 0.f}, [tool] { tool->onClick_btnFinalMove(); },
               nullptr, "Write order");
    ui::menuButton(bar, {690.f, 0.f}, [tool] { tool->onClick_btnMenu(); });
}

}  // namespace posy

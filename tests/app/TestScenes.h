#pragma once
// Small scenes of buttons, labels and a toy board that the app tests drive through scripts.
#include <string>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScriptableBoard.h"

namespace posy::testing {

inline Node* place(Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node* n = parent->createChild(name);
    n->anchoredPosition = pos;
    n->sizeDelta = size;
    return n;
}

inline Button* addButton(Node* parent, const std::string& name, Vec2 pos, Vec2 size = {200.f, 100.f}) {
    Node* n = place(parent, name, pos, size);
    n->add<Image>();
    return n->add<Button>();
}

// Counts key releases of "A" into the label Canvas/Keys.
class KeyCounter : public Behaviour {
public:
    Label* label = nullptr;
    int count = 0;
    void update(float) override {
        if (Input::getKeyUp("A")) label->text = std::to_string(++count);
    }
    double updateDueIn() const override { return kNever; }  // a key wakes the loop by itself
};

// "Canvas/Count" counts clicks of "Canvas/Plus". "Canvas/Under" lies beneath "Canvas/CoverPanel";
// "Canvas/Hidden" is inactive, "Canvas/Locked" not interactable, "Canvas/Plain" has no button.
inline void buildButtons(Scene& scene) {
    Node* root = scene.createRoot("Canvas");
    root->add<Canvas>(0);
    root->anchorMin = {0.f, 0.f};
    root->anchorMax = {1.f, 1.f};
    root->sizeDelta = {0.f, 0.f};
    Label* count = place(root, "Count", {0.f, 400.f}, {300.f, 80.f})->add<Label>("0", 40.f);
    Button* plus = addButton(root, "Plus", {-600.f, 0.f});
    place(plus->node(), "Caption", {}, {180.f, 80.f})->add<Label>("plus", 30.f);
    plus->addListener([count] { count->text = std::to_string(std::stoi(count->text) + 1); });
    Button* under = addButton(root, "Under", {300.f, 0.f});
    under->addListener([count] { count->text = "under"; });
    place(root, "CoverPanel", {300.f, 0.f}, {400.f, 300.f})->add<Image>();
    addButton(root, "Hidden", {-600.f, -300.f})->node()->setActive(false);
    addButton(root, "Locked", {-200.f, -300.f})->interactable = false;
    place(root, "Plain", {200.f, -300.f}, {100.f, 100.f})->add<Image>();
    auto* keys = root->createChild("KeyCounter")->add<KeyCounter>();
    keys->label = place(root, "Keys", {0.f, 300.f}, {300.f, 80.f})->add<Label>("0", 40.f);
}

// A board of 3 rows and 4 columns whose tiles are buttons. Equal numbers form a pair; a pair's path
// leads from a tile to the next tile of its number in reading order. As in the game, a tap selects a
// tile, a second tap on it deselects it, and a tap on a tile of another number deselects both.
// Tapping two tiles of a pair keeps the board busy for 0.2 s, then hides both.
class ToyBoard : public Behaviour, public ScriptableBoard {
public:
    std::vector<std::vector<int>> numbers{{0, 1, 1, 0}, {2, 3, 3, 2}, {4, -1, -1, 4}};
    std::vector<std::vector<Node*>> tiles;
    std::vector<std::pair<int, int>> removed;  // first cells of the removed pairs, in order
    int selR = -1, selC = -1;
    bool busy = false;

    int boardRows() const override { return 3; }
    int boardCols() const override { return 4; }
    int boardNumber(int r, int c) const override { return numbers[r][c]; }
    Node* boardTile(int r, int c) const override { return tiles[r][c]; }
    bool boardBusy() const override { return busy; }
    Node* boardSelected() const override { return selR >= 0 ? tiles[selR][selC] : nullptr; }
    bool boardFirstPath(int r, int c, int& rd, int& cd) const override {
        if (numbers[r][c] < 0) return false;
        for (int k = r * 4 + c + 1; k < 12; ++k)
            if (numbers[k / 4][k % 4] == numbers[r][c]) {
                rd = k / 4;
                cd = k % 4;
                return true;
            }
        return false;
    }
    void tap(int r, int c) {
        if (busy || numbers[r][c] < 0) return;
        if (selR < 0) {
            selR = r;
            selC = c;
            return;
        }
        if ((selR == r && selC == c) || numbers[selR][selC] != numbers[r][c]) {
            selR = selC = -1;
            return;
        }
        busy = true;
        const int r0 = selR, c0 = selC;
        selR = selC = -1;
        invoke("remove", 0.2f, [this, r0, c0, r, c] {
            numbers[r0][c0] = numbers[r][c] = -1;
            tiles[r0][c0]->setActive(false);
            tiles[r][c]->setActive(false);
            removed.push_back(r0 * 4 + c0 < r * 4 + c ? std::pair{r0, c0} : std::pair{r, c});
            busy = false;
        });
    }
};

inline void buildBoard(Scene& scene) {
    Node* root = scene.createRoot("Canvas");
    root->add<Canvas>(0);
    auto* board = root->createChild("Board")->add<ToyBoard>();
    board->tiles.assign(3, std::vector<Node*>(4, nullptr));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            Button* b = addButton(board->node(), "Tile" + std::to_string(r) + std::to_string(c),
                                  {-300.f + c * 200.f, -200.f + r * 200.f}, {180.f, 180.f});
            b->addListener([board, r, c] { board->tap(r, c); });
            board->tiles[r][c] = b->node();
        }
}

}  // namespace posy::testing

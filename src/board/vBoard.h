#pragma once
// The tiles of a scene as the view of its plain board: every change the shifts and the re-order make
// to a cell's picture is shown on that cell's own tile at once (re-initialised with the picture and
// shown, or hidden). Tiles never move on the screen.
#include <functional>
#include <vector>

#include "board/BoardView.h"
#include "board/Grid.h"

namespace posy {

struct Sprite;
class vItem;

class vBoard : public BoardView {
public:
    vBoard() = default;
    // tiles: the tile of every cell (null on the border); pictures: the sprite of each picture number,
    // used by the re-order. Without it a dealt tile keeps the sprite a tile showed.
    explicit vBoard(Grid<vItem*>* tiles, const std::vector<const Sprite*>* pictures = nullptr)
        : tiles_(tiles), pictures_(pictures) {}

    void pictureMoved(int fr, int fc, int tr, int tc, int num) override;
    void cellEmptied(int r, int c) override;
    void pictureSaved(int k, int r, int c) override;
    void pictureRestored(int k, int r, int c, int num) override;
    void pictureDealt(int fr, int fc, int r, int c, int num) override;

    // Told of each picture a re-order deals, before its tile shows it.
    std::function<void(int fr, int fc, int r, int c, int num)> onDealt;

    // The sprite a tile shows, or null.
    static const Sprite* spriteOf(const vItem* v);

private:
    vItem* tile(int r, int c) const;
    Grid<vItem*>* tiles_ = nullptr;
    const std::vector<const Sprite*>* pictures_ = nullptr;
    std::vector<const Sprite*> saved_;
};

}  // namespace posy

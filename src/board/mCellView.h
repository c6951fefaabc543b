#pragma once
// A snapshot of one tile: its cell, its picture number and the sprite it shows.
namespace posy {

struct Sprite;

struct mCellView {
    int m_row = 0;
    int m_col = 0;
    int m_num = -1;
    const Sprite* m_sprite = nullptr;

    mCellView() = default;
    mCellView(int r, int c, int n, const Sprite* sprite) : m_row(r), m_col(c), m_num(n), m_sprite(sprite) {}
};

}  // namespace posy

#pragma once
// A rectangular grid of values addressed by (row, column), row 0 first. The board's number grid
// (Grid<int>), tile grid (Grid<vItem*>) and position grid (Grid<Vec2>) are all of this kind.
#include <cstddef>
#include <vector>

namespace posy {

template <class T>
class Grid {
public:
    Grid() = default;
    Grid(int rows, int cols, const T& fill = T()) { resize(rows, cols, fill); }

    void resize(int rows, int cols, const T& fill = T()) {
        rows_ = rows < 0 ? 0 : rows;
        cols_ = cols < 0 ? 0 : cols;
        cells_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), fill);
    }
    void fill(const T& value) { cells_.assign(cells_.size(), value); }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }

    T& operator()(int r, int c) { return cells_[index(r, c)]; }
    const T& operator()(int r, int c) const { return cells_[index(r, c)]; }

    // Row-major storage: cell (r, c) is element r * cols() + c.
    const std::vector<T>& cells() const { return cells_; }

    bool operator==(const Grid&) const = default;

private:
    std::size_t index(int r, int c) const { return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c); }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<T> cells_;
};

}  // namespace posy

#pragma once
// One picture tile of the board. Every inner cell keeps the same tile object for the whole scene; a
// tile is shown exactly when its cell holds a picture. It stores the paths found by the last board
// analysis, one entry per partner tile it can be joined with.
#include <string>
#include <vector>

#include "board/mPath.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

namespace posy {

class Button;
class Image;
class Label;
class Node;
class cItemHint;

class vItem : public Behaviour {
public:
    // Raised when any tile is tapped; the board controller of the scene subscribes to it.
    static Event<vItem&> OnClickItem;

    cItemHint* _cItemHint = nullptr;
    Node* m_rect = nullptr;
    Button* m_btn = nullptr;
    Image* m_imgBG = nullptr;
    Image* m_imgMain = nullptr;
    Image* m_imgBtn = nullptr;
    Label* m_lb = nullptr;
    Color m_colorHighLight{1.f, 0.85f, 0.3f, 1.f};
    Color m_colorNormal = Color::white();
    int m_num = -1;
    int m_row = 0;
    int m_col = 0;
    Node* m_goIce = nullptr;
    std::vector<mPath> m_lst_path;
    std::vector<Color> m_lst_color;

    static constexpr Color kBackgroundColor{1.f, 0.8f, 0.8f, 1.f};

    void awake() override;

    // Shows picture num of cell (row, col); neither shows nor hides the tile.
    void init(int num, int row, int col, const Sprite* sprite);
    void onClick_Item();

    void setNormalColor();
    void setSelectColor();
    void setHintColor(const std::vector<Color>& lst_color);
    void stopHintColor();

    // Stores path as the path to the tile at (rd, cd), replacing an earlier one to the same cell.
    void setPath(int rd, int cd, const PathList& path);
    void setPath(int rd, int cd, PathList&& path);
    // The stored, non-empty path to (rd, cd); a new empty list when there is none.
    PathList check_path_exists(int rd, int cd) const;
};

}  // namespace posy

#pragma once
// The developer scene "art-sheet": every baked sprite, page by page with its name, above a strip
// that shows what the renderer does with them (rotation, fills, nine-slice, tint, particles, text).
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Scene.h"

namespace posy {

class Image;
class Label;
class Material;
class Node;
struct Sprite;

inline constexpr const char* kArtSheetSceneName = "art-sheet";

void buildArtSheetScene(Scene& scene);

// Turns the pages and plays the demonstration strip. Keys: Right or N next page, Left or P the
// previous one, Space starts and stops the animation.
class czArtSheet : public Behaviour {
public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 5;
    static constexpr int kPerPage = kColumns * kRows;

    std::vector<const Sprite*> _sprites;
    std::vector<Node*> _cells;
    std::vector<Image*> _cellImages;
    std::vector<Label*> _cellNames;
    Label* _lbTitle = nullptr;
    Label* _lbAnimate = nullptr;
    Label* _lbGrey = nullptr;
    Node* _spin = nullptr;
    Image* _radial = nullptr;
    Image* _bar = nullptr;
    Material* _tint = nullptr;
    bool _animate = true;
    int _page = 0;
    float _clock = 0.f;

    int pageCount() const;
    void showPage(int page);
    void onClick_btnNext();
    void onClick_btnPrev();
    void onClick_btnAnimate();
    // Shows the sheet in grey, or in colour again (key "G").
    void onClick_btnGrey();

    void start() override;
    void update(float dt) override;
    double updateDueIn() const override { return _animate ? 0.0 : kNever; }  // and keys
    void onDestroy() override;

private:
    void pose();
};

}  // namespace posy

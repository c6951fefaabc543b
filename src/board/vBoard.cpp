/*
 * Shows each reported change of a cell on the tile of that cell, re-initialising it and switching
 * it on or off. The sprite comes from the tile at the source cell, from the sprites saved under k,
 * or from the picture list. pictureSaved for a k has to run before pictureRestored for it, or the
 * restored tile gets a null sprite.
 */
#include "board/vBoard.h"

#include "board/vItem.h"
#include "platform/Image.h"
#include "platform/Node.h"

namespace posy {

namespace {
void show(vItem* v, bool shown) {
    if (v && v->node()) v->node()->setActive(shown);
}
}  // namespace

const Sprite* vBoard::spriteOf(const vItem* v) { return v && v->m_imgMain ? v->m_imgMain->sprite : nullptr; }

vItem* vBoard::tile(int r, int c) const { return tiles_ && tiles_->inside(r, c) ? (*tiles_)(r, c) : nullptr; }

void vBoard::pictureMoved(int fr, int fc, int tr, int tc, int num) {
    vItem* to = tile(tr, tc);
    if (!to) return;
    // The sprite is read from the source tile at this moment, so a move must be reported before
    // that tile takes another picture.
    to->init(num, tr, tc, spriteOf(tile(fr, fc)));
    show(to, true);
}

void vBoard::cellEmptied(int r, int c) { show(tile(r, c), false); }

void vBoard::pictureSaved(int k, int r, int c) {
    // Saving k = 4 into an empty list makes five slots, the first four null.
    if (static_cast<int>(saved_.size()) <= k) saved_.resize(static_cast<size_t>(k) + 1, nullptr);
    saved_[static_cast<size_t>(k)] = spriteOf(tile(r, c));
}

void vBoard::pictureRestored(int k, int r, int c, int num) {
    vItem* t = tile(r, c);
    if (!t) return;
    t->init(num, r, c, k < static_cast<int>(saved_.size()) ? saved_[static_cast<size_t>(k)] : nullptr);
    show(t, true);
}

void vBoard::pictureDealt(int fr, int fc, int r, int c, int num) {
    if (onDealt) onDealt(fr, fc, r, c, num);
    vItem* t = tile(r, c);
    if (!t) return;
    const bool known = pictures_ && num >= 0 && num < static_cast<int>(pictures_->size());
    // A number outside the picture list leaves the tile with the sprite it already shows.
    t->init(num, r, c, known ? (*pictures_)[static_cast<size_t>(num)] : spriteOf(t));
}

}  // namespace posy

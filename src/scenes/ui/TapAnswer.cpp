/*
 * Builds the pill as nested nodes, holder, line and text, and hands the inner parts to the
 * cTapAnswer on the holder. The upright half finds the same nodes again by name, so the names must
 * match in both functions.
 */
#include "scenes/ui/TapAnswer.h"

#include "art/SpriteNames.h"
#include "common/cTapAnswer.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "scenes/ui/Style.h"
#include "scenes/ui/Upright.h"

namespace posy::ui {

namespace {
constexpr Vec2 kPillSize{1320.f, 80.f};
constexpr float kPillY = -490.f;  // below the board
constexpr Vec2 kUprightPillSize{800.f, 124.f};
constexpr float kTextMargin = 60.f;
constexpr Color kPill{0.16f, 0.11f, 0.22f, 0.9f};
}  // namespace

cTapAnswer* tapAnswer(Node* root) {
    Node* holder = box(root, "TapAnswer", kPillSize, {0.f, kPillY});
    holder->add<Canvas>(9);  // over the dialogs
    auto* answer = holder->add<cTapAnswer>();
    Image* pill = image(holder, "Line", art::kPanel, kPillSize, {}, kPill);
    pill->raycastTarget = false;
    Label* text = label(pill->node(), "Text", "", 32.f, {kPillSize.x - kTextMargin, kPillSize.y}, {0.f, 2.f}, kInkLight);
    answer->_goLine = pill->node();
    answer->_imgLine = pill;
    answer->_lbLine = text;
    return answer;
}

void tapAnswerUpright(UprightLayout& up, Node* root, bool onBoard) {
    Node* holder = root->find("TapAnswer");
    Node* pill = holder ? holder->find("Line") : nullptr;
    Node* text = pill ? pill->find("Text") : nullptr;
    // A missing holder or pill also leaves text null, so this one test covers all three.
    if (!text) return;
    // Sizes are set on the nodes themselves, not through a view, so the sideways call has to write
    // the landscape size back.
    up.custom([holder, pill, text](Vec2, const BoardTurn&, bool upright) {
        const Vec2 size = upright ? kUprightPillSize : kPillSize;
        holder->sizeDelta = pill->sizeDelta = size;
        text->sizeDelta = {size.x - kTextMargin, size.y};
    });
    // On a board the pill's centre sits right on the bottom edge.
    if (onBoard) up.besideBoard(holder, {0.f, -1.f}, {0.f, 0.f});
    else up.place(holder, {0.5f, 0.f}, {0.f, kUprightPillSize.y});
}

}  // namespace posy::ui

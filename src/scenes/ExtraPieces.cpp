/*
 * Builds the quest bar and the flying quest pictures as nodes that start without a picture, for
 * the caller to fill and show later. The bar and its caption are visible from the start, while
 * slots, marks and flights are hidden. Their images are no raycast targets, so taps pass through
 * them.
 */
#include "scenes/ExtraPieces.h"

#include "art/SpriteNames.h"
#include "extra/cQuestAnimEat.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/Node.h"
#include "scenes/ui/QuestPanels.h"
#include "scenes/ui/Style.h"

namespace posy::ui {

QuestSlots buildQuestSlots(Node* parent, int count, Vec2 pos) {
    QuestSlots q;
    // The bar says what it is for at its left end, so that it never reads as an empty box while the
    // quests fly in.
    constexpr float kCaption = 170.f;
    // Four slots give 170 + 40 + 520 = 730.
    const float width = kCaption + 40.f + 130.f * static_cast<float>(count);
    Image* bar = image(parent, "QuestBar", art::kPanel, {width, 124.f}, pos);
    bar->raycastTarget = false;
    q.bar = bar->node();
    auto* row = q.bar->add<HorizontalLayout>();
    row->spacing = 34.f;
    row->paddingLeft = kCaption;
    Label* caption = label(q.bar, "Caption", "Quests", 34.f, {kCaption - 20.f, 60.f}, {-width * 0.5f + kCaption * 0.5f + 10.f, 2.f});
    // Without this the row would place the caption as one more slot instead of leaving it at its
    // own position in the left padding.
    caption->node()->add<LayoutElement>()->ignoreLayout = true;
    for (int i = 0; i < count; ++i) {
        Image* slot = image(q.bar, "Slot" + std::to_string(i), nullptr, kQuestPicture);
        slot->raycastTarget = false;
        Image* mark = image(slot->node(), "Mark", art::kQuestTick, {52.f, 52.f}, {36.f, -34.f});
        mark->raycastTarget = false;
        mark->node()->setActive(false);
        slot->node()->setActive(false);
        q.slots.push_back(slot);
    }
    return q;
}

cQuestAnimEat* buildQuestFlight(Node* parent, const std::string& name) {
    Image* pic = image(parent, name, nullptr, kQuestPicture);
    pic->raycastTarget = false;
    auto* fly = pic->node()->add<cQuestAnimEat>();
    fly->_imgMain = pic;
    fly->_rectMySelf = pic->node();
    pic->node()->setActive(false);
    return fly;
}

}  // namespace posy::ui

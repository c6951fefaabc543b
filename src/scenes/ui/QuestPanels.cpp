/*
 * Builds the two banners of a quest round, both on the card made by bannerCard. The intro adds a
 * row of pictures and registers them with its cPanelQuestIntro; the outro puts a turning wheel of
 * stars behind the card. Each function returns its controller with the fields set here already
 * filled.
 */
#include "scenes/ui/QuestPanels.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/SpriteNames.h"
#include "extra/cAutoRotation.h"
#include "extra/cGlowSparkle.h"
#include "common/cPanelQuestIntro.h"
#include "common/cPanelQuestIntroItem.h"
#include "common/cPanelQuestOutro.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/Material.h"
#include "platform/Node.h"
#include "scenes/ui/Content.h"
#include "scenes/ui/Style.h"

namespace posy::ui {

namespace {

constexpr Vec2 kBanner{900.f, 400.f};

// Nothing in the subtree takes a tap.
void passTaps(Node* n) {
    std::vector<Image*> images;
    n->getInChildren(images);
    for (Image* img : images) img->raycastTarget = false;
}

// A card with a title ribbon and a line of text, the size of the banner.
Node* bannerCard(Node* root, const std::string& title, const std::string& text, float textY) {
    Image* card = panel(root, "Card", kBanner);
    // The ribbon straddles the card's top edge: it is 96 high and centred at 192, so it spans 144
    // to 240 while the card ends at 200.
    Image* ribbon = image(card->node(), "Ribbon", art::kPanelHeader, {kBanner.x * 0.7f, 96.f}, {0.f, kBanner.y * 0.5f - 8.f});
    Label* t = label(ribbon->node(), "Title", title, 46.f, {kBanner.x * 0.66f, 90.f}, {0.f, 4.f}, kInkLight);
    t->shadowColor = kShadow;
    label(card->node(), "Text", text, 36.f, {kBanner.x - 80.f, 60.f}, {0.f, textY});
    return card->node();
}

}  // namespace

cPanelQuestIntro* buildQuestIntro(Node* parent, int pictures, Node* restParent) {
    Node* root = box(parent, "QuestIntro", kBanner);
    Node* card = bannerCard(root, "Quests", "Remove a pair of each flower", 70.f);
    Node* row = box(card, "Pictures", {kBanner.x - 80.f, 130.f}, {0.f, -70.f});
    row->add<HorizontalLayout>()->spacing = 40.f;
    auto* intro = root->add<cPanelQuestIntro>();
    intro->_rectPnlQuestIntro = root;
    intro->_parentQuestIntroItem = restParent;
    for (int i = 0; i < pictures; ++i) {
        // The pictures are made without a sprite, so they need one before they show a flower.
        // Their order in _imgQuests is their order in the row.
        Image* pic = image(row, "Picture" + std::to_string(i), nullptr, kQuestPicture);
        pic->node()->add<cPanelQuestIntroItem>()->_rectMySelf = pic->node();
        intro->_imgQuests.push_back(pic);
    }
    // Must come last, so that the pictures made above are covered too and taps reach what lies
    // under the banner.
    passTaps(root);
    return intro;
}

cPanelQuestOutro* buildQuestOutro(Node* parent) {
    Node* root = box(parent, "QuestOutro", kBanner);
    // A wheel of stars turning slowly behind the card, glinting gold.
    Node* wheel = box(root, "Stars", {10.f, 10.f});
    wheel->add<cAutoRotation>()->m_speed = 40.f;
    // The ten stars share this one material, so the sparkle changes them together through a single
    // _mat.
    auto* glint = wheel->add<Material>();
    auto* sparkle = wheel->add<cGlowSparkle>();
    sparkle->_mat = glint;
    sparkle->_c1 = Color::white();
    sparkle->_c2 = Color::hex(0xFFB300);
    sparkle->_duration = 0.6f;
    for (int i = 0; i < 10; ++i) {
        // The step is a tenth of a full turn in radians, so it must change with the star count.
        // Star 0 sits at 330, 0 and star 5 opposite it, near -330, 0.
        const float a = 0.6283185f * static_cast<float>(i);
        Image* star = image(wheel, "Star" + std::to_string(i), art::kIconStar, {70.f, 70.f},
                            {330.f * std::cos(a), 330.f * std::sin(a)});
        star->material = glint;
    }
    // Made after the wheel so that it is drawn in front. The card is 200 high from its centre, so
    // stars show above and below it but vanish behind its sides.
    bannerCard(root, "Well done!", "Every quest is done", 0.f);
    auto* outro = root->add<cPanelQuestOutro>();
    outro->_rectPnlQuestOutro = root;
    return outro;
}

}  // namespace posy::ui

/*
 * Builds the modal panels for getting hints, time and cloud capacity, and for the doubled award,
 * skipping a level and running out of time. Two helpers lay out the repeated shapes, offer and
 * grant, and return the pieces that change; the named builders copy those into cGame's fields,
 * where the controller can reach them. Presses go the other way, through call(), which turns a
 * cGame method into a button callback. Prices are read from cGame while building, so they must be
 * set before buildDemoPanels runs.
 */
#include "scenes/DemoPanels.h"

#include <functional>
#include <string>

#include "art/SpriteNames.h"
#include "common/cAdsBlock.h"
#include "classic/cGame.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Node.h"
#include "scenes/ui/AdvertCover.h"
#include "scenes/ui/Panels.h"
#include "scenes/ui/Style.h"

namespace posy {

namespace {

constexpr Vec2 kOfferSize{860.f, 560.f};
constexpr Vec2 kGrantSize{680.f, 500.f};
// The two options of an offer sit at -190 and 190, mirrored about the card's centre.
constexpr float kOptionX = 190.f;
constexpr float kOptionY = -75.f;

using Handler = void (cGame::*)();

// Binds a cGame method to its object. The callback holds the raw pointer, so the game must live as
// long as the button that keeps it.
std::function<void()> call(cGame* game, Handler h) {
    return [game, h] { (game->*h)(); };
}

// Carries the pieces from offer() to the builder that files them in cGame; the widgets themselves
// stay in the node tree.
struct Offer {
    Node* panel = nullptr;
    ui::OfferOption byAds, byCoin;
};

// An offer: watch a video for the smaller amount, or pay coins for the larger one. The cross cancels
// and closes the offer.
Offer offer(Node* parent, cGame* game, const std::string& name, const std::string& title, const std::string& line,
            const char* picture, int price, Handler byAds, Handler byCoin, Handler cancel) {
    // The price is printed once here, while both amount labels go back through o so that the
    // controller can set them later.
    Offer o;
    ui::Modal m = ui::modal(parent, name, title, kOfferSize);
    o.panel = m.root;
    ui::label(m.card, "Line", line, 30.f, {760.f, 50.f}, {0.f, 135.f});
    o.byAds = ui::offerOption(m.card, "ByAds", {-kOptionX, kOptionY}, picture, "Watch a video", ui::ButtonKind::Green,
                              art::kIconVideo, "Watch", call(game, byAds));
    o.byCoin = ui::offerOption(m.card, "ByCoin", {kOptionX, kOptionY}, picture, "Buy with coins", ui::ButtonKind::Orange,
                               art::kIconCoin, std::to_string(price), call(game, byCoin));
    // Not enough coins: the grey pill, tinted grey by the controller and by nothing else.
    o.byCoin.button->disabledTint = Color::white();
    // o is gone once this function returns, so the callback below takes its own copy of the
    // pointer.
    Node* panel = o.panel;
    ui::closeButton(m.card, [game, cancel, panel] {
        (game->*cancel)();
        // Runs after the handler, so the panel closes whether or not the handler hides it itself.
        panel->setActive(false);
    });
    return o;
}

// What cGame has to reach on a grant panel; the title, the unit and the button are fixed once
// built.
struct Grant {
    Node* panel = nullptr;
    Label* amount = nullptr;
    Label* thanks = nullptr;
};

// A grant: what the player gets, a thank-you line and the button that takes it.
Grant grant(Node* parent, cGame* game, const std::string& name, const std::string& title, const char* picture,
            const std::string& unit, Handler take) {
    Grant g;
    ui::Modal m = ui::modal(parent, name, title, kGrantSize);
    g.panel = m.root;
    g.amount = ui::amountStack(m.card, "Amount", picture, {0.f, 55.f}, 60.f);
    // An empty unit adds no label and leaves its place blank.
    if (!unit.empty()) ui::label(m.card, "Unit", unit, 26.f, {400.f, 36.f}, {0.f, -40.f});
    g.thanks = ui::label(m.card, "Thanks", "", 30.f, {620.f, 46.f}, {0.f, -88.f});
    ui::button(m.card, "BtnTake", ui::ButtonKind::Green, {300.f, 96.f}, {0.f, -170.f}, call(game, take), nullptr, "Collect");
    return g;
}

// The three handlers share one type, so swapping them still compiles: the order is video, coins,
// cancel. The coin button is kept as a field so that the controller can disable it when the coins
// do not suffice.
void hintOffer(Node* parent, cGame* game) {
    Offer o = offer(parent, game, "PanelGet3HintsAsk", "More hints", "A hint shows you a pair that can be joined.",
                    art::kIconHint, game->_getHintsPrice, &cGame::onClick_btnAddHintByAds, &cGame::onClick_btnAddHintByCoin,
                    &cGame::onClick_btnAddHintCancel);
    game->_goPanelGet3HintsAsk = o.panel;
    game->_lbAskHintAds = o.byAds.amount;
    game->_lbAskHintCoin = o.byCoin.amount;
    game->_btnAddHintByCoin = o.byCoin.button;
    // Attached to the video option only; the coin option gets no cover.
    game->_cAdsBlockHint = ui::advertCover(o.byAds.button);
}

void timeOffer(Node* parent, cGame* game) {
    Offer o = offer(parent, game, "PanelGetMoreSecondsAsk", "More time", "Fill the vase with seconds of water.",
                    art::kVaseWater, game->_getTimePrice, &cGame::onClick_btnAddTimeByAds, &cGame::onClick_btnAddTimeByCoins,
                    &cGame::onClick_btnAddTimeCancel);
    game->_goPanelGetMoreSecondsAsk = o.panel;
    game->_lbAskTimeAds = o.byAds.amount;
    game->_lbAskTimeCoin = o.byCoin.amount;
    game->_btnAddTimeByCoin = o.byCoin.button;
    game->_cAdsBlockTime = ui::advertCover(o.byAds.button);
}

void storageOffer(Node* parent, cGame* game) {
    Offer o = offer(parent, game, "PanelGetCloudStorageAsk", "Bigger cloud", "The cloud keeps more water between levels.",
                    art::kCloudWater, game->_getCloudStoragePrice, &cGame::onClick_btnAddCloudStorageByAds,
                    &cGame::onClick_btnAddCloudStorageByCoin, &cGame::onClick_btnAddCloudStorageCancel);
    game->_goPanelGetCloudStorageAsk = o.panel;
    game->_lbAskCSAds = o.byAds.amount;
    game->_lbAskCSCoin = o.byCoin.amount;
    game->_btnAddCloudStorageByCoin = o.byCoin.button;
}

// Collect is the only button added to these panels, and nothing here hides a panel when it is
// pressed; that is left to the handler.
void grants(Node* parent, cGame* game) {
    Grant hints = grant(parent, game, "PanelGet3Hints", "Hints", art::kIconHint, "", &cGame::onClick_btnGet3Hints);
    game->_goPanelGet3Hints = hints.panel;
    game->_lbAddHint = hints.amount;
    game->_lbAddHintThank = hints.thanks;

    Grant time = grant(parent, game, "PanelGetMoreSeconds", "More time", art::kVaseWater, "seconds of water",
                       &cGame::onClick_btnGetMoreSeconds);
    game->_goPanelGetMoreSeconds = time.panel;
    game->_lbAddTime = time.amount;
    game->_lbAddTimeThank = time.thanks;

    Grant cloud = grant(parent, game, "PanelGetCloudStorage", "Bigger cloud", art::kCloudWater, "seconds of storage",
                        &cGame::onClick_btnGet100CloudStorage);
    game->_goPanelGetCloudStorage = cloud.panel;
    game->_lbAddCloudStorage = cloud.amount;
    game->_lbAddSloudStorageThank = cloud.thanks;
}

// Not built with grant(), which has room for one amount only. Both amounts are fixed while
// building and equal those on the level-end panel, _winLevelPrice coins and 1 hint, so the two
// panels must be changed together.
void doubleAward(Node* parent, cGame* game) {
    ui::Modal m = ui::modal(parent, "PanelGetDoubleAward", "Double award", kGrantSize);
    ui::amountStack(m.card, "Coins", art::kIconCoin, {-120.f, 45.f}, 60.f)->text = "+ " + std::to_string(game->_winLevelPrice);
    ui::amountStack(m.card, "Hints", art::kIconHint, {120.f, 45.f}, 60.f)->text = "+ 1";
    // This thank-you text is taken from cGame at once, where grant() leaves its label empty.
    ui::label(m.card, "Thanks", game->_sThankAds, 30.f, {620.f, 46.f}, {0.f, -88.f});
    ui::button(m.card, "BtnTake", ui::ButtonKind::Green, {300.f, 96.f}, {0.f, -170.f},
               call(game, &cGame::onClick_btnGetDoubleAward), nullptr, "Collect");
    game->_goPanelGetDoubleAward = m.root;
}

// The price comes from the same field as the one under the skip button in buildHud, and neither
// label is kept for later updates.
void skipQuestion(Node* parent, cGame* game) {
    ui::Modal m = ui::modal(parent, "PanelSkipLevelAsk", "Skip level?", kGrantSize);
    ui::label(m.card, "Line", "Go on to the next level for", 32.f, {620.f, 50.f}, {0.f, 120.f});
    ui::amountStack(m.card, "Price", art::kIconCoin, {0.f, 15.f}, 52.f)->text = std::to_string(game->_skipLevelPrice);
    ui::button(m.card, "BtnSkip", ui::ButtonKind::Green, {250.f, 96.f}, {-140.f, -150.f},
               call(game, &cGame::onClick_btnSkipLevelOK), art::kIconSkip, "Skip");
    ui::button(m.card, "BtnCancel", ui::ButtonKind::Orange, {250.f, 96.f}, {140.f, -150.f},
               call(game, &cGame::onClick_btnSkipLevelCancel), nullptr, "Cancel");
    game->_goPanelSkipLevelAsk = m.root;
}

// Again uses the same handler as the level-end panel's next-level button, onClick_btnNewGame, so a
// change to it affects both.
void timeOut(Node* parent, cGame* game) {
    ui::Modal m = ui::modal(parent, "PanelTimeOut", "Time's up!", kGrantSize);
    Image* vase = ui::image(m.card, "Vase", art::kVase, {100.f, 134.f}, {0.f, 50.f});
    vase->raycastTarget = false;
    ui::label(m.card, "Line", "The vase has run dry.", 32.f, {620.f, 50.f}, {0.f, -60.f});
    ui::button(m.card, "BtnNewGame", ui::ButtonKind::Green, {250.f, 96.f}, {-140.f, -160.f},
               call(game, &cGame::onClick_btnNewGame), art::kIconPlay, "Again");
    ui::button(m.card, "BtnMenu", ui::ButtonKind::Orange, {250.f, 96.f}, {140.f, -160.f},
               call(game, &cGame::onClick_btnMenu), art::kIconMenu, "Menu");
    game->_goPanelTimeOut = m.root;
}

}  // namespace

// The panels hang under one stretched node whose name matters: buildLevelEnd looks for "Panels"
// and puts its own panels there. This therefore has to run first, or those would land directly
// under the root.
void buildDemoPanels(Node* root, cGame* game) {
    Node* panels = ui::stretch(root, "Panels");
    hintOffer(panels, game);
    timeOffer(panels, game);
    storageOffer(panels, game);
    grants(panels, game);
    doubleAward(panels, game);
    skipQuestion(panels, game);
    timeOut(panels, game);
}

}  // namespace posy

/*
 * Runs a board whose pictures come from a comma-separated text of colour indices held by cData.
 * createSpriteOrigin() parses it through colorsOf() and fills _chosenColors and _spriteOrigins
 * together; start() then shows one chip per usable colour, fits their card and starts newGame(). A
 * won board plays a sound and opens the panel, and the new-game button loads the scene again.
 */
#include "menu/cMixedMode.h"

#include <cerrno>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "player/cData.h"
#include "player/cSound.h"

namespace posy {

cMixedMode* cMixedMode::Self = nullptr;

void cMixedMode::awake() {
    Self = this;
    if (_canvasGamePlay) _canvasGamePlay->setActive(true);
}

void cMixedMode::start() {
    listenToTiles();
    // Has to run before the loop below, which reads _chosenColors.
    createSpriteOrigin();
    size_t shown = 0;
    for (size_t i = 0; i < _imgChosenColors.size(); ++i) {
        Image* chip = _imgChosenColors[i];
        // A chip needs a chosen colour at its position and a set with pictures in it; the front()
        // call below relies on the second.
        const bool used = i < _chosenColors.size() && !_spriteModes[static_cast<size_t>(_chosenColors[i])]._sprites.empty();
        chip->node()->setActive(used);
        if (used) chip->setSprite(_spriteModes[static_cast<size_t>(_chosenColors[i])]._sprites.front());
        shown += used ? 1 : 0;
    }
    _shownColors = shown;
    // Two chips a row, rounded up: 3 chips make (3 + 1) / 2 = 2 rows, and the card is 112 + 152 +
    // 8 = 272 high.
    _chosenColorsHeight = kChipCardTop + kChipStep * static_cast<float>((shown + 1) / 2) + 8.f;
    fitChosenColors(Engine::instance().portrait());
    hideLines();
    showSoundState();
    if (_goPanelNextLevel) _goPanelNextLevel->setActive(false);
    _totalItem = (_row - 2) * (_col - 2);
    startRoutine(newGame());
}

void cMixedMode::fitChosenColors(bool upright) {
    // An odd count leaves the last chip alone in its row, so it sits at 0 sideways and goes back
    // to -35 when upright.
    if (_shownColors % 2 == 1 && _shownColors <= _imgChosenColors.size())
        _imgChosenColors[_shownColors - 1]->node()->anchoredPosition.x = upright ? -kChipColumn : 0.f;
    if (_goChosenColors && !upright) _goChosenColors->sizeDelta.y = _chosenColorsHeight;
}

void cMixedMode::onDestroy() {
    cPlayLoop::onDestroy();
    if (Self == this) Self = nullptr;
}

std::vector<int> cMixedMode::colorsOf(const std::string& text, int sets, std::vector<std::string>* notIndices) {
    std::vector<int> out;
    size_t start = 0;
    // After the last piece start is one past the text's size, which ends the loop. A comma at the
    // very end still gives one empty piece, skipped below.
    while (start <= text.size() && !text.empty()) {
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        start = comma == std::string::npos ? text.size() + 1 : comma + 1;
        if (piece.empty()) continue;
        // strtol shows an overflow through errno and never clears it, so an old value would
        // condemn a good piece.
        errno = 0;
        char* end = nullptr;
        const long idx = std::strtol(piece.c_str(), &end, 10);
        // The whole piece has to be a number: "2x" stops at the x and is reported.
        if (errno != 0 || end == piece.c_str() || *end != '\0') {
            if (notIndices) notIndices->push_back(piece);
            continue;
        }
        // A number out of range is dropped without a report: with 4 sets, "2,9,x,2" gives 2 and 2,
        // and just x is listed.
        if (idx < 0 || idx >= sets) continue;
        out.push_back(static_cast<int>(idx));
    }
    // With no sets at all the result stays empty, since index 0 would name nothing.
    if (out.empty() && sets > 0) out = {0};
    return out;
}

void cMixedMode::createSpriteOrigin() {
    _spriteOrigins.clear();
    // The conditional yields a temporary string, and binding it to the const reference keeps it
    // alive until the function ends.
    const std::string& text = cData::Self ? cData::Self->_mixedColor : std::string();
    std::vector<std::string> notIndices;
    _chosenColors = colorsOf(text, static_cast<int>(_spriteModes.size()), &notIndices);
    for (const std::string& piece : notIndices) Log::line("createSpriteOrigin: not a colour index: " + piece);
    for (int idx : _chosenColors) {
        const std::vector<const Sprite*>& set = _spriteModes[static_cast<size_t>(idx)]._sprites;
        _spriteOrigins.insert(_spriteOrigins.end(), set.begin(), set.end());
    }
    // Without art every set is empty: the first colour stands for them.
    if (_spriteOrigins.empty() && !_spriteModes.empty()) {
        _spriteOrigins = _spriteModes[0]._sprites;
        // Changed along with the pictures, so the chips show the set that is really in play.
        _chosenColors = {0};
    }
}

void cMixedMode::moveItem(int r1, int c1, int r2, int c2) {
    // The record's level picks the rule, as in the game scene; this mode never changes it.
    _board.shift(cData::Self->_currentLevel, r1, c1, r2, c2);
}

void cMixedMode::winGame() {
    Log::line("win game");
    showWinGame();
}

void cMixedMode::showWinGame() {
    if (cSound::Self) cSound::Self->playSound(eSOUND::END_GAME);
    if (_goPanelNextLevel) _goPanelNextLevel->setActive(true);
}

// Loading the scene anew makes start() read the colour text again, so the next board follows the
// same choice.
void cMixedMode::onClick_btnNewGame() { SceneManager::loadScene("04-MixedMode"); }

void cMixedMode::onClick_btnMenu() { SceneManager::loadScene("01-Mode"); }

}  // namespace posy

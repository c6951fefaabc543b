// The board lab's input: pairs texts read by posy-board. The first byte picks the command: the
// analysis of every line, or one shifting rule (level 1 .. 17, by that byte) after taking off the
// first pair that the text names.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tools/board/BoardLab.h"
#include "tools/board/PairsText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::istringstream in(text);
    std::ostringstream out, err;
    if (data[0] % 2 == 0) {
        posy::runBoardLab({"analyze"}, in, out, err);
        return 0;
    }
    std::vector<posy::PairEntry> pairs;
    std::string error;
    const std::string firstLine = text.substr(0, text.find('\n'));
    if (!posy::parsePairsText(firstLine, 10, 17, pairs, error) || pairs.empty()) return 0;
    const posy::PairEntry& p = pairs.front();
    const std::string removed = std::to_string(p.r1) + "," + std::to_string(p.c1) + "," + std::to_string(p.r2) + "," +
                                std::to_string(p.c2);
    const std::string level = std::to_string(1 + (data[0] / 2) % 17);
    posy::runBoardLab({"shift", "--level", level, "--removed", removed}, in, out, err);
    return 0;
}

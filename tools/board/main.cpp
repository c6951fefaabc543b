// posy-board: the board lab (see BoardLab.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/board/BoardLab.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return posy::runBoardLab(args, std::cin, std::cout, std::cerr);
}

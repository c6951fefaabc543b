// posy-tables: the break-ice table generator and solver (see TablesTool.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/tables/TablesTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return posy::runTablesTool(args, std::cin, std::cout, std::cerr);
}

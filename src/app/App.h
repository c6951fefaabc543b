#pragma once
// The posy program: reads the command line, opens the preference store, seeds the random numbers,
// registers the scenes, then plays by hand in the window, plays a script (in the window or
// headless), or takes a screenshot. Returns the process exit code: 0 done, 1 the program could not
// start (store, window), 2 a refused command line or script.
#include <string>
#include <vector>

namespace posy::app {

int runPosy(const std::vector<std::string>& args);

}  // namespace posy::app

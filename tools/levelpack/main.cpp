// crossword-levelpack: lays out crosswords and builds and checks level-set
// archives. See Commands.h for the commands.

#include <iostream>

#include "Commands.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    Log::SetQuiet(true);  // the generator logs every finished try
    return RunLevelpack(CommandArgs(argv + 1, argv + argc), std::cout, std::cerr);
}

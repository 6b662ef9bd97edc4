#pragma once
// crossword-levelpack build: turns the level sources of a folder into one
// level-set archive per set. Nothing is written when any answer is refused.

#include "Commands.h"

int RunBuildCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);

#pragma once
// crossword-levelpack check: validates level-set archives as the game reads
// them: every level's asset in every language, the grids' rules, the grids
// agreeing with their words, and the pictures.

#include "Commands.h"

int RunCheckCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);

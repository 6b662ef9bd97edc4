#pragma once
// crossword-levelpack layout: the grid the generator makes for the words given,
// as a text picture or as the asset's JSON; --batch lays out one list per line.

#include "Commands.h"

int RunLayoutCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);

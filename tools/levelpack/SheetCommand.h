#pragma once
// crossword-levelpack sheet: a contact sheet of one set for review, a PNG with
// each level's picture, its English answers and, smaller, the other four
// languages' answers.

#include "Commands.h"

int RunSheetCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);

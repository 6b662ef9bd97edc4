#pragma once
// A grid as a text picture for the terminal: one line per row, letters
// separated by spaces, "." for an empty position.

#include <string>

#include "crossword/Grid.h"

std::string GridToText(const Grid& grid);

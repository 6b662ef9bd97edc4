#pragma once
// The rules every grid that a screen reads keeps. Each check throws
// GridAssetError naming the asset and the first broken rule.

#include <string_view>

#include "crossword/Grid.h"
#include "crossword/GridAsset.h"

// Rows of equal width (and 10 × 14 when `levelSize`); at most one node per
// direction in a cell; every occupied cell in a word; each word number 0..n-1
// on consecutive cells of one direction with letter positions 0..L-1 in order;
// isStartOfWord set exactly on letter position 0; one code point per letter.
void CheckGridInvariants(const Grid& grid, std::string_view assetName, bool levelSize = true);

// The grid's words agree with its `level`: as many words, each spelling the
// letters of its answer as the board uses them, pre-opened positions inside the
// word. Throws when `level` is null.
void CheckGridAgreesWithLevel(const Grid& grid, std::string_view assetName);

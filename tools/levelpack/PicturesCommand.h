#pragma once
// crossword-levelpack pictures: renders every level picture that has a recipe
// in the level sources (docs/content-sources.md) to the level's `picture`
// path, a 1024 x 576 JPEG under 100 KB. The same sources and icon set always
// give the same bytes.

#include "Commands.h"

int RunPicturesCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);

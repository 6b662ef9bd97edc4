#pragma once
// Making a level's progress entry match the level's content, as happens every
// time a level becomes current. Every per-word map ends up with exactly one
// entry per word number 0..n-1, so no reader ever meets a missing key, and each
// word's opened-letter flags count its letters as the board does (upper-cased,
// spaces removed, one flag per code point).
//
// What is kept: a solved level keeps every entry it has; when the content has
// since gained words, the new words are added unsolved (the level is then
// unsolved again). An unsolved level whose content gained or lost words starts
// again, every word unsolved and no letter opened, as a level without an entry
// does: its words no longer have the numbers its flags were kept under.
// Otherwise an unsolved level keeps the solved flags and hints of its words and
// gets missing ones added; entries for word numbers past the content's end are
// dropped. A word whose letter count changed gets fresh opened-letter flags.

#include "core/LevelData.h"
#include "crossword/Level.h"

// True when every value of `wordsStatus` is true and there is at least one.
bool IsLevelSolved(const LevelData& level);

// Repairs `level` against `content`; returns true when anything changed.
bool RepairLevelData(LevelData& level, const Level& content);

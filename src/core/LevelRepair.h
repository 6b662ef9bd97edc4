#pragma once
// Making a level's progress entry match the level's content, as happens every
// time a level becomes current. Every per-word map ends up with exactly one
// entry per word number 0..n-1, so no reader ever meets a missing key, and each
// word's opened-letter flags count its letters as the board does (upper-cased,
// spaces removed, one flag per code point).
//
// What is kept: when the content has as many words as the entry records, a
// solved level keeps every entry it has, and an unsolved level keeps the
// solved flags and hints of its words, gets missing ones added and entries
// under word numbers past the content's end dropped; a word whose letter count
// changed gets fresh opened-letter flags. When the content gained or lost
// words, the numbers no longer name the same words, so the level starts again:
// every word unsolved, no letters opened, as for a level without an entry.

#include "core/LevelData.h"
#include "crossword/Level.h"

// True when every value of `wordsStatus` is true and there is at least one.
bool IsLevelSolved(const LevelData& level);

// Repairs `level` against `content`; returns true when anything changed.
bool RepairLevelData(LevelData& level, const Level& content);

#pragma once
// A progress record for the save benchmarks: `sets` opened sets of 12 opened
// levels, each with six words of three to eight letters. A finished record has
// every word found and every third letter opened by a hint; an unfinished one
// has nothing found yet.

#include "core/SaveFile.h"

inline constexpr int kLevels = 12, kWords = 6;

inline UserData ProgressRecord(int sets, bool finished) {
    UserData user;
    user.complectsData.emplace();
    user.remoteContent.emplace();
    for (int c = 0; c < sets; ++c) {
        ComplectData set;
        set.opened = true;
        set.levelsData.emplace();
        for (int l = 0; l < kLevels; ++l) {
            LevelData level;
            level.opened = true;
            level.wordsStatus.emplace();
            level.openedLetters.emplace();
            level.hidedLetters.emplace();
            for (int w = 0; w < kWords; ++w) {
                BoolList letters;
                for (int i = 0; i < 3 + (c + l + w) % 6; ++i)
                    letters.Add(finished && i % 3 == 0);
                level.wordsStatus->Add(w, finished);
                level.openedLetters->Add(w, letters);
                level.hidedLetters->Add(w, false);
            }
            set.levelsData->Add(l, level);
        }
        user.complectsData->Add(c, set);
    }
    return user;
}
